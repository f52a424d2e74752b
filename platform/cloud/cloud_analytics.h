#pragma once
// The cloud suite's analytics: once collection is on, every event becomes one JSON line appended to the
// analytics file, goes to the observer (the automation trace) and, when a collector address is set, to the
// collector poster. Main thread only.

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/analytics/analytics_service.h"
#include "platform/cloud/collector_poster.h"

namespace platform {

class CloudAnalytics : public AnalyticsService {
  public:
    /// `collector` may be empty (no posting); `post` carries the poster's log lines to the main thread.
    CloudAnalytics(std::filesystem::path file, std::string collector, CollectorPoster::Settings settings,
                   MainThreadPost post);

    /// True once collection is on.
    bool isReady() const override { return collecting_; }
    /// Turns collection on: the file opens for appending and the collector starts.
    void SetAnalyticsCollectionEnabled(bool enabled);
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

    /// Sees every collected event as the JSON written to the file.
    std::function<void(const nlohmann::ordered_json&)> observer;
    const std::filesystem::path& file() const { return path_; }
    const CollectorPoster* collector() const { return poster_.get(); }

    /// {"time": UTC with milliseconds, "name": ..., "params": {...}}.
    static nlohmann::ordered_json Record(const std::string& name,
                                         const std::vector<AnalyticsParameter>& parameters);

  private:
    std::filesystem::path path_;
    std::string collectorUrl_;
    CollectorPoster::Settings settings_;
    MainThreadPost post_;
    std::ofstream out_;
    std::unique_ptr<CollectorPoster> poster_;
    bool collecting_ = false;
    bool fileBroken_ = false;
};

}  // namespace platform
