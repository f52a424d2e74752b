/*
 * Draws a label as one textured quad. PopulateMesh and preferredSize both begin with Refresh,
 * which builds a TextStyle, compares it with what was last rendered and goes to the rasterizer
 * only on a difference. The cached texture's own size then gives the preferred size and the quad's
 * placement inside the rectangle.
 */
#include "engine/ui/text.h"

#include "engine/render/texture.h"

namespace engine {

TextStyle Text::Style() const {
    TextStyle style;
    style.fontPath = fontPath;
    if (fontPath != kDefaultFont) style.fallbackFontPath = kDefaultFont;
    style.fontSize = fontSize;
    style.color = color.WithAlpha(1);
    style.outlineColor = outlineColor.WithAlpha(1);
    style.outlineWidth = outlineWidth;
    style.wrapWidth = wrap ? static_cast<int>(rectTransform().size().x) : 0;
    int column = static_cast<int>(alignment) % 3;
    style.align = column == 0   ? TextStyle::Align::Left
                  : column == 1 ? TextStyle::Align::Center
                                : TextStyle::Align::Right;
    return style;
}

std::string Text::Shown(const TextStyle& style) const {
    float width = rectTransform().size().x;
    if (!ellipsis || TextRasterizer::Measure(text, style).x <= width) return text;
    static constexpr std::string_view kEllipsis = "\u2026";
    std::string cut = text;
    while (!cut.empty()) {
        // Drop one whole UTF-8 code point, then any spaces it leaves at the end.
        do
            cut.pop_back();
        while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xc0) == 0x80);
        while (!cut.empty() && cut.back() == ' ')
            cut.pop_back();
        if (TextRasterizer::Measure(cut + std::string(kEllipsis), style).x <= width) break;
    }
    // When nothing fits, the loop ends with an empty string and the ellipsis is drawn alone, even
    // if it is wider than the rectangle.
    return cut + std::string(kEllipsis);
}

void Text::Refresh() {
    TextStyle style = Style();
    // The width matters here only for the ellipsis; wrapping already puts it into the style, so
    // resizing a plain label costs no new texture.
    float width = ellipsis ? rectTransform().size().x : 0;
    // rendered_ also stands for a failed or empty render, so a null texture is not retried until
    // the text or its look changes.
    if (rendered_ && text == renderedText_ && style == renderedStyle_ && width == renderedWidth_) return;
    texture_ = TextRasterizer::Render(Shown(style), style);
    renderedWidth_ = width;
    renderedText_ = text;
    renderedStyle_ = style;
    rendered_ = true;
}

Vec2 Text::preferredSize() {
    Refresh();
    if (!texture_) return {};
    return {static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
}

void Text::PopulateMesh(UiMesh& mesh) {
    Refresh();
    if (!texture_) return;
    Rect r = rectTransform().rect();
    float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    // The nine alignments count row by row: MiddleRight is 5, giving column 2 and row 1.
    int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) / 2 : r.x + r.width - w;
    float y = row == 0 ? r.y + r.height - h : row == 1 ? r.y + (r.height - h) / 2 : r.y;
    // The texture carries the colours; the vertices carry the tint and the alpha.
    Color c = drawColor();
    Color vertexColor{tint.r, tint.g, tint.b, c.a};
    Affine2 m = rectTransform().LocalToScreen();
    mesh.AddQuad({m.Apply({x, y}), m.Apply({x, y + h}), m.Apply({x + w, y + h}), m.Apply({x + w, y})},
                 {Vec2{0, 1}, Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}}, vertexColor);
}

}  // namespace engine
