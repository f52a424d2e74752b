#pragma once
// The table of plain C functions the HTTP module (modules/http) hands the game: one transfer, run to its end.
// The module is opened on the first request (SharedModule), so that the binary starts without the transfer
// library and the TLS, name and compression libraries it pulls in. C types only: the two sides meet across
// dlopen.

#include <stddef.h>

extern "C" {

struct PwHttpTransfer {
    const char* url;
    /// Sent as a POST of `bodySize` bytes when `bodySize` > 0; a GET otherwise.
    const char* body;
    size_t bodySize;
    const char* contentType;
    long connectTimeoutMs;
    long totalTimeoutMs;
    long maxRedirects;
    size_t maxBodyBytes;
    /// Each piece of the body as it arrives; taking fewer than `size` bytes aborts the transfer.
    size_t (*write)(const char* data, size_t size, void* user);
    /// Each header line of the response.
    void (*header)(const char* line, size_t size, void* user);
    /// Polled during the transfer; nonzero aborts it.
    int (*cancelled)(void* user);
    void* user;
};

struct PwHttpTransport {
    /// kPwHttpTransportVersion of the module's build; a table of another version is not used.
    int version;
    /// Only http and https, for the request and every redirect. 0 done (`status` set), 1 the body passed
    /// maxBodyBytes, -1 failed or aborted with the reason in `error`.
    int (*perform)(const PwHttpTransfer* transfer, long* status, char* error, size_t errorSize);
};

/// The module's one exported function.
const PwHttpTransport* pw_http_transport();
}

inline constexpr int kPwHttpTransportVersion = 1;
inline constexpr const char* kPwHttpTransportEntry = "pw_http_transport";
inline constexpr const char* kPwHttpTransportFile = "pinwood_http.so";
