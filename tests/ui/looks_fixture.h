#pragma once
// The whole scene with the bridge and its simulated video networks, and taps on UI objects by name, as a
// player (or the automation's `click`) makes them.

#include <algorithm>
#include <memory>
#include <string>

#include "engine/input/input.h"
#include "engine/log/debug_log.h"
#include "engine/ui/rect_transform.h"
#include "platform/ads/ad_behaviour.h"
#include "services/ads_manager.h"
#include "services/bridge.h"
#include "tests/services/services_fixture.h"
#include "tests/support/screens_fixture.h"

namespace screenstest {

class LooksTest : public ScreensTest {
  protected:
    static constexpr float kVideoSeconds = 6;  // a 5 s video and its close

    void TearDown() override {
        platform::AdBehaviour::ClearOverrides();
        ScreensTest::TearDown();
    }

    /// The scene as the game starts it, then time for the networks to load their first videos.
    void StartWithVideos() {
        Start();
        pinwood::AdsManager::Instance();
        analytics->ready = true;
        pinwood::Bridge::Instance()->analytics = analytics;
        runtime.Advance(2);
    }

    /// Every video from now on plays as `behaviour` says ("fill" pays, "skip" closes early and pays not).
    void Videos(const char* behaviour) {
        platform::AdBehaviour::SetOverride(*platform::AdBehaviour::Parse(behaviour));
    }

    /// Rewarded videos asked of the bridge so far.
    int Requests() const {
        return static_cast<int>(std::count_if(log.entries.begin(), log.entries.end(), [](const auto& e) {
            return e.text.find("Show Rewarded Ad") != std::string::npos;
        }));
    }

    int Events(const std::string& name) {
        auto names = analytics->Names();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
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

    engine::MemoryLog log;
    std::shared_ptr<servicestest::KeptAnalytics> analytics = std::make_shared<servicestest::KeptAnalytics>();
};

}  // namespace screenstest
