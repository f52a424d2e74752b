#pragma once
// The plank shapes the shipped levels are built from, made at a place on the board: bars with one to three
// holes, a long bar hanging from one screw, a triangle, a disc and an octagon (the shapes of
// tools/levels/shapes.py).

#include <array>
#include <optional>
#include <string_view>

#include "engine/math/vec.h"
#include "game/level_data.h"

namespace pinwood {

enum class PlankKind { Bar1, Bar2, Bar3, LongBar, Triangle, Disc, Octagon };

inline constexpr std::array kPlankKinds{PlankKind::Bar1,    PlankKind::Bar2,     PlankKind::Bar3,
                                        PlankKind::LongBar, PlankKind::Triangle, PlankKind::Disc,
                                        PlankKind::Octagon};

class PlankKinds {
  public:
    /// The kind's name in script commands and on the palette: "bar1", "bar2", "bar3", "long", "triangle",
    /// "disc", "octagon".
    static std::string_view Name(PlankKind kind);
    static std::optional<PlankKind> FromName(std::string_view name);
    /// A plank of `kind` centred on `centre`, lying flat (a long bar hangs straight down from its hole).
    static PlankData Make(PlankKind kind, engine::Vec2 centre);
    /// A straight bar of `width` from hole `a` to hole `b`, reaching `margin` beyond each, with `holes` holes
    /// spread evenly from a to b (two or more).
    static PlankData BarBetween(engine::Vec2 a, engine::Vec2 b, int holes, float width,
                                float margin = kBarMargin);
    static constexpr float kBarMargin = 0.32f;
    /// `points` turned by `radians` about `pivot`.
    static engine::Vec2 Turn(engine::Vec2 point, engine::Vec2 pivot, float radians);
};

}  // namespace pinwood
