/*
 * Finds the two touching planks whose colours are hardest to tell apart and words a complaint if
 * they are too alike. Check asks Closest for that pair, and Closest uses Gap to pass over planks
 * that lie apart before comparing colours in each vision. Gap expects convex outlines, since its
 * inside test holds for those alone.
 */
#include "game/plank_contrast.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/math/polygon.h"

namespace pinwood {

using engine::Vec2;

namespace {

// The projection is clamped to the segment: for p (3,1), a (0,0), b (2,0), t is 1.5, becomes 1,
// and the distance is measured to b, about 1.41. A segment of zero length counts as the point a.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 e = b - a;
    float length2 = Vec2::Dot(e, e);
    float t = length2 > 0 ? std::clamp(Vec2::Dot(p - a, e) / length2, 0.0f, 1.0f) : 0;
    return (p - (a + e * t)).Length();
}

// Inside or on the edge of a convex polygon of either winding.
bool Inside(std::span<const Vec2> polygon, Vec2 p) {
    float sign = engine::SignedArea(polygon) < 0 ? -1.0f : 1.0f;
    for (size_t i = 0; i < polygon.size(); ++i)
        if (sign * Vec2::Cross(polygon[(i + 1) % polygon.size()] - polygon[i], p - polygon[i]) < 0)
            return false;
    return true;
}

bool EdgesCross(std::span<const Vec2> a, std::span<const Vec2> b) {
    auto side = [](Vec2 p, Vec2 q, Vec2 r) { return Vec2::Cross(q - p, r - p); };
    for (size_t i = 0; i < a.size(); ++i) {
        Vec2 p = a[i], q = a[(i + 1) % a.size()];
        for (size_t j = 0; j < b.size(); ++j) {
            Vec2 r = b[j], s = b[(j + 1) % b.size()];
            // Strictly negative products mean a proper crossing; edges that merely touch or lie on
            // one line are left to the corner and distance tests in Gap.
            if (side(p, q, r) * side(p, q, s) < 0 && side(r, s, p) * side(r, s, q) < 0) return true;
        }
    }
    return false;
}

float PointsToEdges(std::span<const Vec2> points, std::span<const Vec2> polygon) {
    float best = std::numeric_limits<float>::max();
    for (Vec2 p : points)
        for (size_t i = 0; i < polygon.size(); ++i)
            best = std::min(best, SegmentDistance(p, polygon[i], polygon[(i + 1) % polygon.size()]));
    return best;
}

}  // namespace

float PlankContrast::Gap(std::span<const Vec2> a, std::span<const Vec2> b) {
    // Two convex polygons overlap exactly when a corner of one lies in the other or two edges cross.
    if (EdgesCross(a, b)) return 0;
    for (Vec2 p : b)
        if (Inside(a, p)) return 0;
    for (Vec2 p : a)
        if (Inside(b, p)) return 0;
    // The shortest link between two separate polygons ends at a corner of at least one of them, so
    // both directions are measured.
    return std::min(PointsToEdges(a, b), PointsToEdges(b, a));
}

std::optional<PlankContrast::Pair> PlankContrast::Closest(const LevelData& level) {
    std::optional<Pair> closest;
    for (size_t i = 0; i < level.planks.size(); ++i) {
        for (size_t j = i + 1; j < level.planks.size(); ++j) {
            if (Gap(level.planks[i].outline, level.planks[j].outline) > kTouch) continue;
            for (engine::Vision vision : engine::kVisions) {
                float d = engine::VisionDistance(level.planks[i].color, level.planks[j].color, vision);
                // The strict comparison keeps the first pair and vision found when distances tie.
                if (!closest || d < closest->distance)
                    closest = Pair{static_cast<int>(i), static_cast<int>(j), d, vision};
            }
        }
    }
    return closest;
}

std::string PlankContrast::Check(const LevelData& level) {
    std::optional<Pair> closest = Closest(level);
    // A distance of exactly kMinDistance passes, as does a level where no planks touch.
    if (!closest || closest->distance >= kMinDistance) return {};
    char text[160];
    std::snprintf(text, sizeof text,
                  "planks %d and %d touch and differ by only %.1f under %s (at least %.0f)", closest->a,
                  closest->b, closest->distance, std::string(VisionName(closest->vision)).c_str(),
                  kMinDistance);
    return text;
}

}  // namespace pinwood
