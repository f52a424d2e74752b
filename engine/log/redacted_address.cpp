#include "engine/log/redacted_address.h"

#include <cctype>

namespace engine {

namespace {

constexpr std::string_view kMask = "***";

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

bool IsAddressStart(std::string_view text) {
    return StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "https://");
}

// Where the address that starts `text` ends.
size_t AddressLength(std::string_view text) {
    size_t end = text.find_first_of(" \t\r\n\"'<>()[]{};,", 1);
    if (end == std::string_view::npos) end = text.size();
    // Lists of entries join addresses with '-' ("3-http://v/3.mp4-http://g/3-Three"): the next one starts a
    // new address.
    for (size_t i = 2; i < end; ++i)
        if (text[i - 1] == '-' && IsAddressStart(text.substr(i))) return i - 1;
    return end;
}

}  // namespace

std::string RedactedAddress(std::string_view url) {
    // A path or a mail address has no user part or query to hide.
    size_t colon = url.find("://");
    if (colon == std::string_view::npos) return std::string(url);
    std::string out(url.substr(0, colon + 3));
    url.remove_prefix(colon + 3);
    size_t pathStart = url.find_first_of("/?#");
    std::string_view authority = url.substr(0, pathStart);
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) {
        out.append(kMask).append("@");
        authority.remove_prefix(at + 1);
    }
    out += authority;
    std::string_view rest = pathStart == std::string_view::npos ? std::string_view() : url.substr(pathStart);
    size_t queryStart = rest.find_first_of("?#");
    out += rest.substr(0, queryStart);
    if (queryStart == std::string_view::npos) return out;
    rest.remove_prefix(queryStart);
    size_t fragment = rest.find('#');
    // Appended piece by piece: GCC 12 at -O3 misreads `"?" + mask` as an overlapping copy (-Wrestrict).
    if (rest.front() == '?') out.append("?").append(kMask);
    if (fragment != std::string_view::npos) out.append("#").append(kMask);
    return out;
}

std::string RedactAddresses(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (IsAddressStart(text.substr(i))) {
            size_t length = AddressLength(text.substr(i));
            out += RedactedAddress(text.substr(i, length));
            i += length;
        } else {
            out += text[i++];
        }
    }
    return out;
}

}  // namespace engine
