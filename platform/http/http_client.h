#pragma once
// One HTTP request through the HTTP module (libcurl, opened on the first request), run to its end on the
// calling thread (a worker, never the main thread). Only http and https are spoken, for the request and every
// redirect; every request has a connect and a total timeout and a cap on the body. A body saved to a file
// goes to a temporary file beside it first and is renamed into place only when it arrived whole with a
// success status, so a failed download never leaves a file.

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct HttpRequest {
    std::string url;
    /// Sent as a POST when not empty; a GET otherwise.
    std::string body;
    std::string contentType = "application/json";
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 30000;
    size_t maxBodyBytes = 16u << 20;
    /// When set, the body is written there (atomically) instead of into HttpResponse::body.
    std::filesystem::path saveTo;
    /// Aborts the request soon after it turns true (shutdown).
    const std::atomic<bool>* cancel = nullptr;
};

struct HttpResponse {
    enum class Result { Success, ConnectionError, ProtocolError, DataProcessingError };
    Result result = Result::ConnectionError;
    long status = 0;
    std::string body;
    /// What went wrong, for the log; empty on success.
    std::string error;
    /// The server's Retry-After in seconds, when it sent one.
    std::optional<long> retryAfterSeconds;

    bool ok() const { return result == Result::Success; }
};

class HttpClient {
  public:
    /// Any thread. Never throws; every failure is a result with its error text.
    static HttpResponse Send(const HttpRequest& request);
    /// Whether `url` starts with http:// or https:// (any case).
    static bool IsHttpAddress(std::string_view url);
    /// `url` with its user part and query masked, for log lines: configured addresses may carry a key
    /// (engine::RedactedAddress, which every log line with an address goes through).
    static std::string Redacted(std::string_view url);
};

}  // namespace platform
