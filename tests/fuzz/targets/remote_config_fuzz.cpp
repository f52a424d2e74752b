// Any text as a fetched remote configuration body: only a JSON object is taken, and then every key of it is
// either kept as a value or named in a warning; anything else is an invalid fetch that keeps no value.

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/cloud/remote_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using platform::RemoteConfig;
    using platform::RemoteConfigInfo;
    std::string body(reinterpret_cast<const char*>(data), size);

    RemoteConfig::FetchResult result = RemoteConfig::ParseBody(body, "fuzz");
    nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (!parsed.is_object()) {
        if (result.status != RemoteConfigInfo::Status::Failure ||
            result.reason != RemoteConfigInfo::FailureReason::Invalid || !result.values.empty())
            std::abort();
        return 0;
    }
    if (result.status != RemoteConfigInfo::Status::Success ||
        result.values.size() + result.warnings.size() != parsed.size())
        std::abort();
    for (const auto& [key, value] : result.values)
        if (parsed[key].is_string() ? parsed[key].get<std::string>() != value : parsed[key].dump() != value)
            std::abort();
    return 0;
}
