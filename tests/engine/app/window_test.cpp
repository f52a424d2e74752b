/*
 * Covers where a window is placed, how that is remembered in Prefs, and a real WindowDriver run on
 * SDL's dummy video driver. The driver tests push events or virtual button presses into SDL, call
 * PollEvents so the driver sees them, and then step frames to observe the effect. Prefs, Focus and
 * the environment are shared by the whole process, so tests open an in-memory store first and undo
 * their changes at the end.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <vector>

#include "engine/app/runtime.h"
#include "engine/app/window_driver.h"
#include "engine/app/window_placement.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/input/focus.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "tests/support/virtual_pad.h"

using namespace engine;

namespace {

TEST(WindowPlacementTest, ClampsToADisplayThatExists) {
    // The second display stands to the right of the first and covers x from 1920 to 3200.
    const std::vector<Rect> displays = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        WindowPlacement stored, restored;
    };
    // The window at 2900 would end at 3440, so it moves left to 3200 - 540 = 2660. Centring on the
    // first display gives (1920 - 540) / 2 = 690 and (1080 - 960) / 2 = 60. The height of 2000 is
    // cut to 1080, while x keeps its 100.
    Case cases[] = {
        {"kept where it was", {100, 50, 540, 960, true}, {100, 50, 540, 960, true}},
        {"on the second display", {2000, 10, 540, 960, true}, {2000, 10, 540, 960, true}},
        {"hanging off the right edge: pulled in", {2900, 0, 540, 960, true}, {2660, 0, 540, 960, true}},
        {"on a display since unplugged: centred on the first",
         {5000, 0, 540, 960, true},
         {690, 60, 540, 960, true}},
        {"taller than its display: as tall as the display",
         {100, 0, 540, 2000, true},
         {100, 0, 540, 1080, true}},
        {"never placed: centred", {0, 0, 540, 960, false}, {690, 60, 540, 960, false}},
    };
    for (const Case& c : cases) {
        WindowPlacement got = c.stored.ClampedTo(displays);
        // Compared as lists of ints so that a failure prints all four numbers at once.
        EXPECT_EQ((std::vector<int>{got.x, got.y, got.width, got.height}),
                  (std::vector<int>{c.restored.x, c.restored.y, c.restored.width, c.restored.height}))
            << c.what;
    }
    WindowPlacement lone{5, 5, 540, 960, true};
    EXPECT_EQ(lone.ClampedTo({}).x, 5) << "no display known: nothing to fit";
}

TEST(WindowPlacementTest, KeptInTheStoreAndBadSizesFallBack) {
    // An in-memory store starts empty and keeps the test away from the user's saved settings.
    Prefs::OpenInMemory();
    WindowPlacement fallback{0, 0, 540, 960, false, false};
    EXPECT_FALSE(WindowPlacement::Stored(fallback).placed) << "an empty store: the default";
    WindowPlacement{30, 40, 600, 900, true, true}.Store();
    WindowPlacement back = WindowPlacement::Stored(fallback);
    EXPECT_EQ((std::vector<int>{back.x, back.y, back.width, back.height, back.placed, back.fullscreen}),
              (std::vector<int>{30, 40, 600, 900, 1, 1}));
    // Overwrites the width alone, leaving the rest of the valid placement in the store. A width
    // below zero is replaced by the fallback's 540.
    Prefs::SetInt("WindowWidth", -4);
    EXPECT_EQ(WindowPlacement::Stored(fallback).width, 540) << "a stored size no window has";
    Prefs::OpenInMemory();
}

// A real driver on SDL's dummy video driver, which needs no display: minimise and restore arrive as the
// window system's events, pushed onto SDL's queue.
TEST(WindowDriverTest, NothingAdvancesWhileMinimised) {
    // SDL reads this when its video part starts, so it has to be set before the driver is created.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Prefs::OpenInMemory();
    Runtime runtime;
    WindowDriver window({.restorePlacement = false, .audio = false, .renderer = RendererChoice::Software});
    ASSERT_TRUE(window.ok());
    auto push = [](SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = id;
        // SDL numbers windows from 1, so the event is addressed to the one this test opened.
        event.window.windowID = 1;
        SDL_PushEvent(&event);
    };
    // With audio off the system holds the null back end. The cast gives access to its paused flag,
    // and the assertion stops the test if another back end is in place.
    auto* sound = dynamic_cast<NullAudioBackend*>(&AudioSystem::Instance().backend());
    ASSERT_NE(sound, nullptr);
    window.Step();
    push(SDL_WINDOWEVENT_MINIMIZED);
    // Handles the queued event without running a frame, so the flags can be checked apart from the
    // clock.
    window.PollEvents();
    EXPECT_TRUE(window.minimised());
    EXPECT_TRUE(sound->paused());
    double held = Time::unscaledTime();
    // Steps asked for while minimised must leave the unscaled clock exactly where it was.
    for (int i = 0; i < 2; ++i)
        window.Step();
    EXPECT_EQ(Time::unscaledTime(), held) << "no frame ran while minimised";

    push(SDL_WINDOWEVENT_RESTORED);
    window.PollEvents();
    EXPECT_FALSE(window.minimised());
    EXPECT_FALSE(sound->paused());
    window.Step();
    EXPECT_GT(Time::unscaledTime(), held);
    // Bounds the jump from above: the clock resumes from the held value instead of catching up.
    EXPECT_LT(Time::unscaledTime(), held + 0.2) << "the first frame back steps a frame, not the time away";
    unsetenv("SDL_VIDEODRIVER");
}

// The open window is the one the settings' switch and F11 reach; it goes away with the window.
TEST(WindowDriverTest, FullscreenSwitchesTheOpenWindowAndIsKeptForTheNextStart) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Prefs::OpenInMemory();
    Runtime runtime;
    {
        WindowDriver window(
            {.restorePlacement = false, .audio = false, .renderer = RendererChoice::Software});
        ASSERT_TRUE(window.ok());
        EXPECT_EQ(WindowDriver::Current(), &window);
        EXPECT_FALSE(window.fullscreen());
        EXPECT_TRUE(window.SetFullscreen(true));
        EXPECT_TRUE(window.fullscreen());
        // Asking for the state the window already has counts as success, so callers need not check
        // first.
        EXPECT_TRUE(window.SetFullscreen(true)) << "already there";
        window.Step();
    }
    EXPECT_EQ(WindowDriver::Current(), nullptr);
    // Read after the window is gone, so the choice must have reached Prefs by then. It does so
    // although restorePlacement is off.
    EXPECT_TRUE(WindowPlacement::Stored({}).fullscreen);
    Prefs::OpenInMemory();
    unsetenv("SDL_VIDEODRIVER");
}
}  // namespace

namespace {

// SDL's virtual joystick, which needs no display, as a game controller plugged in while the game runs: its
// d-pad moves the focus ring, A taps, and pulling it out drops it.
TEST(WindowDriverTest, AVirtualGamepadMovesTheRingAndIsDroppedWhenPulledOut) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The dummy window never has the focus, and a game without it hears no pad.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    Prefs::OpenInMemory();
    Runtime runtime;
    WindowDriver window({.restorePlacement = false, .audio = false, .renderer = RendererChoice::Software});
    ASSERT_TRUE(window.ok());
    int backs = 0;
    window.onBack = [&] { ++backs; };
    // The addresses serve only as distinct ids for the two targets. The second rectangle lies 90
    // to the right at the same height, so one press to the right leads from the first to the
    // second.
    std::vector<FocusTarget> targets = {{{10, 10, 20, 20}, &targets}, {{100, 10, 20, 20}, &backs}};
    // The lambda refers to the local list, so the source must be removed before the test returns.
    int source = Focus::AddSource([&](std::vector<FocusTarget>& out) { out = targets; });

    int device = testsupport::AttachVirtualPad();
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr);
    // The driver learns of the new pad from SDL's event queue, so the count is right only after
    // polling.
    window.PollEvents();
    EXPECT_EQ(window.gamepadCount(), 1);

    // Plays one full press. Each change needs SDL_JoystickUpdate to become an event, and polling
    // after both delivers the button going down and coming up separately. The frame at the end
    // lets the game react before the next check.
    auto press = [&](SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(joystick, button, 1);
        SDL_JoystickUpdate();
        window.PollEvents();
        SDL_JoystickSetVirtualButton(joystick, button, 0);
        SDL_JoystickUpdate();
        window.PollEvents();
        runtime.Frame(Runtime::kFrame);
    };
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);  // shows the ring on the first target
    // The target is dereferenced below, so the test ends here if no ring appeared.
    ASSERT_TRUE(Focus::current());
    EXPECT_EQ(Focus::current()->id, &targets);
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(Focus::current()->id, &backs);
    // B is reported through onBack, once for the whole press and not again on release.
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(backs, 1);

    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(device);
    // Removal arrives as an event as well, so the pad stays counted until this poll.
    window.PollEvents();
    EXPECT_EQ(window.gamepadCount(), 0);
    Focus::RemoveSource(source);
    Focus::Hide();
    unsetenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS");
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
