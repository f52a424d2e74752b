#pragma once
// The game's real scene with the video networks running, a stuck board built in code, and real taps on
// board pieces and buttons: what the tests of the popups that offer a rewarded video share.

#include <string>

#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "game/node.h"
#include "game/screw.h"
#include "tests/support/screens_fixture.h"
#include "tests/support/videos.h"

namespace screenstest {

/// One plank on two screws; the only empty slot lies under its solid wood, so the board is stuck. With
/// `lockedSlot` a locked extra slot waits up top.
inline pinwood::LevelData StuckBoard(bool lockedSlot = false) {
    pinwood::LevelData d;
    d.number = 1;
    d.slots = {{{-1.2f, 1}}, {{1.2f, 1}}, {{0, 1}}};
    if (lockedSlot) d.slots.push_back({{0, 3.6f}, true});
    float m = 0.32f, h = 0.25f;
    d.planks = {{{{-1.2f - m, 1 - h}, {1.2f + m, 1 - h}, {1.2f + m, 1 + h}, {-1.2f - m, 1 + h}},
                 {{-1.2f, 1}, {1.2f, 1}}}};
    d.screws = {{0}, {1}};
    d.solution = {{}};
    return d;
}

class OfferTest : public ScreensTest {
  protected:
    using Videos = testsupport::Videos;

    /// The scene, with the video networks started and a video loaded.
    void Start() {
        ScreensTest::Start();
        runtime.Advance(Videos::kReadySeconds);
    }
    /// Runs frames until `done` holds (true) or a whole video has had time to pay (false).
    template <class Done>
    bool Until(Done done) {
        for (int i = 0; i < 60 * Videos::kWatchSeconds; ++i) {
            if (done()) return true;
            runtime.Frames(1);
        }
        return done();
    }
    /// A real tap on the screen point of a board piece.
    void TapPiece(const engine::Component& piece) {
        TapScreen(camera->WorldToScreenPoint(piece.transform().position().xy()));
    }
    void TapScreen(engine::Vec2 at) {
        engine::Input::QueueEvent({engine::PointerEvent::Kind::Down, at});
        engine::Input::QueueEvent({engine::PointerEvent::Kind::Up, at});
        runtime.Frames(1);
    }
    /// A real tap at the centre of the named button; it acts after its press effect.
    void Click(const std::string& name) {
        engine::GameObject* button = engine::GameObject::Find(name);
        ASSERT_NE(button, nullptr) << name;
        TapScreen(engine::RectTransform::Of(*button).ScreenBounds().center());
        runtime.Advance(0.25f);
    }

    Videos videos;
};

}  // namespace screenstest
