// Any text as the remote "ad_inhouse" value and as a stored promotion entry: the list keeps what it read and
// reads the same when joined again; an entry accepted from its stored form holds what the text said.

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "services/cross_ads_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using pinwood::CrossAdsInfo;
    std::string_view text(reinterpret_cast<const char*>(data), size);

    CrossAdsInfo::List list = CrossAdsInfo::ParseList(text);
    std::string joined;
    for (const CrossAdsInfo& e : list.entries)
        joined += (joined.empty() ? "" : ";") + std::to_string(e.id) + "-" + e.videoUrl + "-" + e.gameUrl +
                  "-" + e.gameName;
    if (CrossAdsInfo::ParseList(joined).entries != list.entries) std::abort();

    if (auto info = CrossAdsInfo::FromJson(text)) {
        // No id read as another number (compared as doubles: json compares 2^64 - 1 equal to -1).
        if (nlohmann::json::parse(text)["id"].get<double>() != info->id) std::abort();
        if (CrossAdsInfo::FromJson(info->ToJson()) != info &&
            info->ToJson().find("\\ufffd") == std::string::npos)
            std::abort();
    }
    return 0;
}
