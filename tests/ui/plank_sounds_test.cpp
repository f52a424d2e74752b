// A plank's whoosh as it leaves its last pin and its clatter as it falls out of view, heard through the
// sound manager, so the sound switch holds for them.

#include <gtest/gtest.h>

#include "core/section_settings.h"
#include "core/sound_manager.h"
#include "engine/input/input.h"
#include "game/level.h"
#include "game/node.h"
#include "game/screw.h"
#include "tests/support/screens_fixture.h"

class PlankSoundsTest : public screenstest::ScreensTest {
  protected:
    void Tap(const engine::Component& piece) {
        engine::Vec2 at = camera->WorldToScreenPoint(piece.transform().position().xy());
        engine::Input::QueueEvent({engine::PointerEvent::Kind::Down, at});
        engine::Input::QueueEvent({engine::PointerEvent::Kind::Up, at});
        runtime.Frames(1);
    }
    // Level 1: one plank on screws 0 and 1; slots 2 and 3 free above.
    void FreeThePlank() {
        pinwood::Level& level = *game->currentLevel;
        Tap(*level.Screws[0]);
        Tap(*level.Nodes[2]);
        runtime.Advance(1.0f);
        EXPECT_EQ(Effects("sfx_whoosh"), 0) << "still pinned by screw 1";
        Tap(*level.Screws[1]);
        Tap(*level.Nodes[3]);
        runtime.Advance(0.3f);
    }
};

TEST_F(PlankSoundsTest, APlankWhooshesFreeOnceAndClattersOutOfViewOnce) {
    pinwood::SectionSettings::SetCurrentLevel(1);
    Start();
    FreeThePlank();
    EXPECT_EQ(Effects("sfx_whoosh"), 1);
    EXPECT_EQ(Effects("sfx_clatter"), 0) << "still in view";
    runtime.Advance(2.0f);
    EXPECT_EQ(Effects("sfx_whoosh"), 1);
    EXPECT_EQ(Effects("sfx_clatter"), 1);
}

TEST_F(PlankSoundsTest, TheSoundSwitchSilencesBoth) {
    pinwood::SectionSettings::SetCurrentLevel(1);
    Start();
    sounds->SetSoundEnable(false);
    FreeThePlank();
    runtime.Advance(2.0f);
    EXPECT_EQ(Effects("sfx_whoosh"), 0);
    EXPECT_EQ(Effects("sfx_clatter"), 0);
}
