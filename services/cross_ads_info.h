#pragma once
// One promoted game: its id (which names its cached video), the video's address, the store page opened on a
// tap and the name shown under the video. Stored as {"id", "videoUrl", "gameUrl", "gameName"} in that order.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pinwood {

struct CrossAdsInfo {
    int id = 0;
    std::string videoUrl;
    std::string gameUrl;
    std::string gameName;

    std::string ToJson() const;
    /// None when `json` is not such an object.
    static std::optional<CrossAdsInfo> FromJson(std::string_view json);

    /// The entries of a remote "ad_inhouse" value: "id-video-game-name" joined by ";". Only the first four
    /// pieces of an entry are read. Parsing stops at the first malformed entry (fewer than four pieces, an id
    /// that is not a decimal int, an empty entry); `malformed` names it and the entries before it are kept.
    struct List {
        std::vector<CrossAdsInfo> entries;
        std::optional<std::string> malformed;
    };
    static List ParseList(std::string_view value);

    bool operator==(const CrossAdsInfo&) const = default;
};

}  // namespace pinwood
