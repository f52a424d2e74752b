/*
 * Builds plank outlines and hole points in board coordinates and maps kinds to and from their
 * names. Make picks the sizes for a kind and fills a PlankData through the small shape builders,
 * and BarBetween shares Bar with it. Nothing is stored between calls, and Make's outlines come out
 * counter-clockwise with y up.
 */
#include "game/plank_kinds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pinwood {

namespace {

using engine::Vec2;

struct KindName {
    PlankKind kind;
    std::string_view name;
};
// One table serves both directions, so they cannot drift apart; a kind with no row here gets an
// empty name and cannot be found by text.
constexpr KindName kNames[] = {{PlankKind::Bar1, "bar1"},         {PlankKind::Bar2, "bar2"},
                               {PlankKind::Bar3, "bar3"},         {PlankKind::LongBar, "long"},
                               {PlankKind::Triangle, "triangle"}, {PlankKind::Disc, "disc"},
                               {PlankKind::Octagon, "octagon"}};

// A straight bar from a to b, reaching `margin` beyond each end.
std::vector<Vec2> Bar(Vec2 a, Vec2 b, float width, float margin) {
    // The floor avoids dividing by zero when a equals b; the bar then shrinks to a single point
    // instead of turning into NaN.
    Vec2 along = (b - a) / std::max(Vec2::Distance(a, b), 1e-4f);
    Vec2 across{-along.y * width / 2, along.x * width / 2};
    Vec2 start = a - along * margin, end = b + along * margin;
    return {start + across, start - across, end - across, end + across};
}

std::vector<Vec2> Polygon(Vec2 centre, float radius, float turnDegrees) {
    std::vector<Vec2> points;
    for (int k = 0; k < 8; ++k) {
        float angle = (turnDegrees + 45.0f * k) * std::numbers::pi_v<float> / 180;
        points.push_back(centre + Vec2{std::cos(angle), std::sin(angle)} * radius);
    }
    return points;
}

// A triangle whose corners lie `margin` beyond its three hole points, so each hole keeps clear of the edges.
std::vector<Vec2> Triangle(const std::vector<Vec2>& holes, float margin) {
    Vec2 centre = (holes[0] + holes[1] + holes[2]) / 3;
    std::vector<Vec2> corners;
    for (Vec2 hole : holes) {
        // Moving a corner out by twice the margin moves the sides out by about one margin, exactly
        // so for an equilateral triangle. In Make the top hole is 0.9 from the centre, so its
        // corner lands at 0.9 + 0.84 = 1.74. No hole may lie on the centre, as `d` is a divisor.
        float d = Vec2::Distance(hole, centre);
        corners.push_back(centre + (hole - centre) * ((d + 2 * margin) / d));
    }
    return corners;
}

}  // namespace

std::string_view PlankKinds::Name(PlankKind kind) {
    for (const KindName& k : kNames)
        if (k.kind == kind) return k.name;
    return "";
}

std::optional<PlankKind> PlankKinds::FromName(std::string_view name) {
    for (const KindName& k : kNames)
        if (k.name == name) return k.kind;
    return std::nullopt;
}

Vec2 PlankKinds::Turn(Vec2 point, Vec2 pivot, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    Vec2 d = point - pivot;
    return pivot + Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
}

PlankData PlankKinds::BarBetween(Vec2 a, Vec2 b, int holes, float width, float margin) {
    PlankData plank;
    plank.outline = Bar(a, b, width, margin);
    // Three holes fall at 0, 0.5 and 1 of the way; a single one sits at `a`, as max() keeps the
    // divisor at 1.
    for (int i = 0; i < holes; ++i)
        plank.holes.push_back(
            Vec2::Lerp(a, b, static_cast<float>(i) / static_cast<float>(std::max(1, holes - 1))));
    return plank;
}

PlankData PlankKinds::Make(PlankKind kind, Vec2 centre) {
    PlankData plank;
    // `length` runs between the outer holes, not the ends: Bar2's 2.0 gives a plank 2.64 long with
    // its 0.32 margins.
    auto bar = [&](float length, int holes) {
        Vec2 a = centre - Vec2{length / 2, 0}, b = centre + Vec2{length / 2, 0};
        plank.outline = Bar(a, b, 0.5f, 0.32f);
        for (int i = 0; i < holes; ++i)
            plank.holes.push_back(holes == 1 ? centre
                                             : Vec2::Lerp(a, b, static_cast<float>(i) / (holes - 1)));
    };
    switch (kind) {
        case PlankKind::Bar1:
            bar(0.6f, 1);
            break;
        case PlankKind::Bar2:
            bar(2.0f, 2);
            break;
        case PlankKind::Bar3:
            bar(3.0f, 3);
            break;
        case PlankKind::LongBar: {
            // The hole sits 1.2 above the centre and the margins are equal, so the 3.0 long bar
            // stays centred.
            Vec2 pivot = centre + Vec2{0, 1.2f};
            plank.outline = Bar(pivot, pivot - Vec2{0, 2.4f}, 0.45f, 0.3f);
            plank.holes = {pivot};
            break;
        }
        case PlankKind::Triangle:
            plank.holes = {centre + Vec2{-0.8f, -0.45f}, centre + Vec2{0.8f, -0.45f}, centre + Vec2{0, 0.9f}};
            plank.outline = Triangle(plank.holes, 0.42f);
            break;
        case PlankKind::Disc:
            plank.outline = Polygon(centre, 0.7f, 22.5f);
            plank.holes = {centre};
            break;
        case PlankKind::Octagon:
            plank.outline = Polygon(centre, 0.9f, 0);
            plank.holes = {centre};
            break;
    }
    return plank;
}

}  // namespace pinwood
