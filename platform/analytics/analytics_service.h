#pragma once
// What the game needs of an analytics service: whether it has started, and logging one named event with a
// list of typed parameters. The bridge holds events until the service reports ready.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double, int64_t> value;
    bool operator==(const AnalyticsParameter&) const = default;
};

class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;
    /// True once the service has started; events logged before that may be lost, so callers wait.
    virtual bool isReady() const = 0;
    /// Main thread.
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace platform
