/*
 * Renders strings to RGBA textures and measures them through SDL_ttf. Render and Measure first
 * pick a font path with FontPathFor, then get the font from OpenFont, whose static table starts
 * the library on first use and caches fonts by path, size and outline. RenderLines draws one
 * colour pass; Render lays the plain pass over an outlined one and copies the result into a
 * tightly packed pixel buffer for the texture.
 */
#include "engine/ui/text_rasterizer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/log/debug_log.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/ui/font_library.h"

namespace engine {
namespace {

// The outline is part of the key because it is a setting on the open font: plain and outlined text
// of one size need separate handles. The defaulted comparison gives the order std::map needs.
struct FontKey {
    std::string path;
    int size;
    int outline;
    auto operator<=>(const FontKey&) const = default;
};

// Fonts stay open for the process and close with it, so nothing the font library holds outlives its owner.
struct FontTable {
    bool initialised = false;
    std::map<FontKey, TTF_Font*> fonts;
    std::set<std::string> reported;
    ~FontTable() {
        if (!initialised) return;  // the library may never have opened
        // Fonts must close before the library quits, since closing one afterwards is invalid.
        for (auto& [key, font] : fonts)
            Fonts()->CloseFont(font);
        Fonts()->Quit();
    }
};

TTF_Font* OpenFont(const std::string& path, int size, int outline) {
    static FontTable table;
    if (!table.initialised) {
        if (!Fonts()) return nullptr;  // said once
        if (Fonts()->Init() != 0) {
            Debug::LogError(std::string("text: font library failed to start (") + TTF_GetError() + ")");
            return nullptr;
        }
        table.initialised = true;
    }
    FontKey key{path, std::max(1, size), std::max(0, outline)};
    if (auto it = table.fonts.find(key); it != table.fonts.end()) return it->second;
    // A failure is remembered by path alone, so one bad font is logged once rather than for every
    // size. Sizes already open are found above and keep working.
    if (table.reported.contains(path)) return nullptr;
    static constexpr std::string_view kExtensions[] = {".ttf", ".otf"};
    std::optional<std::filesystem::path> file = Resources::Resolve(path, kExtensions);
    TTF_Font* font = file ? Fonts()->OpenFont(file->c_str(), key.size) : nullptr;
    if (!font) {
        table.reported.insert(path);
        Debug::LogWarning("text: font " + path +
                          (file ? std::string(" unreadable (") + TTF_GetError() + ")"
                                : std::string(" not in the content")) +
                          ", text not drawn");
        return nullptr;
    }
    Fonts()->SetFontOutline(font, key.outline);
    table.fonts[key] = font;
    return font;
}

// The code points of UTF-8 `text`; a malformed byte stands for itself.
std::vector<Uint32> CodePoints(const std::string& text) {
    std::vector<Uint32> points;
    for (size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow, and the shifted mask keeps its payload bits.
        // For C3 A9, extra is 1, the mask is 0x1f, C3 gives 3, and 3 << 6 | 0x29 is 233, the code
        // point of é.
        int extra = byte >= 0xf0 ? 3 : byte >= 0xe0 ? 2 : byte >= 0xc0 ? 1 : 0;
        Uint32 point = extra ? byte & (0x3f >> extra) : byte;
        // Clamped so that a sequence cut off at the end of the string is not read past.
        size_t end = std::min(text.size(), i + 1 + extra);
        for (size_t k = i + 1; k < end; ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[k]) & 0x3f);
        points.push_back(point);
        i = end;
    }
    return points;
}

// The style's font, or its fallback when the font lacks a glyph of `text` (line breaks aside).
const std::string& FontPathFor(const std::string& text, const TextStyle& style) {
    // The result refers into `style`, so it lives only as long as the style does.
    if (style.fallbackFontPath.empty()) return style.fontPath;
    TTF_Font* font = OpenFont(style.fontPath, style.fontSize, 0);
    if (!font) return style.fontPath;  // reported; a font left out of the content is a fault to see
    for (Uint32 point : CodePoints(text))
        if (point != '\n' && !Fonts()->GlyphIsProvided32(font, point)) return style.fallbackFontPath;
    return style.fontPath;
}

SDL_Color ToSdl(Color c) {
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128.
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), 255};
}

// The caller frees the surface returned; null means the rendering or the conversion failed.
SDL_Surface* RenderLines(TTF_Font* font, const std::string& text, Color color, const TextStyle& style) {
    int align = style.align == TextStyle::Align::Left     ? TTF_WRAPPED_ALIGN_LEFT
                : style.align == TextStyle::Align::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                          : TTF_WRAPPED_ALIGN_RIGHT;
    // The alignment is stored in the shared font handle, so it is set before every rendering;
    // another label may have left a different one.
    Fonts()->SetFontWrappedAlign(font, align);
    SDL_Surface* rendered = Fonts()->RenderUTF8_Blended_Wrapped(font, text.c_str(), ToSdl(color),
                                                                static_cast<Uint32>(style.wrapWidth));
    if (!rendered) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R,G,B,A
    SDL_FreeSurface(rendered);
    return rgba;
}

}  // namespace

std::shared_ptr<Texture> TextRasterizer::Render(const std::string& text, const TextStyle& style) {
    if (text.empty()) return nullptr;
    const std::string& path = FontPathFor(text, style);
    TTF_Font* fill = OpenFont(path, style.fontSize, 0);
    if (!fill) return nullptr;
    SDL_Surface* surface = RenderLines(fill, text, style.color, style);
    if (!surface) {
        Debug::LogWarning(std::string("text: rendering failed (") + TTF_GetError() + ")");
        return nullptr;
    }
    if (style.outlineWidth > 0) {
        // The outline font draws every glyph grown by the width; the plain glyphs go on top, offset by it.
        TTF_Font* outline = OpenFont(path, style.fontSize, style.outlineWidth);
        // If the outline font or its rendering fails, the plain text is still drawn, without an
        // outline.
        if (SDL_Surface* under = outline ? RenderLines(outline, text, style.outlineColor, style) : nullptr) {
            // Blending keeps the outline visible wherever the plain pass is transparent.
            SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
            SDL_Rect at{style.outlineWidth, style.outlineWidth, surface->w, surface->h};
            SDL_BlitSurface(surface, nullptr, under, &at);
            SDL_FreeSurface(surface);
            surface = under;
        }
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(surface->w) * surface->h * 4);
    // Rows are copied one at a time because a surface's pitch may exceed its width times 4, while
    // the pixel buffer has no padding.
    for (int y = 0; y < surface->h; ++y) {
        std::memcpy(pixels.data() + static_cast<size_t>(y) * surface->w * 4,
                    static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                    static_cast<size_t>(surface->w) * 4);
    }
    auto texture = Texture::FromPixels(surface->w, surface->h, std::move(pixels));
    SDL_FreeSurface(surface);
    return texture;
}

Vec2 TextRasterizer::Measure(const std::string& text, const TextStyle& style) {
    TTF_Font* font = text.empty() ? nullptr : OpenFont(FontPathFor(text, style), style.fontSize, 0);
    int w = 0, h = 0;
    if (!font || text.empty() || Fonts()->SizeUTF8(font, text.c_str(), &w, &h) != 0) return {};
    return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace engine
