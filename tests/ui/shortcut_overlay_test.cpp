// The list of keys (F1 or ?): over every screen, taking every tap while open, closed by Escape, F1, ? or a
// tap; during play the board waits under it.

#include "ui/shortcut_overlay.h"

#include <gtest/gtest.h>

#include "engine/input/focus.h"
#include "engine/input/input.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "game/level.h"
#include "game/screw.h"
#include "tests/support/screens_fixture.h"
#include "ui/keyboard_shortcuts.h"
#include "ui/ui_controller.h"

using pinwood::KeyboardShortcuts;
using pinwood::ShortcutOverlay;
using pinwood::UIState;

namespace {

// Opens the list by key press and closes it by tap, Escape or the help key, checking the time
// scale and the screen beneath each time.
class ShortcutOverlayTest : public screenstest::ScreensTest {
  protected:
    ShortcutOverlay& overlay() { return *ui->shortcutOverlay; }
    // Press and release are queued together at one point, and the frames that follow let the input
    // and the interface handle them.
    void TapAt(engine::Vec2 at) {
        engine::Input::QueueEvent({engine::PointerEvent::Kind::Down, at});
        engine::Input::QueueEvent({engine::PointerEvent::Kind::Up, at});
        runtime.Frames(2);
    }
    // False both when the label does not exist and when it or a parent is inactive.
    bool PlayLineShown() {
        engine::GameObject* line = engine::GameObject::Find("ShortcutDuringPlayLabel");
        return line && line->activeInHierarchy();
    }
};

TEST_F(ShortcutOverlayTest, DuringPlayTheBoardWaitsUnderItAndATapOnTheBoardOnlyClosesIt) {
    Start();
    pinwood::Level& level = *game->currentLevel;
    ASSERT_TRUE(KeyboardShortcuts::Press('?'));
    runtime.Frames(1);
    ASSERT_TRUE(overlay().open());
    ASSERT_TRUE(PlayLineShown());
    EXPECT_EQ(engine::GameObject::Find("ShortcutDuringPlayLabel")->GetComponent<engine::Text>()->text,
              ShortcutOverlay::kDuringPlay);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Scaled time stands still at scale 0 while the runtime goes on running frames, so a whole
    // second must leave this value exactly as it was.
    double boardTime = engine::Time::time();
    runtime.Advance(1.0f);
    EXPECT_EQ(engine::Time::time(), boardTime) << "the board's clock waits";

    EXPECT_FALSE(KeyboardShortcuts::Press('z')) << "the undo button is under the list";
    // Only the list takes the ring: Enter would close it, nothing under it.
    auto targets = engine::Focus::Targets();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].id, engine::GameObject::Find("ButtonShortcutsClose"));

    // The tap lands where a screw is drawn. Had it gone through to the board, the screw would have
    // been raised and isOff would be false.
    pinwood::Screw& screw = *level.Screws[0];
    TapAt(camera->WorldToScreenPoint(screw.transform().position().xy()));
    EXPECT_FALSE(overlay().open());
    EXPECT_TRUE(screw.isOff) << "the tap closed the list and reached nothing under it";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ShortcutOverlayTest, EscapeAndTheHelpKeyCloseItOnAnyScreen) {
    Start();
    // The order matters: the loop goes to the main menu but never back, so both game screen cases
    // must come first.
    struct Case {
        const char* what;
        UIState screen;
        bool byEscape, playLine;
    } cases[] = {
        {"game screen, Escape", UIState::GamePlay, true, true},
        {"game screen, ? again", UIState::GamePlay, false, true},
        {"main menu, Escape", UIState::MainMenu, true, false},
        {"main menu, ? again", UIState::MainMenu, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the first menu case opens the menu; the second finds it already there.
        if (c.screen == UIState::MainMenu && ui->uiState != UIState::MainMenu) {
            ui->OpenMainMenu();
            runtime.Advance(1.0f);
        }
        KeyboardShortcuts::Press('?');
        runtime.Frames(1);
        ASSERT_TRUE(overlay().open());
        EXPECT_EQ(PlayLineShown(), c.playLine);
        // Only play is frozen: on the main menu the scale stays at 1 while the list is open.
        EXPECT_EQ(engine::Time::timeScale(), c.playLine ? 0.0f : 1.0f);
        // OnBack is what Escape leads to, and true means that something took it.
        if (c.byEscape)
            EXPECT_TRUE(ui->OnBack());
        else
            KeyboardShortcuts::Press('?');
        EXPECT_FALSE(overlay().open());
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        // One Escape closes one layer, so the screen that was under the list must still be the
        // current one.
        EXPECT_EQ(ui->uiState, c.screen) << "closing the list goes back no further";
    }
}

}  // namespace
