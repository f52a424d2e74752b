/*
 * Cuts a convex outline with square openings into small convex polygons. Pieces slices the outline
 * into horizontal strips at the openings' top and bottom edges, so that within a strip an opening
 * spans either the full height or none of it. Each strip is then cut at the sides of its openings,
 * and what remains is tidied, checked for slivers and split to the point limit.
 */
#include "game/plank_shape.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pinwood {

using engine::Vec2;

PlankShape::Polygon PlankShape::Clip(const Polygon& polygon, Vec2 normal, float offset) {
    Polygon out;
    out.reserve(polygon.size() + 1);  // a convex polygon cut by a line gains at most one corner
    for (size_t i = 0; i < polygon.size(); ++i) {
        Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        float da = Vec2::Dot(normal, a) - offset, db = Vec2::Dot(normal, b) - offset;
        if (da <= 0) out.push_back(a);
        // The strict signs keep a corner lying on the line from being added twice. With da -1 and
        // db 3 the cut lies at 0.25 of the way from a to b.
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) out.push_back(Vec2::Lerp(a, b, da / (da - db)));
    }
    return out;
}

// Signed: positive for counter-clockwise corners, negative for clockwise ones.
float PlankShape::Area(const Polygon& polygon) {
    float area = 0;
    for (size_t i = 0; i < polygon.size(); ++i)
        area += Vec2::Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    return area / 2;
}

namespace {

constexpr float kSliver = 0.01f;

// Box2D polygons hold at most 8 points: a longer convex piece is cut into a fan of smaller convex ones.
void AddSplit(PlankShape::Polygon piece, std::vector<PlankShape::Polygon>& out) {
    if (piece.size() <= 8) {
        out.push_back(std::move(piece));
        return;
    }
    // Neighbouring fans share a spoke: ten points give 0,1..7 and then 0,7,8,9.
    for (size_t start = 1; start + 1 < piece.size(); start += 6) {
        PlankShape::Polygon fan{piece[0]};
        for (size_t k = start; k < piece.size() && k <= start + 6; ++k)
            fan.push_back(piece[k]);
        if (fan.size() >= 3) out.push_back(fan);
    }
}

// Drops repeated points that clipping leaves on a shared corner.
PlankShape::Polygon Clean(const PlankShape::Polygon& polygon) {
    PlankShape::Polygon out;
    out.reserve(polygon.size());
    for (Vec2 p : polygon) {
        if (out.empty() || (p - out.back()).SqrLength() > 1e-8f) out.push_back(p);
    }
    while (out.size() > 1 && (out.front() - out.back()).SqrLength() <= 1e-8f)
        out.pop_back();
    return out;
}

bool Thin(const PlankShape::Polygon& polygon) {
    if (polygon.size() < 3) return true;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (Vec2 p : polygon) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // A thin diagonal piece has a wide box, so the area is tested as well.
    return maxX - minX < kSliver || maxY - minY < kSliver ||
           std::abs(PlankShape::Area(polygon)) < kSliver * kSliver;
}

}  // namespace

std::vector<PlankShape::Polygon> PlankShape::Pieces(const Polygon& outline, const std::vector<Vec2>& holes,
                                                    float open) {
    Polygon base = outline;
    // Clipping keeps the winding, so turning the outline here makes the resulting pieces
    // counter-clockwise.
    if (Area(base) < 0) std::reverse(base.begin(), base.end());
    std::vector<Polygon> pieces;
    if (holes.empty()) {
        AddSplit(std::move(base), pieces);
        return pieces;
    }
    // Horizontal strips cut at the top and bottom of every opening.
    std::vector<float> cuts;
    for (Vec2 h : holes) {
        cuts.push_back(h.y - open);
        cuts.push_back(h.y + open);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(
        std::unique(cuts.begin(), cuts.end(), [](float a, float b) { return std::abs(a - b) < 1e-6f; }),
        cuts.end());
    // The outer bounds stand for infinity. A hole at y 0 with open 0.2 gives strips below -0.2,
    // from -0.2 to 0.2 and above 0.2.
    std::vector<float> bounds{-1e6f};
    bounds.insert(bounds.end(), cuts.begin(), cuts.end());
    bounds.push_back(1e6f);

    for (size_t s = 0; s + 1 < bounds.size(); ++s) {
        float y0 = bounds[s], y1 = bounds[s + 1];
        Polygon strip = Clip(Clip(base, {0, -1}, -y0), {0, 1}, y1);
        if (Thin(strip)) continue;
        // The openings that cover this strip, as x intervals, merged.
        float mid = (y0 + y1) / 2;
        std::vector<std::pair<float, float>> gaps;
        for (Vec2 h : holes) {
            if (std::abs(mid - h.y) < open) gaps.push_back({h.x - open, h.x + open});
        }
        std::sort(gaps.begin(), gaps.end());
        float left = -1e6f;
        auto emit = [&](float x0, float x1) {
            if (x1 - x0 < kSliver) return;
            Polygon piece = Clean(Clip(Clip(strip, {-1, 0}, -x0), {1, 0}, x1));
            if (!Thin(piece)) AddSplit(std::move(piece), pieces);
        };
        for (auto [g0, g1] : gaps) {
            if (g0 > left) emit(left, g0);
            // max keeps an overlapping or nested gap from moving the edge back: gaps 0.8..1.2 and
            // 1.1..1.5 leave solid wood only before 0.8 and after 1.5.
            left = std::max(left, g1);
        }
        emit(left, 1e6f);
    }
    return pieces;
}

}  // namespace pinwood
