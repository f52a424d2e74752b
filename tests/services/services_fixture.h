#pragma once
// A runtime with the bridge and an analytics service the test starts when it likes, on the virtual clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/runtime.h"
#include "engine/log/debug_log.h"
#include "platform/ads/ad_behaviour.h"
#include "services/bridge.h"

namespace servicestest {

/// An analytics service that keeps what it was given; not ready until the test says so.
class KeptAnalytics : public platform::AnalyticsService {
  public:
    struct Event {
        std::string name;
        std::vector<platform::AnalyticsParameter> parameters;
    };
    bool ready = false;
    std::vector<Event> events;

    bool isReady() const override { return ready; }
    void LogEvent(const std::string& name,
                  const std::vector<platform::AnalyticsParameter>& parameters) override {
        events.push_back({name, parameters});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Event& e : events)
            names.push_back(e.name);
        return names;
    }
};

class ServicesTest : public testing::Test {
  protected:
    ServicesTest() {
        engine::Application::SetHeadless(true);
        engine::Debug::SetStderrEnabled(false);
        bridge = pinwood::Bridge::Instance();
        bridge->analytics = analytics;
    }
    ~ServicesTest() override {
        platform::AdBehaviour::ClearOverrides();
        engine::Debug::SetStderrEnabled(true);
    }

    engine::MemoryLog log;
    engine::Runtime runtime;
    std::shared_ptr<KeptAnalytics> analytics = std::make_shared<KeptAnalytics>();
    pinwood::Bridge* bridge = nullptr;
};

}  // namespace servicestest
