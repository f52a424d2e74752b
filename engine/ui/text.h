#pragma once
// A text label: a string drawn with a TrueType font at a size, colour and alignment inside its rectangle,
// with an optional outline. The string is rendered to a texture once and again only when what it shows
// changes (colour alpha and tint alpha excepted: those multiply in at drawing).

#include <memory>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_rasterizer.h"

namespace engine {

class Text : public Graphic {
  public:
    /// The bold face shipped in the content (content/CMakeLists.txt copies it from its Debian package); it
    /// also draws every string whose own font lacks one of its glyphs.
    static constexpr const char* kDefaultFont = "Fonts/DejaVuSans-Bold";
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    std::string text;
    std::string fontPath = kDefaultFont;  ///< resource path of a .ttf or .otf in the content
    int fontSize = 40;                    ///< canvas units
    Alignment alignment = Alignment::MiddleCenter;
    Color outlineColor = Color::Black();
    int outlineWidth = 0;  ///< canvas units; 0 draws no outline
    /// Break lines to the rectangle's width (lines always break at '\n').
    bool wrap = false;
    /// One line cut short with "…" where it would run past the rectangle's width: for strings from outside.
    bool ellipsis = false;

    /// Size of the rendered text in canvas units; zero when the font cannot be opened.
    Vec2 preferredSize();

    const Texture* mainTexture() const override { return texture_.get(); }
    void PopulateMesh(UiMesh& mesh) override;

  private:
    /// Renders again when the string or its look changed since the last time.
    void Refresh();
    TextStyle Style() const;
    /// `text` as drawn: cut to the width when `ellipsis` asks.
    std::string Shown(const TextStyle& style) const;

    std::shared_ptr<Texture> texture_;
    std::string renderedText_;
    TextStyle renderedStyle_;
    float renderedWidth_ = 0;
    bool rendered_ = false;
};

}  // namespace engine
