/*
 * Turns the palette's JSON into one flat list of colours and writes a colour back as text.
 * Colours() loads the text once and hands it to Parse, which takes a palette whole or not at all;
 * an empty result from Parse becomes the single default colour in Colours().
 */
#include "game/plank_palette.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/log/debug_log.h"
#include "engine/resources/resources.h"
#include "game/level_data.h"

namespace pinwood {

namespace {

std::optional<engine::Color> FromHex(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    unsigned rgb = 0;
    for (char c : text.substr(1)) {
        // Only lower-case letters pass, which is what Hex writes: "#6b4a2b" gives 0x6b4a2b,
        // "#6B4A2B" gives nothing.
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return std::nullopt;
        rgb = rgb * 16 + static_cast<unsigned>(digit);
    }
    return engine::Color::Hex(rgb);
}

}  // namespace

std::vector<PlankPalette::Colour> PlankPalette::Parse(std::string_view text, std::string_view where) {
    using nlohmann::json;
    // With exceptions off, broken JSON comes back as a discarded value, which is not an object and
    // so fails the test below.
    json doc = json::parse(text, nullptr, false);
    std::vector<Colour> colours;
    auto fail = [&](const std::string& why) {
        engine::Debug::LogError(std::string(where) + ": " + why);
        return std::vector<Colour>{};
    };
    if (!doc.is_object() || !doc.contains("steps") || !doc["steps"].is_array())
        return fail("no list of steps");
    int step = 0;
    for (const json& row : doc["steps"]) {
        if (!row.is_array()) return fail("step " + std::to_string(step) + " is not a list");
        for (const json& entry : row) {
            if (!entry.is_object() || !entry.contains("color") || !entry["color"].is_string())
                return fail("step " + std::to_string(step) + ": a colour without \"color\"");
            auto color = FromHex(entry["color"].get<std::string>());
            if (!color) return fail("step " + std::to_string(step) + ": colour is not #rrggbb");
            std::string name = entry.contains("name") && entry["name"].is_string() ? entry["name"] : "";
            colours.push_back({name, *color, step});
        }
        // Counted per row, so an empty row still uses up a step number.
        ++step;
    }
    if (colours.empty()) return fail("no colours");
    return colours;
}

const std::vector<PlankPalette::Colour>& PlankPalette::Colours() {
    static const std::vector<Colour> colours = [] {
        const char* where = "Settings/PlankPalette.json";
        std::vector<Colour> read;
        if (auto text = engine::Resources::LoadText("Settings/PlankPalette"))
            read = Parse(*text, where);
        else
            engine::Debug::LogError(std::string(where) + ": missing");
        // Keeps the list from being empty, so callers may take its first colour unchecked.
        if (read.empty()) read.push_back({"wood", PlankData{}.color, 0});
        return read;
    }();
    return colours;
}

std::string PlankPalette::Hex(engine::Color color) {
    // Clamped before scaling, so each channel fits two hex digits and the text fits its 8 chars:
    // 0.5 becomes 127.5, rounds to 128 and prints as 80. Alpha is dropped.
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(color.r), byte(color.g), byte(color.b));
    return text;
}

}  // namespace pinwood
