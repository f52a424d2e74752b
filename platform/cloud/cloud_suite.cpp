/*
 * Ties the local cloud services together: it builds analytics, remote configuration and messaging
 * from one set of options and gives each the same way to reach the main thread. The dependency
 * check inspects nothing; it posts back the status chosen in the options.
 */
#include "platform/cloud/cloud_suite.h"

#include <utility>

namespace platform {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return "UnavailableOther";
}

// The match is exact and case-sensitive; other text, empty included, gives nullopt so that the
// caller can tell it from a valid choice.
std::optional<DependencyStatus> CloudOptions::ParseDependencies(std::string_view text) {
    if (text == "available") return DependencyStatus::Available;
    if (text == "unavailable") return DependencyStatus::UnavailableMissing;
    return std::nullopt;
}

// post is copied into the three services and moved only into post_, which is declared last and so
// initialised last; moving it sooner would leave the later members with an empty function.
CloudSuite::CloudSuite(const CloudOptions& options, std::filesystem::path analyticsFile, MainThreadPost post)
    : analytics(std::make_shared<CloudAnalytics>(std::move(analyticsFile), options.collector,
                                                 options.collectorSettings, post)),
      remoteConfig(options.remoteConfig, post),
      messaging(post),
      dependencies_(options.dependencies),
      post_(std::move(post)) {}

void CloudSuite::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // The status is captured by value, so the posted action does not need the suite to be alive.
    post_([done = std::move(done), status = dependencies_] { done(status); });
}

}  // namespace platform
