// A plank's whoosh as it leaves its last pin and its clatter as it falls out of view, heard through the
// sound manager, so the sound switch holds for them.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/section_settings.h"
#include "core/sound_manager.h"
#include "engine/input/input.h"
#include "game/level.h"
#include "game/node.h"
#include "game/screw.h"
#include "game/wood.h"
#include "tests/support/screens_fixture.h"

class PlankSoundsTest : public screenstest::ScreensTest {
  protected:
    void Tap(const engine::Component& piece) {
        engine::Vec2 at = camera->WorldToScreenPoint(piece.transform().position().xy());
        engine::Input::QueueEvent({engine::PointerEvent::Kind::Down, at});
        engine::Input::QueueEvent({engine::PointerEvent::Kind::Up, at});
        runtime.Advance(0.3f);  // at a player's pace
    }
    // Level 2's own solution, tap by tap: every plank leaves its last pin once and falls out of view once.
    void PlayLevelTwo() {
        pinwood::SectionSettings::SetCurrentLevel(2);
        Start();
        pinwood::Level& level = *game->currentLevel;
        for (const auto& [screw, slot] : solution) {
            Tap(*level.Screws[screw]);
            Tap(*level.Nodes[slot]);
        }
        planks = static_cast<int>(level.Woods.size());
    }
    const std::vector<std::pair<int, int>> solution{{0, 4}, {1, 5}, {2, 0}, {3, 1}};  // as in its file
    int planks = 0;
};

TEST_F(PlankSoundsTest, EveryPlankWhooshesFreeOnceAndClattersOutOfViewOnce) {
    PlayLevelTwo();
    runtime.Advance(3.0f);
    EXPECT_EQ(Effects("sfx_whoosh"), planks);
    EXPECT_EQ(Effects("sfx_clatter"), planks);
}

TEST_F(PlankSoundsTest, TheSoundSwitchSilencesBoth) {
    pinwood::SectionSettings::SetSoundEnable(false);
    PlayLevelTwo();
    runtime.Advance(3.0f);
    EXPECT_EQ(Effects("sfx_whoosh"), 0);
    EXPECT_EQ(Effects("sfx_clatter"), 0);
}
