/*
 * Turns one configured address into string settings that the game can look up. FetchAsync runs
 * Fetch on a worker, and the FetchResult it returns travels through a hand-off and post_ to
 * Finish, which records the outcome in info_ and, on success, replaces fetched_. Fetched values
 * stay invisible to lookups until ActivateAsync copies them into active_, which GetValue consults
 * before defaults_. The worker reads address_ but changes no member, so the maps and info_ need no
 * lock as long as callers stay on the main thread.
 */
#include "platform/cloud/remote_config.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "engine/app/application.h"
#include "engine/app/hand_offs.h"
#include "engine/log/debug_log.h"
#include "platform/http/http_client.h"

namespace platform {

using Status = RemoteConfigInfo::Status;
using Reason = RemoteConfigInfo::FailureReason;

namespace {

constexpr size_t kMaxBody = 256u << 10;

// A local file in place of the server: only a regular file, and no more than an HTTP body may hold. Opened
// without blocking, so a FIFO or a device never holds the worker (and the game's exit) in open() or read().
bool ReadLocalFile(const std::string& path, std::string& body, std::string& why) {
    // O_CLOEXEC keeps this descriptor out of child programs that the game may start while the file
    // is open.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat info {};
    // The check is made on the open descriptor, not the path, so it describes the very file that
    // is read below even if the path is replaced meanwhile.
    bool ok = fstat(fd, &info) == 0;
    if (!ok) why = std::strerror(errno);
    if (ok && !S_ISREG(info.st_mode)) {
        why = "not a regular file";
        ok = false;
    }
    if (ok && static_cast<size_t>(info.st_size) > kMaxBody) {
        why = "larger than " + std::to_string(kMaxBody >> 10) + " KiB";
        ok = false;
    }
    // Read to the cap and one byte past it: a file that grows while it is read is still caught.
    body.resize(ok ? kMaxBody + 1 : 0);
    size_t filled = 0;
    while (ok && filled < body.size()) {
        ssize_t got = read(fd, body.data() + filled, body.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) why = std::strerror(errno);
        // Zero bytes is the normal end of the file and keeps ok true; a negative count is a read
        // error whose reason was stored just above.
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        filled += static_cast<size_t>(got);
    }
    close(fd);
    // Only the extra byte can bring filled to 262145, one past the cap of 262144; a file of
    // exactly 262144 bytes passes.
    if (ok && filled > kMaxBody) {
        why = "larger than " + std::to_string(kMaxBody >> 10) + " KiB";
        ok = false;
    }
    body.resize(ok ? filled : 0);
    return ok;
}

// Runs on the worker, so it logs nothing itself: messages go into result.warnings for Finish to
// write. Every early return leaves status at its default, Failure, and reason at Error unless it
// is set here.
RemoteConfig::FetchResult Fetch(const std::string& address, const std::atomic<bool>& stopping) {
    RemoteConfig::FetchResult result;
    if (address.empty()) {
        result.warnings.push_back("Remote config: no address set (--remote-config), nothing fetched");
        return result;
    }
    if (!HttpClient::IsHttpAddress(address)) {
        std::string body, why;
        if (!ReadLocalFile(address, body, why)) {
            result.warnings.push_back("Remote config: cannot read " + address + ": " + why);
            return result;
        }
        return RemoteConfig::ParseBody(body, address);
    }
    // From here on only the masked form goes into messages; the full address is used for the
    // request alone.
    std::string shown = HttpClient::Redacted(address);
    HttpRequest request;
    request.url = address;
    request.connectTimeoutMs = 5000;
    request.totalTimeoutMs = 15000;
    request.maxBodyBytes = kMaxBody;
    request.cancel = &stopping;
    HttpResponse response = HttpClient::Send(request);
    // Tested before ok(), because Send reports 429 as a failure too but leaves the status in the
    // response. Without a usable Retry-After the default of 60 seconds stands.
    if (response.status == 429) {
        result.reason = Reason::Throttled;
        if (response.retryAfterSeconds) result.retryAfterSeconds = *response.retryAfterSeconds;
        return result;
    }
    if (!response.ok()) {
        result.warnings.push_back("Remote config: fetch from " + shown + " failed: " + response.error);
        return result;
    }
    return RemoteConfig::ParseBody(response.body, shown);
}

}  // namespace

RemoteConfig::FetchResult RemoteConfig::ParseBody(const std::string& body, const std::string& source) {
    RemoteConfig::FetchResult result;
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // either, so the one check below covers both bad syntax and a wrong top-level type.
    nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (!parsed.is_object()) {
        result.reason = Reason::Invalid;
        result.warnings.push_back("Remote config from " + source +
                                  " is not a JSON object of values; ignored");
        return result;
    }
    // An unusable value, such as null or a nested array, costs only its own key. The fetch still
    // succeeds, even with no values left.
    for (const auto& [key, value] : parsed.items()) {
        if (value.is_string()) {
            result.values[key] = value.get<std::string>();
        } else if (value.is_number() || value.is_boolean()) {
            // The text is the parsed value written out again, not the source characters: true
            // gives "true" and 1.50 gives "1.5".
            result.values[key] = value.dump();
        } else {
            result.warnings.push_back("Remote config from " + source + ": value of \"" + key +
                                      "\" is not a string, number or bool; key ignored");
        }
    }
    result.status = Status::Success;
    return result;
}

RemoteConfig::RemoteConfig(std::string address, MainThreadPost post)
    : address_(std::move(address)), post_(std::move(post)) {}

// The defaults are replaced as a whole before this returns; only the continuation goes through
// post_.
void RemoteConfig::SetDefaultsAsync(std::map<std::string, std::string> defaults, CloudContinuation done) {
    defaults_ = std::move(defaults);
    post_([done = std::move(done)] { done(CloudTask{}); });
}

void RemoteConfig::FetchAsync(CloudContinuation done) {
    info_.lastFetchStatus = Status::Pending;
    // The pool is made by the first fetch, so a game that never fetches creates none.
    if (!worker_) worker_ = std::make_unique<WorkerPool>(1);
    engine::HandOff handOff = engine::HandOffs::Begin("the remote configuration fetch");
    worker_->Submit([this, done = std::move(done), handOff](const std::atomic<bool>& stopping) mutable {
        FetchResult result = Fetch(address_, stopping);
        if (stopping) return;  // shutting down: the fetch stays pending
        // The pool dies with this object, and the post only runs on the main thread while it lives.
        handOff.Done([this, result = std::move(result), done] {
            post_([this, result, done] { Finish(result, done); });
        });
    });
}

// A failed fetch leaves fetched_ and fetchTime as the last success set them. After a success
// lastFetchFailureReason holds the default Error, so read it only when the status is Failure.
void RemoteConfig::Finish(const FetchResult& result, const CloudContinuation& done) {
    for (const std::string& warning : result.warnings)
        engine::Debug::LogWarning(warning);
    auto now = engine::Application::wallClock();
    info_.lastFetchStatus = result.status;
    info_.lastFetchFailureReason = result.reason;
    if (result.status == Status::Success) {
        info_.fetchTime = now;
        fetched_ = result.values;
        done(CloudTask{});
        return;
    }
    if (result.reason == Reason::Throttled) {
        info_.throttleSeconds = result.retryAfterSeconds;
        // A Retry-After of 120 received at 14:00:00 gives an end time of 14:02:00. It is there for
        // the caller to read; FetchAsync does not consult it.
        info_.throttledEndTime = now + std::chrono::seconds(result.retryAfterSeconds);
    }
    done(CloudTask::Faulted({.message = result.reason == Reason::Throttled ? "fetch throttled"
                                        : result.reason == Reason::Invalid ? "fetched values invalid"
                                                                           : "fetch failed",
                             .messagingErrorCode = std::nullopt}));
}

void RemoteConfig::ActivateAsync(CloudContinuation done) {
    post_([this, done = std::move(done)] {
        // Copies what is in fetched_ when the post runs, not when ActivateAsync was called. The
        // whole map is replaced, so a key the last fetch lacked falls back to its default.
        active_ = fetched_;
        done(CloudTask{});
    });
}

std::vector<std::string> RemoteConfig::AllKeys() const {
    // The set both sorts the keys and merges those that have a default and an active value. Values
    // fetched but not yet activated are not listed.
    std::set<std::string> keys;
    for (const auto& [key, value] : defaults_)
        keys.insert(key);
    for (const auto& [key, value] : active_)
        keys.insert(key);
    return {keys.begin(), keys.end()};
}

ConfigValue RemoteConfig::GetValue(const std::string& key) const {
    // Presence decides, not content: an active empty string still hides a default.
    if (auto it = active_.find(key); it != active_.end()) return {it->second};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second};
    return {};
}

std::string RemoteConfig::FormatTime(std::chrono::system_clock::time_point time) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // The text takes 23 characters and a terminator for a four-digit year, well within the buffer.
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

}  // namespace platform
