/*
 * Finds touching planks whose colours are too hard to tell apart. TouchingPairs keeps the pairs
 * whose outlines lie close enough by Gap, Closest and ClosestLightness search those pairs for the
 * smallest colour distance and lightness difference, and Check words the first result that falls
 * below its limit. The geometry holds for convex outlines only. Nothing is stored between calls,
 * so each search works out the pairs again.
 */
#include "game/plank_contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/math/polygon.h"

namespace pinwood {

using engine::Vec2;

namespace {

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 e = b - a;
    float length2 = Vec2::Dot(e, e);
    // Clamping measures to the nearer end when the foot of the perpendicular falls off the
    // segment: for a (0, 0), b (2, 0) and p (3, 0), t is 1.5, cut to 1, and the distance is 1. An
    // edge of zero length would divide by zero, so it counts as the point a.
    float t = length2 > 0 ? std::clamp(Vec2::Dot(p - a, e) / length2, 0.0f, 1.0f) : 0;
    return (p - (a + e * t)).Length();
}

// Inside or on the edge of a convex polygon of either winding.
bool Inside(std::span<const Vec2> polygon, Vec2 p) {
    // The sign makes inward positive for both windings; a cross product of zero, a point on an
    // edge line, does not rule the point out.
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
            // Both products must be strictly negative, so edges that merely meet at a corner or
            // run along each other do not count as crossing. Gap finds those through its later
            // steps.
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

std::vector<std::pair<int, int>> PlankContrast::TouchingPairs(const LevelData& level) {
    // Starting j after i gives each pair once, with the lower index first.
    std::vector<std::pair<int, int>> pairs;
    for (size_t i = 0; i < level.planks.size(); ++i)
        for (size_t j = i + 1; j < level.planks.size(); ++j)
            if (Gap(level.planks[i].outline, level.planks[j].outline) <= kTouch)
                pairs.emplace_back(static_cast<int>(i), static_cast<int>(j));
    return pairs;
}

float PlankContrast::Gap(std::span<const Vec2> a, std::span<const Vec2> b) {
    // Two convex polygons overlap exactly when a corner of one lies in the other or two edges cross.
    if (EdgesCross(a, b)) return 0;
    // A polygon wholly inside the other crosses no edge, and without the corner tests it would be
    // given its distance to the surrounding outline instead of 0.
    for (Vec2 p : b)
        if (Inside(a, p)) return 0;
    for (Vec2 p : a)
        if (Inside(b, p)) return 0;
    // Both directions are needed: a corner of b facing the middle of an edge of a is measured only
    // by the second call.
    return std::min(PointsToEdges(a, b), PointsToEdges(b, a));
}

std::optional<PlankContrast::Pair> PlankContrast::Closest(const LevelData& level) {
    std::optional<Pair> closest;
    for (auto [i, j] : TouchingPairs(level)) {
        for (engine::Vision vision : engine::kVisions) {
            float d = engine::VisionDistance(level.planks[i].color, level.planks[j].color, vision);
            // The strict comparison keeps the earliest pair and vision on a tie; with no touching
            // planks the result stays empty.
            if (!closest || d < closest->distance) closest = Pair{i, j, d, vision};
        }
    }
    return closest;
}

float PlankContrast::LightnessPair::Difference() const {
    return std::fabs(lightnessA - lightnessB);
}

std::optional<PlankContrast::LightnessPair> PlankContrast::ClosestLightness(const LevelData& level) {
    std::optional<LightnessPair> closest;
    for (auto [i, j] : TouchingPairs(level)) {
        LightnessPair pair{i, j, engine::Lightness(level.planks[i].color),
                           engine::Lightness(level.planks[j].color)};
        if (!closest || pair.Difference() < closest->Difference()) closest = pair;
    }
    return closest;
}

std::string PlankContrast::Check(const LevelData& level) {
    char text[160];
    // Colour distance is tested first, so a level that breaks both limits reports only that one. A
    // value equal to the limit passes.
    if (std::optional<Pair> closest = Closest(level); closest && closest->distance < kMinDistance) {
        std::snprintf(text, sizeof text,
                      "planks %d and %d touch and differ by only %.1f under %s (at least %.0f)", closest->a,
                      closest->b, closest->distance, std::string(VisionName(closest->vision)).c_str(),
                      kMinDistance);
        return text;
    }
    if (std::optional<LightnessPair> closest = ClosestLightness(level);
        closest && closest->Difference() < kMinLightness) {
        std::snprintf(
            text, sizeof text,
            "planks %d (L* %.1f) and %d (L* %.1f) touch and differ in lightness by only %.1f (at least %.0f)",
            closest->a, closest->lightnessA, closest->b, closest->lightnessB, closest->Difference(),
            kMinLightness);
        return text;
    }
    return {};
}

}  // namespace pinwood
