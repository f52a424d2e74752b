#pragma once
// The solid part of a plank as convex pieces: the outline minus an open square around each hole. The pieces
// become one compound collider, so a slot under a hole stays free and a slot under solid wood is blocked.

#include <vector>

#include "engine/math/vec.h"

namespace pinwood {

class PlankShape {
  public:
    using Polygon = std::vector<engine::Vec2>;
    /// Convex pieces, counter-clockwise, at most 8 points each, covering `outline` (convex) except the
    /// squares of half-size `open` around `holes`. Slivers thinner than a hundredth of a unit are dropped.
    static std::vector<Polygon> Pieces(const Polygon& outline, const std::vector<engine::Vec2>& holes,
                                       float open);
    /// Keeps the part of convex `polygon` where dot(normal, p) <= offset.
    static Polygon Clip(const Polygon& polygon, engine::Vec2 normal, float offset);
    static float Area(const Polygon& polygon);
};

}  // namespace pinwood
