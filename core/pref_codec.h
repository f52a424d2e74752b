#pragma once
// How the game's booleans and number lists sit in the preference store.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pinwood {

/// Encodes and decodes the game's stored values; keeps no state, every call goes to the store.
class PrefCodec {
  public:
    /// True exactly when the stored integer is 1; an absent key reads as `fallback`.
    static bool GetBool(std::string_view key, bool fallback);
    /// Writes 1 or 0.
    static void SetBool(std::string_view key, bool value);

    /// Decodes a "-"-joined list of decimal numbers; absent or empty text decodes `defaultText` instead.
    /// Bad pieces are skipped with a warning; if none is good, the default list is returned.
    static std::vector<int32_t> GetNumberList(std::string_view key, std::string_view defaultText);
    /// Writes the numbers joined by "-" (an empty list writes the empty text).
    static void SetNumberList(std::string_view key, const std::vector<int32_t>& numbers);
};

}  // namespace pinwood
