/*
 * Booleans are kept as the integers 1 and 0, number lists as one text joined by "-". GetNumberList
 * runs ParseNumbers on the stored text first and falls back to the default text only when that
 * gave no number at all.
 */
#include "core/pref_codec.h"

#include <charconv>

#include "engine/log/debug_log.h"
#include "engine/store/prefs.h"

namespace pinwood {
namespace {

// Appends each piece that is a whole decimal 32-bit number; returns whether every piece was.
bool ParseNumbers(std::string_view text, std::vector<int32_t>& numbers) {
    bool allGood = true;
    size_t start = 0;
    while (true) {
        size_t end = text.find('-', start);
        std::string_view piece = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        int32_t value = 0;
        auto [rest, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // The number must fill the whole piece: "12x" stops at the x and is refused, as is a value
        // too large for 32 bits. "3-x-7" appends 3 and 7 and returns false.
        if (!piece.empty() && error == std::errc() && rest == piece.data() + piece.size()) {
            numbers.push_back(value);
        } else {
            allGood = false;
        }
        // The last piece has no "-" after it. In "3-" that piece is empty, so the 3 is kept but
        // the result is false.
        if (end == std::string_view::npos) return allGood;
        start = end + 1;
    }
}

}  // namespace

bool PrefCodec::GetBool(std::string_view key, bool fallback) {
    return engine::Prefs::GetInt(key, fallback ? 1 : 0) == 1;
}

void PrefCodec::SetBool(std::string_view key, bool value) {
    engine::Prefs::SetInt(key, value ? 1 : 0);
}

std::vector<int32_t> PrefCodec::GetNumberList(std::string_view key, std::string_view defaultText) {
    std::string text = engine::Prefs::GetString(key);
    std::vector<int32_t> numbers;
    if (!text.empty()) {
        if (!ParseNumbers(text, numbers)) {
            engine::Debug::LogWarning("Stored list \"" + std::string(key) +
                                      "\" has pieces that are not numbers, " + "skipped them: \"" + text +
                                      "\"");
        }
        if (!numbers.empty()) return numbers;
    }
    ParseNumbers(defaultText, numbers);
    return numbers;
}

void PrefCodec::SetNumberList(std::string_view key, const std::vector<int32_t>& numbers) {
    std::string text;
    for (size_t i = 0; i < numbers.size(); ++i) {
        // Since "-" is the separator, the numbers passed in must not be negative.
        if (i > 0) text += '-';
        text += std::to_string(numbers[i]);
    }
    engine::Prefs::SetString(key, text);
}

}  // namespace pinwood
