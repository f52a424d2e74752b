#pragma once
// Turns a string into pixels with SDL2_ttf: opens fonts by resource path ("Fonts/DejaVuSans-Bold") and size
// on first use (initialising the library lazily) and keeps them open for the process. Works without a
// display, so headless runs render text too. A font that will not open is reported once and yields no pixels.
// A string with a glyph its font lacks is drawn whole in the style's fallback font, so it never shows boxes.

#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace engine {

class Texture;

struct TextStyle {
    std::string fontPath;  ///< resource path, extension left out
    /// Drawn with instead when `fontPath` lacks a glyph of the string; empty: none.
    std::string fallbackFontPath;
    int fontSize = 32;
    Color color = Color::White();  ///< alpha ignored: the drawing multiplies it in
    Color outlineColor = Color::Black();
    int outlineWidth = 0;  ///< pixels around every glyph; 0 draws none
    int wrapWidth = 0;     ///< pixels; 0 breaks lines only at '\n'
    enum class Align { Left, Center, Right } align = Align::Left;
    bool operator==(const TextStyle&) const = default;
};

class TextRasterizer {
  public:
    /// The rendered text, or null for an empty string or a font that cannot be opened.
    static std::shared_ptr<Texture> Render(const std::string& text, const TextStyle& style);
    /// Size in pixels of one line of `text` (without outline); zero when the font cannot be opened.
    static Vec2 Measure(const std::string& text, const TextStyle& style);
};

}  // namespace engine
