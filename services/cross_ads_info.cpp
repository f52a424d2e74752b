/*
 * Converts promoted games to and from JSON, and reads a remote list of them by splitting on ';'
 * and then '-'. Both readers report bad input through their results rather than by throwing:
 * FromJson returns none, while ParseList stops and names the entry.
 */
#include "services/cross_ads_info.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace pinwood {
namespace {

// Empty pieces are kept: "a;;b" gives three and "" gives one. The pieces are views, valid only
// while the characters behind text live.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        pieces.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

/// The whole piece as a decimal int; none for anything else, an overflow included.
std::optional<int> ParseId(std::string_view piece) {
    int id = 0;
    auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
    // from_chars stops at the first character that does not fit, so "12a" reads 12 and is caught
    // by the end test.
    if (piece.empty() || error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
    return id;
}

}  // namespace

std::string CrossAdsInfo::ToJson() const {
    // ordered_json keeps insertion order; the plain json type would sort the keys.
    nlohmann::ordered_json json;
    json["id"] = id;
    json["videoUrl"] = videoUrl;
    json["gameUrl"] = gameUrl;
    json["gameName"] = gameName;
    // Invalid UTF-8 becomes the replacement character; the default handler would throw.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<CrossAdsInfo> CrossAdsInfo::FromJson(std::string_view text) {
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    auto id = json.find("id");
    if (id == json.end() || !id->is_number_integer()) return std::nullopt;
    // An unsigned id beyond 64-bit signed would wrap (2^64 - 1 reads as -1): range-check it as unsigned.
    if (id->is_number_unsigned() && id->get<uint64_t>() > static_cast<uint64_t>(INT32_MAX))
        return std::nullopt;
    int64_t value = id->get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    CrossAdsInfo info;
    info.id = static_cast<int>(value);
    for (auto [name, field] : {std::pair{"videoUrl", &info.videoUrl}, std::pair{"gameUrl", &info.gameUrl},
                               std::pair{"gameName", &info.gameName}}) {
        auto member = json.find(name);
        if (member == json.end() || !member->is_string()) return std::nullopt;
        *field = member->get<std::string>();
    }
    return info;
}

CrossAdsInfo::List CrossAdsInfo::ParseList(std::string_view value) {
    List list;
    // Split would return one empty piece here, which would count as malformed.
    if (value.empty()) return list;
    for (std::string_view entry : Split(value, ';')) {
        std::vector<std::string_view> pieces = Split(entry, '-');
        std::optional<int> id = pieces.size() >= 4 ? ParseId(pieces[0]) : std::nullopt;
        if (!id) {
            // A trailing ';' ends here too: "7-v-g-n;" keeps entry 7 and sets malformed to an
            // empty string, so test whether it is set, not its text.
            list.malformed = std::string(entry);
            return list;
        }
        list.entries.push_back({*id, std::string(pieces[1]), std::string(pieces[2]), std::string(pieces[3])});
    }
    return list;
}

}  // namespace pinwood
