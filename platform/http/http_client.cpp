#include "platform/http/http_client.h"

#include <curl/curl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <mutex>
#include <system_error>

namespace platform {
namespace {

constexpr long kMaxRedirects = 5;

/// Where the body goes while it arrives: memory or an open temporary file, never past the cap.
struct BodySink {
    std::string* memory = nullptr;
    FILE* file = nullptr;
    size_t received = 0;
    size_t limit = 0;
    bool tooLarge = false;
    bool writeFailed = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto& sink = *static_cast<BodySink*>(user);
    size_t bytes = size * count;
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

size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
    auto& response = *static_cast<HttpResponse*>(user);
    std::string_view line(data, size * count);
    constexpr std::string_view kRetryAfter = "retry-after:";
    if (line.size() > kRetryAfter.size()) {
        bool match = true;
        for (size_t i = 0; i < kRetryAfter.size() && match; ++i)
            match = std::tolower(static_cast<unsigned char>(line[i])) == kRetryAfter[i];
        if (match) {
            char* end = nullptr;
            std::string value(line.substr(kRetryAfter.size()));
            long seconds = std::strtol(value.c_str(), &end, 10);
            if (end != value.c_str() && seconds >= 0) response.retryAfterSeconds = seconds;
        }
    }
    return size * count;
}

int CheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel && cancel->load() ? 1 : 0;
}

/// A temporary file in the target's folder, so the final rename never crosses file systems.
FILE* OpenTemporary(const std::filesystem::path& target, std::string& path) {
    // Built up by appending: GCC 12 at -O3 misreads `"." + name + ...` as an overlapping copy (-Wrestrict).
    std::string name = ".";
    name += target.filename().string();
    name += ".part.XXXXXX";
    path = (target.parent_path() / name).string();
    int fd = mkstemp(path.data());
    if (fd < 0) return nullptr;
    FILE* file = fdopen(fd, "wb");
    if (!file) close(fd);
    return file;
}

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
    std::string_view rest = url;
    std::string scheme;
    if (size_t colon = rest.find("://"); colon != std::string_view::npos) {
        scheme = std::string(rest.substr(0, colon + 3));
        rest.remove_prefix(colon + 3);
    }
    size_t pathStart = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, pathStart);
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view path = pathStart == std::string_view::npos ? std::string_view() : rest.substr(pathStart);
    path = path.substr(0, path.find_first_of("?#"));
    return scheme + std::string(authority) + std::string(path);
}

HttpResponse HttpClient::Send(const HttpRequest& request) {
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    HttpResponse response;
    if (!IsHttpAddress(request.url))
        return Fail(response, HttpResponse::Result::ConnectionError,
                    "only http and https addresses are fetched");

    BodySink sink;
    sink.memory = &response.body;
    sink.limit = request.maxBodyBytes;
    std::string temporary;
    if (!request.saveTo.empty()) {
        sink.file = OpenTemporary(request.saveTo, temporary);
        if (!sink.file)
            return Fail(response, HttpResponse::Result::DataProcessingError,
                        "cannot create a temporary file beside " + request.saveTo.string());
    }

    CURL* curl = curl_easy_init();
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, ReadHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckCancel);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, request.cancel);
    curl_slist* headers = nullptr;
    if (!request.body.empty()) {
        headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }

    CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);

    bool closed = !sink.file || std::fclose(sink.file) == 0;
    auto dropTemporary = [&] {
        std::error_code ignored;
        if (!temporary.empty()) std::filesystem::remove(temporary, ignored);
    };
    if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        dropTemporary();
        return Fail(response, HttpResponse::Result::ConnectionError,
                    "body larger than " + std::to_string(request.maxBodyBytes) + " bytes");
    }
    if (sink.writeFailed || !closed) {
        dropTemporary();
        return Fail(response, HttpResponse::Result::DataProcessingError, "cannot write the body to disk");
    }
    if (code != CURLE_OK) {
        dropTemporary();
        std::string detail = errorText[0] ? errorText : curl_easy_strerror(code);
        return Fail(response, HttpResponse::Result::ConnectionError, detail);
    }
    if (response.status < 200 || response.status > 299) {
        dropTemporary();
        return Fail(response, HttpResponse::Result::ProtocolError, "HTTP " + std::to_string(response.status));
    }
    if (!temporary.empty()) {
        std::error_code renamed;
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
