#pragma once
// The whole scene with taps on UI objects by name, as a player (or the automation's `click`) makes them.

#include <string>

#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/screens_fixture.h"
#include "ui/reward_video.h"

namespace screenstest {

class LooksTest : public ScreensTest {
  protected:
    void TearDown() override {
        pinwood::RewardVideo::Answer(false);
        ScreensTest::TearDown();
    }

    /// A touch down and up at the centre of the active object `name`, then time for the button's swell.
    void Click(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        ASSERT_TRUE(object) << name;
        engine::Vec2 at = engine::RectTransform::Of(*object).ScreenBounds().center();
        engine::Input::QueueEvent({engine::PointerEvent::Kind::Down, at});
        engine::Input::QueueEvent({engine::PointerEvent::Kind::Up, at});
        runtime.Frames(1);
        runtime.Advance(0.3f);
    }
};

}  // namespace screenstest
