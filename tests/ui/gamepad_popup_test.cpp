// A game controller on the real window driver (SDL's dummy video driver and virtual joystick, which need no
// display) plays the shop popup: the d-pad walks the focus ring over the popup's own buttons only, A presses
// the ringed one as a finger would, B backs out of the popup; the shoulder buttons page the level list.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <string>

#include "engine/app/window_driver.h"
#include "engine/input/focus.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/scroll_list.h"
#include "tests/support/screens_fixture.h"
#include "tests/support/virtual_pad.h"
#include "ui/list_level.h"
#include "ui/shop_popup.h"
#include "ui/ui_controller.h"

namespace {

class GamepadPopupTest : public screenstest::ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // The dummy window never has the focus, and a game without it hears no pad.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    }
    void TearDown() override {
        unsetenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS");
        unsetenv("SDL_VIDEODRIVER");
        engine::Focus::Hide();
        // The window drew the screens, so their pictures are decoded: later tests in this process start
        // from pictures not yet decoded, as the game does.
        engine::Resources::ClearCache();
        ScreensTest::TearDown();
    }

    /// The game's screens in a real window (on the dummy driver) with a virtual pad plugged in.
    void OpenWindowWithAPad() {
        Start();
        window = std::make_unique<engine::WindowDriver>(engine::WindowOptions{
            .restorePlacement = false, .audio = false, .renderer = engine::RendererChoice::Software});
        ASSERT_TRUE(window->ok());
        window->onBack = [this] { ui->OnBack(); };
        ASSERT_NO_FATAL_FAILURE(Plug());
        runtime.Advance(0.5f);
    }
    void Plug() {
        device_ = testsupport::AttachVirtualPad();
        ASSERT_GE(device_, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(device_);
        ASSERT_NE(joystick_, nullptr);
        window->PollEvents();
        ASSERT_EQ(window->gamepadCount(), 1);
    }
    void Unplug() {
        SDL_JoystickClose(joystick_);
        SDL_JoystickDetachVirtual(device_);
        window->PollEvents();
    }
    /// A button pressed and let go, then time for what it does (a button's swell, a popup's tween).
    void Press(SDL_GameControllerButton button, float seconds = 0.05f) {
        for (int down : {1, 0}) {
            SDL_JoystickSetVirtualButton(joystick_, button, static_cast<Uint8>(down));
            SDL_JoystickUpdate();
            window->PollEvents();
        }
        runtime.Advance(seconds);
    }
    const engine::GameObject* Ringed() {
        auto current = engine::Focus::current();
        return current ? static_cast<const engine::GameObject*>(current->id) : nullptr;
    }
    /// Steers the ring with the d-pad, the way the target lies, until it rings `target`.
    bool WalkTo(const engine::GameObject& target) {
        for (int step = 0; step < 30 && Ringed() != &target; ++step) {
            engine::Rect to{};
            for (const engine::FocusTarget& t : engine::Focus::Targets())
                if (t.id == &target) to = t.screen;
            engine::Vec2 d = to.center() - engine::Focus::current()->screen.center();
            bool across = std::abs(d.x) > std::abs(d.y);
            Press(across ? (d.x > 0 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT)
                         : (d.y > 0 ? SDL_CONTROLLER_BUTTON_DPAD_DOWN : SDL_CONTROLLER_BUTTON_DPAD_UP));
            EXPECT_TRUE(InShop(Ringed())) << "the ring left the popup for " << Ringed()->name;
        }
        return Ringed() == &target;
    }
    bool InShop(const engine::GameObject* object) {
        for (const engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
            if (&t->gameObject() == &ui->shopPopup->gameObject()) return true;
        return false;
    }

    std::unique_ptr<engine::WindowDriver> window;

  private:
    int device_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(GamepadPopupTest, TheDpadWalksThePopupAPressesAndBBacksOut) {
    ASSERT_NO_FATAL_FAILURE(OpenWindowWithAPad());

    ui->OnOpenShop();
    runtime.Advance(1.5f);  // the fade, then the popup
    pinwood::ShopPopup& shop = *ui->shopPopup;
    ASSERT_TRUE(shop.gameObject().activeInHierarchy());
    ASSERT_TRUE(shop.allowClickClose);

    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // the first press shows the ring
    ASSERT_TRUE(Ringed());
    EXPECT_TRUE(InShop(Ringed())) << Ringed()->name << " lies under the popup";
    for (const engine::FocusTarget& t : engine::Focus::Targets())
        EXPECT_TRUE(InShop(static_cast<const engine::GameObject*>(t.id)))
            << static_cast<const engine::GameObject*>(t.id)->name << " can be ringed through the popup";

    ASSERT_TRUE(WalkTo(shop.ToggleHat->gameObject()));
    Press(SDL_CONTROLLER_BUTTON_A, 0.3f);
    EXPECT_TRUE(shop.hat->activeSelf()) << "A pressed the hats' tab";
    EXPECT_FALSE(shop.screw->activeSelf());

    Press(SDL_CONTROLLER_BUTTON_B, 0.5f);
    EXPECT_FALSE(shop.gameObject().activeInHierarchy()) << "B backed out of the shop";
    EXPECT_EQ(ui->uiState, pinwood::UIState::GamePlay);

    Unplug();
    window.reset();
}

// The ring reaches only what is in view: the shoulder buttons page a long list as Page Up and Page Down do.
TEST_F(GamepadPopupTest, TheShoulderButtonsPageTheLevelList) {
    ASSERT_NO_FATAL_FAILURE(OpenWindowWithAPad());
    ui->OpenListLevel();
    runtime.Advance(1.0f);
    engine::ScrollList& list = *ui->listLevel->scroller;
    ASSERT_GT(list.maxScroll(), 0.0f);
    float top = list.scrollPosition();
    Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0.5f);
    EXPECT_GT(list.scrollPosition(), top) << "a page down";
    Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0.5f);
    EXPECT_EQ(list.scrollPosition(), top) << "and back up";

    Unplug();
    window.reset();
}

}  // namespace
