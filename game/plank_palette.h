#pragma once
// The plank colours levels take, by lightness step (content/Settings/PlankPalette.json, the list the level
// tools read too): every two colours are far enough apart for PlankContrast in every vision.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace pinwood {

class PlankPalette {
  public:
    struct Colour {
        std::string name;
        engine::Color color;
        int step = 0;  ///< lightness step, 0 the darkest
    };

    /// The palette from the content, read once; a missing or bad file gives one error line and the single
    /// default wood colour.
    static const std::vector<Colour>& Colours();
    /// The palette in `text`; empty (and an error line naming `where`) when it is not a palette.
    static std::vector<Colour> Parse(std::string_view text, std::string_view where);
    /// "#rrggbb" of a colour, as level files write it.
    static std::string Hex(engine::Color color);
};

}  // namespace pinwood
