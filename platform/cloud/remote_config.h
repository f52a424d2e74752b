#pragma once
// The cloud suite's remote configuration: defaults set by the game, values fetched from an http(s) address
// (through libcurl, on a worker thread) or read from a local JSON file, and activated on request. The body is
// one JSON object of key to value; a string value is taken as it stands, a number or bool by its JSON text.
// HTTP 429 is a throttled fetch (until Retry-After, else a minute); a body that is not such an object is an
// invalid one; anything else that fails is an error. Calls and continuations are on the main thread.

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/cloud/cloud_task.h"
#include "platform/threads/worker_pool.h"

namespace platform {

struct RemoteConfigInfo {
    enum class Status { Success, Failure, Pending };
    enum class FailureReason { Invalid, Throttled, Error };
    /// Failure with reason Error until the first fetch.
    Status lastFetchStatus = Status::Failure;
    FailureReason lastFetchFailureReason = FailureReason::Error;
    std::chrono::system_clock::time_point throttledEndTime{};
    /// How long the server asked to wait when it throttled the last fetch (its Retry-After).
    long throttleSeconds = 0;
    std::chrono::system_clock::time_point fetchTime{};
};

struct ConfigValue {
    std::string StringValue;
};

class RemoteConfig {
  public:
    /// `address` is an http(s) address, a file path, or empty (every fetch then fails with an error).
    RemoteConfig(std::string address, MainThreadPost post);

    void SetDefaultsAsync(std::map<std::string, std::string> defaults, CloudContinuation done);
    /// Always asks the source: nothing is served from an earlier fetch.
    void FetchAsync(CloudContinuation done);
    /// Makes the last fetched values the active ones; they change when the continuation runs.
    void ActivateAsync(CloudContinuation done);

    const RemoteConfigInfo& info() const { return info_; }
    /// Every key known, defaults included, in sorted order.
    std::vector<std::string> AllKeys() const;
    /// The active value, else the default, else empty.
    ConfigValue GetValue(const std::string& key) const;

    /// "2026-12-23 14:05:09 UTC".
    static std::string FormatTime(std::chrono::system_clock::time_point time);

    struct FetchResult {
        RemoteConfigInfo::Status status = RemoteConfigInfo::Status::Failure;
        RemoteConfigInfo::FailureReason reason = RemoteConfigInfo::FailureReason::Error;
        long retryAfterSeconds = 60;
        std::map<std::string, std::string> values;
        /// Log lines about what was wrong with the source, written on the main thread.
        std::vector<std::string> warnings;
    };
    /// Reads a fetched body; `source` names where it came from in the warnings.
    static FetchResult ParseBody(const std::string& body, const std::string& source);

  private:
    void Finish(const FetchResult& result, const CloudContinuation& done);

    std::string address_;
    MainThreadPost post_;
    RemoteConfigInfo info_;
    std::map<std::string, std::string> defaults_, fetched_, active_;
    std::unique_ptr<WorkerPool> worker_;
};

}  // namespace platform
