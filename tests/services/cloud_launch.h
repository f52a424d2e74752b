#pragma once
// One launch of the app's services on the virtual clock, with its own data folder: the bridge, the cloud
// services manager and the cross-promotion manager, set up from CloudOptions. Work that comes back from
// worker threads (fetches, downloads, posts) is waited for with PumpUntil, which runs frames in real time.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/runtime.h"
#include "engine/log/debug_log.h"
#include "services/bridge.h"
#include "services/cross_ads_manager.h"
#include "services/services_manager.h"

namespace servicestest {

class CloudLaunch {
  public:
    CloudLaunch(const std::string& dataDir, platform::CloudOptions options) : dataDir_(dataDir) {
        engine::Application::SetHeadless(true);
        engine::Debug::SetStderrEnabled(false);
        engine::Application::SetPersistentDataPath(dataDir);
        options.collectorSettings.firstRetry = std::chrono::milliseconds(40);
        options.collectorSettings.longestRetry = std::chrono::milliseconds(160);
        pinwood::ServicesManager::options = options;
        runtime = std::make_unique<engine::Runtime>();
        bridge = pinwood::Bridge::Instance();
        services = pinwood::ServicesManager::Instance();
        crossAds = pinwood::CrossAdsManager::Instance();
    }
    ~CloudLaunch() {
        runtime.reset();
        pinwood::ServicesManager::options = {};
        engine::Application::SetPersistentDataPath("");
        engine::Debug::SetStderrEnabled(true);
    }

    /// Runs frames until `done` holds or `seconds` of real time passed; false on the time-out.
    bool PumpUntil(const std::function<bool()>& done, double seconds = 5) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            runtime->Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    bool Logged(std::string_view fragment) const {
        for (const auto& entry : log.entries) {
            if (entry.text.find(fragment) != std::string::npos) return true;
        }
        return false;
    }
    /// Position of the first line holding `fragment`, or -1.
    int LineOf(std::string_view fragment) const {
        for (size_t i = 0; i < log.entries.size(); ++i) {
            if (log.entries[i].text.find(fragment) != std::string::npos) return static_cast<int>(i);
        }
        return -1;
    }

    /// The names in analytics.jsonl, in file order.
    std::vector<std::string> AnalyticsFileNames() const {
        std::vector<std::string> names;
        std::ifstream in(dataDir_ + "/analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            names.push_back(nlohmann::json::parse(line).at("name").get<std::string>());
        return names;
    }

    engine::MemoryLog log;
    std::unique_ptr<engine::Runtime> runtime;
    pinwood::Bridge* bridge = nullptr;
    pinwood::ServicesManager* services = nullptr;
    pinwood::CrossAdsManager* crossAds = nullptr;

  private:
    std::string dataDir_;
};

}  // namespace servicestest
