#pragma once
// How a colour looks to the common kinds of colour vision, and how far apart two colours look. The three
// dichromacies use the full-severity simulation matrices of Machado, Oliveira and Fernandes (2009) on linear
// RGB; distances are CIE76 delta E in CIELAB (D65).

#include <array>
#include <string_view>

#include "engine/math/color.h"

namespace engine {

enum class Vision { Normal, Deuteranopia, Protanopia, Tritanopia };

inline constexpr std::array<Vision, 4> kVisions{Vision::Normal, Vision::Deuteranopia, Vision::Protanopia,
                                                Vision::Tritanopia};

std::string_view VisionName(Vision vision);

/// The sRGB colour a viewer with `vision` sees in place of `color` (alpha kept).
Color Simulate(Color color, Vision vision);

/// Delta E between two sRGB colours as seen with `vision`.
float VisionDistance(Color a, Color b, Vision vision);

/// CIE L* of an sRGB colour (0 black, 100 white): all that a grey-scale view keeps of it.
float Lightness(Color color);

/// The grey of the same lightness, as a grey-scale filter shows the colour (alpha kept).
Color Grey(Color color);

}  // namespace engine
