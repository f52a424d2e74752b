#pragma once
// Measures of simple polygons given as their corners in order.

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/math/vec.h"

namespace engine {

/// Positive when the corners run counter-clockwise.
inline float SignedArea(std::span<const Vec2> p) {
    float twice = 0;
    for (size_t i = 0; i < p.size(); ++i)
        twice += Vec2::Cross(p[i], p[(i + 1) % p.size()]);
    return twice / 2;
}

/// True when every corner turns the same way; corners on a straight edge are allowed.
inline bool IsConvex(std::span<const Vec2> p) {
    float sign = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        float turn = Vec2::Cross(b - a, c - b);
        if (std::abs(turn) < 1e-9f) continue;
        if (sign == 0) sign = turn;
        if (turn * sign < 0) return false;
    }
    return true;
}

/// How deep `p` lies inside the convex polygon (either winding): its least distance to an edge, negative
/// outside.
inline float InsideDepth(std::span<const Vec2> polygon, Vec2 p) {
    float sign = SignedArea(polygon) > 0 ? 1.0f : -1.0f;
    float depth = 1e9f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        Vec2 edge = b - a;
        float length = edge.Length();
        if (length <= 0) continue;
        depth = std::min(depth, sign * Vec2::Cross(edge, p - a) / length);
    }
    return depth;
}

}  // namespace engine
