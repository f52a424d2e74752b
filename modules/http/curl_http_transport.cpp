// The HTTP module: one transfer through libcurl, http and https only (redirects too), with the caller's
// timeouts, body cap, callbacks and cancel check. The transfer runs on libcurl's multi interface, waiting on
// its sockets at most kCancelCheckMs at a time, so a cancel (the game quitting) ends it within that, whatever
// the server is doing: the easy interface only looks at the cancel in its progress callback, about once a
// second when no byte arrives.

#include <curl/curl.h>

#include <cstdio>
#include <mutex>

#include "platform/http/http_transport.h"

namespace {

// libcurl takes a return short of the byte count offered as a failure and ends the transfer, so
// the caller's write can stop a body by answering less.
size_t Write(char* data, size_t size, size_t count, void* user) {
    const auto& transfer = *static_cast<const PwHttpTransfer*>(user);
    return transfer.write(data, size * count, transfer.user);
}

// Runs for each header line, those of redirect responses included. The full count goes back
// whatever the caller does, so a header cannot end the transfer.
size_t Header(char* data, size_t size, size_t count, void* user) {
    const auto& transfer = *static_cast<const PwHttpTransfer*>(user);
    transfer.header(data, size * count, transfer.user);
    return size * count;
}

constexpr int kCancelCheckMs = 20;

// A nonzero answer makes libcurl abort with CURLE_ABORTED_BY_CALLBACK, the code Perform also sets
// when its own loop sees the cancel.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& transfer = *static_cast<const PwHttpTransfer*>(user);
    return transfer.cancelled(transfer.user) ? 1 : 0;
}

// Returns 0 for a completed transfer, 1 when the size limit was exceeded and -1 for other
// failures; `error` is filled only for -1. An HTTP error such as 404 still returns 0, with the
// number in `status`.
int Perform(const PwHttpTransfer* transfer, long* status, char* error, size_t errorSize) {
    static std::once_flag ready;
    // Global setup must come before other libcurl use; call_once makes concurrent first transfers
    // wait for it.
    std::call_once(ready, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    *status = 0;
    CURL* curl = curl_easy_init();
    if (!curl) {
        std::snprintf(error, errorSize, "cannot start a transfer");
        return -1;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, transfer->url);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, transfer->maxRedirects);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, transfer->connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, transfer->totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, Header);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, transfer);
    // Progress callbacks are off by default; without this line Progress would not run.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, transfer);
    curl_slist* headers = nullptr;
    if (transfer->bodySize > 0) {
        char contentType[256];
        std::snprintf(contentType, sizeof contentType, "Content-Type: %s", transfer->contentType);
        // The list copies the string, so the local buffer may go out of scope. The body set below
        // is not copied and must stay valid until the transfer ends.
        headers = curl_slist_append(headers, contentType);
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, transfer->body);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->bodySize));
    }
    // Stays the result if no multi handle can be made or the loop breaks before a completion
    // message arrives.
    CURLcode code = CURLE_FAILED_INIT;
    if (CURLM* multi = curl_multi_init()) {
        curl_multi_add_handle(multi, curl);
        int running = 1;
        bool cancelled = false;
        while (running > 0 && !cancelled) {
            if (curl_multi_perform(multi, &running) != CURLM_OK) break;
            if (running > 0) curl_multi_poll(multi, nullptr, 0, kCancelCheckMs, nullptr);
            cancelled = transfer->cancelled(transfer->user) != 0;
        }
        int left = 0;
        for (CURLMsg* message = curl_multi_info_read(multi, &left); message;
             message = curl_multi_info_read(multi, &left))
            if (message->msg == CURLMSG_DONE) code = message->data.result;
        // A transfer cut short leaves no completion message, so the code is set by hand. A cancel
        // seen in the pass that finished the transfer also wins over its result.
        if (cancelled) code = CURLE_ABORTED_BY_CALLBACK;
        curl_multi_remove_handle(multi, curl);
        curl_multi_cleanup(multi);
    }
    // Has to be read before the handle is cleaned up.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (code == CURLE_ABORTED_BY_CALLBACK && !errorText[0])
        std::snprintf(errorText, sizeof errorText, "cancelled");
    if (code == CURLE_FILESIZE_EXCEEDED) return 1;
    if (code == CURLE_OK) return 0;
    std::snprintf(error, errorSize, "%s", errorText[0] ? errorText : curl_easy_strerror(code));
    return -1;
}

constexpr PwHttpTransport kTransport{kPwHttpTransportVersion, Perform};

}  // namespace

// C linkage and default visibility keep the symbol findable by its plain name. The table is
// static, so the caller must not free it.
extern "C" __attribute__((visibility("default"))) const PwHttpTransport* pw_http_transport() {
    return &kTransport;
}
