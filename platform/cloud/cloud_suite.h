#pragma once
// The local cloud services suite: the start-up dependency check, analytics, remote configuration and push
// messaging. Everything it reports lands on the main thread through the MainThreadPost it was given.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cloud/cloud_analytics.h"
#include "platform/cloud/messaging.h"
#include "platform/cloud/remote_config.h"

namespace platform {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

const char* DependencyStatusName(DependencyStatus status);

struct CloudOptions {
    /// What the dependency check finds (--cloud-deps).
    DependencyStatus dependencies = DependencyStatus::Available;
    /// Where remote values come from (--remote-config): http(s) address, JSON file, or empty.
    std::string remoteConfig;
    /// Where analytics batches are posted (--collector): http(s) address or empty.
    std::string collector;
    CollectorPoster::Settings collectorSettings;
    /// Parses "available" or "unavailable".
    static std::optional<DependencyStatus> ParseDependencies(std::string_view text);
};

class CloudSuite {
  public:
    /// Events are appended to `analyticsFile`.
    CloudSuite(const CloudOptions& options, std::filesystem::path analyticsFile, MainThreadPost post);

    /// Answers on the main thread, at the next drain.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);

    std::shared_ptr<CloudAnalytics> analytics;
    RemoteConfig remoteConfig;
    Messaging messaging;

  private:
    DependencyStatus dependencies_;
    MainThreadPost post_;
};

}  // namespace platform
