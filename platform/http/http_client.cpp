/*
 * Carries out one HTTP transfer through a table of C functions from a module loaded on demand, and
 * sorts its outcome into a result with an error text. Send points a Transfer on its stack at the
 * response and passes it as the user pointer, so the callbacks can store the body, pick up
 * Retry-After and poll for cancellation while perform runs. Only after perform returns does Send
 * close the temporary file, judge the outcome and either rename that file into place or remove it.
 */
#include "platform/http/http_client.h"

#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <system_error>

#include "engine/log/redacted_address.h"
#include "platform/http/http_transport.h"
#include "platform/modules/lazy_module.h"

namespace platform {
namespace {

constexpr long kMaxRedirects = 5;

/// Where the body goes while it arrives (memory or an open temporary file, never past the cap), the
/// response its headers fill in and the shutdown flag.
struct Transfer {
    std::string* memory = nullptr;
    FILE* file = nullptr;
    size_t received = 0;
    size_t limit = 0;
    bool tooLarge = false;
    bool writeFailed = false;
    HttpResponse* response = nullptr;
    const std::atomic<bool>* cancel = nullptr;
};

// Takes a piece whole or not at all. The flag set before returning 0 tells Send why the transfer
// was aborted, since the module sees only a short count.
size_t WriteBody(const char* data, size_t bytes, void* user) {
    auto& sink = *static_cast<Transfer*>(user);
    // Checked before anything is stored, so the cap holds for memory and disk alike. With a limit
    // of 100 and 90 received, a piece of 10 is taken and one of 11 is refused.
    if (sink.received + bytes > sink.limit) {
        sink.tooLarge = true;
        return 0;  // aborts the transfer
    }
    sink.received += bytes;
    if (sink.file) {
        if (std::fwrite(data, 1, bytes, sink.file) != bytes) {
            sink.writeFailed = true;
            return 0;
        }
    } else {
        sink.memory->append(data, bytes);
    }
    return bytes;
}

// Called for each header line, of which only Retry-After matters; a later one overwrites an
// earlier one.
void ReadHeader(const char* data, size_t size, void* user) {
    auto& response = *static_cast<Transfer*>(user)->response;
    // The line comes with a length and is not assumed to end in a null, hence the copy into a
    // string before strtol.
    std::string_view line(data, size);
    constexpr std::string_view kRetryAfter = "retry-after:";
    if (line.size() > kRetryAfter.size()) {
        bool match = true;
        for (size_t i = 0; i < kRetryAfter.size() && match; ++i)
            match = std::tolower(static_cast<unsigned char>(line[i])) == kRetryAfter[i];
        if (match) {
            char* end = nullptr;
            std::string value(line.substr(kRetryAfter.size()));
            long seconds = std::strtol(value.c_str(), &end, 10);
            // "Retry-After: 120" gives 120, as strtol skips the space and stops at the line end.
            // The date form starts with a letter, so no digits are read and the field stays empty.
            if (end != value.c_str() && seconds >= 0) response.retryAfterSeconds = seconds;
        }
    }
}

// A request without a cancel flag is never aborted from here.
int Cancelled(void* user) {
    const auto* cancel = static_cast<Transfer*>(user)->cancel;
    return cancel && cancel->load() ? 1 : 0;
}

// Shared by all requests. The outcome of the first load is kept, so after a failure each later
// Send gets the same reason without a new attempt.
LazyModule<PwHttpTransport> g_module(kPwHttpTransportFile, kPwHttpTransportEntry, kPwHttpTransportVersion);

/// A temporary file in the target's folder, so the final rename never crosses file systems.
FILE* OpenTemporary(const std::filesystem::path& target, std::string& path) {
    // Built up by appending: GCC 12 at -O3 misreads `"." + name + ...` as an overlapping copy (-Wrestrict).
    std::string name = ".";
    name += target.filename().string();
    name += ".part.XXXXXX";
    path = (target.parent_path() / name).string();
    // mkstemp replaces the XXXXXX in path itself, so the caller gets the real name to rename or
    // remove. For data.bin the file is .data.bin.part. and six characters, unique even when two
    // downloads share a target.
    int fd = mkstemp(path.data());
    if (fd < 0) return nullptr;
    FILE* file = fdopen(fd, "wb");
    if (!file) close(fd);
    return file;
}

// Drops any partial body but keeps status and retryAfterSeconds, which callers need to recognise a
// 429.
HttpResponse Fail(HttpResponse response, HttpResponse::Result result, std::string error) {
    response.result = result;
    response.error = std::move(error);
    response.body.clear();
    return response;
}

}  // namespace

bool HttpClient::IsHttpAddress(std::string_view url) {
    auto startsWith = [url](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

std::string HttpClient::Redacted(std::string_view url) {
    return engine::RedactedAddress(url);
}

HttpResponse HttpClient::Send(const HttpRequest& request) {
    HttpResponse response;
    // Refused before the module is opened or a file is created.
    if (!IsHttpAddress(request.url))
        return Fail(response, HttpResponse::Result::ConnectionError,
                    "only http and https addresses are fetched");
    std::string noModule;
    const PwHttpTransport* transport = g_module.Get(noModule);
    if (!transport) return Fail(response, HttpResponse::Result::ConnectionError, "no HTTP: " + noModule);

    Transfer sink;
    sink.memory = &response.body;
    sink.limit = request.maxBodyBytes;
    sink.response = &response;
    sink.cancel = request.cancel;
    std::string temporary;
    if (!request.saveTo.empty()) {
        sink.file = OpenTemporary(request.saveTo, temporary);
        if (!sink.file)
            return Fail(response, HttpResponse::Result::DataProcessingError,
                        "cannot create a temporary file beside " + request.saveTo.string());
    }

    PwHttpTransfer transfer{};
    // The transfer only borrows these pointers. They hold because perform runs to its end before
    // request and sink go away.
    transfer.url = request.url.c_str();
    transfer.body = request.body.c_str();
    transfer.bodySize = request.body.size();
    transfer.contentType = request.contentType.c_str();
    transfer.connectTimeoutMs = request.connectTimeoutMs;
    transfer.totalTimeoutMs = request.totalTimeoutMs;
    transfer.maxRedirects = kMaxRedirects;
    transfer.maxBodyBytes = request.maxBodyBytes;
    transfer.write = WriteBody;
    transfer.header = ReadHeader;
    transfer.cancelled = Cancelled;
    transfer.user = &sink;
    // Zeroed so that a failure for which the module writes no reason reads as empty and gets the
    // general text below.
    char errorText[256] = {};
    int outcome = transport->perform(&transfer, &response.status, errorText, sizeof errorText);

    // Closing flushes the last buffered bytes, so a full disk may show only here. It must come
    // before the rename, or an incomplete file could be put in place.
    bool closed = !sink.file || std::fclose(sink.file) == 0;
    auto dropTemporary = [&] {
        std::error_code ignored;
        if (!temporary.empty()) std::filesystem::remove(temporary, ignored);
    };
    // The specific causes are tested before the general outcome, because a callback that refuses
    // data also makes perform fail. Outcome 1 is the module itself finding the body over the cap.
    if (sink.tooLarge || outcome == 1) {
        dropTemporary();
        return Fail(response, HttpResponse::Result::ConnectionError,
                    "body larger than " + std::to_string(request.maxBodyBytes) + " bytes");
    }
    if (sink.writeFailed || !closed) {
        dropTemporary();
        return Fail(response, HttpResponse::Result::DataProcessingError, "cannot write the body to disk");
    }
    if (outcome != 0) {
        dropTemporary();
        return Fail(response, HttpResponse::Result::ConnectionError,
                    errorText[0] ? errorText : "transfer failed");
    }
    // The transfer worked but the server's answer is not a success. The body of an error page is
    // dropped, so it never replaces the target file.
    if (response.status < 200 || response.status > 299) {
        dropTemporary();
        return Fail(response, HttpResponse::Result::ProtocolError, "HTTP " + std::to_string(response.status));
    }
    if (!temporary.empty()) {
        std::error_code renamed;
        // Replaces an existing target in one step, so a reader sees the old file or the new one,
        // never a part. The error code form reports failure without throwing.
        std::filesystem::rename(temporary, request.saveTo, renamed);
        if (renamed) {
            dropTemporary();
            return Fail(response, HttpResponse::Result::DataProcessingError,
                        "cannot move the body to " + request.saveTo.string() + ": " + renamed.message());
        }
    }
    response.result = HttpResponse::Result::Success;
    return response;
}

}  // namespace platform
