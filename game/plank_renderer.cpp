#include "game/plank_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/log/debug_log.h"
#include "engine/math/polygon.h"
#include "engine/render/draw2d.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"

namespace pinwood {

using engine::Color;
using engine::Vec2;

namespace {

Vec2 Unit(Vec2 v) {
    float length = v.Length();
    return length > 0 ? v / length : v;
}

// The convex outline moved inwards by `width` on every side (counter-clockwise in, counter-clockwise out).
std::vector<Vec2> Inset(const std::vector<Vec2>& ccw, float width) {
    size_t n = ccw.size();
    std::vector<Vec2> inset;
    inset.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = ccw[(i + n - 1) % n], b = ccw[i], c = ccw[(i + 1) % n];
        Vec2 d1 = Unit(b - a), d2 = Unit(c - b);
        Vec2 p1 = a + Vec2(-d1.y, d1.x) * width, p2 = b + Vec2(-d2.y, d2.x) * width;
        float cross = Vec2::Cross(d1, d2);
        inset.push_back(std::abs(cross) < 1e-6f ? p2 : p1 + d1 * (Vec2::Cross(p2 - p1, d2) / cross));
    }
    return inset;
}

// One step of clipping a convex polygon to the half-plane where `inside` is non-negative.
template <class F>
std::vector<Vec2> Clip(const std::vector<Vec2>& polygon, F inside) {
    std::vector<Vec2> out;
    out.reserve(polygon.size() + 1);  // a convex polygon cut by a line gains at most one corner
    for (size_t i = 0; i < polygon.size(); ++i) {
        Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        float da = inside(a), db = inside(b);
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out;
}

}  // namespace

Vec2 PlankRenderer::ShadowOffset(int layer) {
    float lift = static_cast<float>(std::clamp(layer, 0, 7));
    return {0.05f + 0.012f * lift, -0.07f - 0.018f * lift};
}

void PlankRenderer::Build(Color color, int layer, std::span<const Vec2> outline, std::span<const Vec2> holes,
                          float rimDiameter, Vec2 grainOrigin) {
    grain_ = std::clamp(layer, 0, kGrains - 1);
    std::string n = std::to_string(grain_);
    sprite = engine::Resources::Load<engine::Texture>("Board/wood_" + n);
    rim = engine::Resources::Load<engine::Texture>("Board/hole_rim");
    shadow = engine::Resources::Load<engine::Texture>("Board/plank_shadow");
    if (!sprite) engine::Debug::LogWarning("plank: no picture Board/wood_" + n);
    // The level's colour is what the player sees (the colour check in levelcheck measures it); the edge is
    // a darker shade of it so a plank's border reads against a neighbour of a similar lightness.
    this->color = color.WithAlpha(this->color.a);
    edge = {0.45f, 0.45f, 0.45f, 1};
    shadowOffset = ShadowOffset(layer);

    outline_.assign(outline.begin(), outline.end());
    if (SignedArea(outline_) < 0) std::reverse(outline_.begin(), outline_.end());
    holes_.assign(holes.begin(), holes.end());
    rimOutline_ = Inset(outline_, -kRimWidth);
    rimDiameter_ = rimDiameter;
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}, hi = lo * -1;
    for (Vec2 p : outline_) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Vec2 margin{0.12f, 0.12f};
    shadowMin_ = lo - margin;
    shadowMax_ = hi + margin;

    points_.clear(), uvs_.clear(), indices_.clear();
    Vec2 g0 = lo - grainOrigin, g1 = hi - grainOrigin;
    if (!std::isfinite(g0.x) || !std::isfinite(g0.y) || !std::isfinite(g1.x) || !std::isfinite(g1.y)) {
        engine::Debug::LogWarning(gameObject().name + ": plank outline is not finite; no grain drawn");
        return;
    }
    std::vector<Vec2> grain = Inset(outline_, kEdgeWidth);
    // A plank far larger than any board stretches its grain rather than cutting thousands of tiles.
    // (The extent in double: a box near the float range's end is wider than a float holds.)
    double extent = std::max(double{g1.x} - g0.x, double{g1.y} - g0.y);
    auto tile = static_cast<float>(std::max(double{kGrainTile}, extent / kMaxTilesAcross));
    // Tiles are counted from the world origin, so the grain is fixed to the board at load.
    for (int i = static_cast<int>(std::floor(g0.x / tile)); i * tile < g1.x; ++i) {
        for (int j = static_cast<int>(std::floor(g0.y / tile)); j * tile < g1.y; ++j) {
            Vec2 c0 = grainOrigin + Vec2(i * tile, j * tile), c1 = c0 + Vec2(tile, tile);
            std::vector<Vec2> piece = grain;
            piece = Clip(piece, [&](Vec2 p) { return p.x - c0.x; });
            piece = Clip(piece, [&](Vec2 p) { return c1.x - p.x; });
            piece = Clip(piece, [&](Vec2 p) { return p.y - c0.y; });
            piece = Clip(piece, [&](Vec2 p) { return c1.y - p.y; });
            if (piece.size() < 3) continue;
            int first = static_cast<int>(points_.size());
            // A corner cut on the tile's border can land a rounding step outside it, and the device draws
            // nothing of a mesh with a coordinate outside the texture.
            for (Vec2 p : piece) {
                points_.push_back(p);
                uvs_.push_back({std::clamp((p.x - c0.x) / tile, 0.0f, 1.0f),
                                std::clamp(1 - (p.y - c0.y) / tile, 0.0f, 1.0f)});
            }
            for (int k = 1; k + 1 < static_cast<int>(piece.size()); ++k)
                indices_.insert(indices_.end(), {first, first + k, first + k + 1});
        }
    }
}

void PlankRenderer::Draw(engine::RenderContext& context) {
    if (color.a <= 0 || outline_.size() < 3) return;
    engine::Affine2 toWorld = transform().LocalToWorld();
    if (shadow) {
        engine::Affine2 below = toWorld;
        below.tx += shadowOffset.x, below.ty += shadowOffset.y;
        engine::Rect box{shadowMin_.x, shadowMin_.y, shadowMax_.x - shadowMin_.x,
                         shadowMax_.y - shadowMin_.y};
        engine::Draw2D::WorldQuad(context, shadow.get(), below, box,
                                  Color::White().WithAlpha(0.8f * color.a));
    }
    if (outlined) engine::Draw2D::WorldPolygon(context, toWorld, rimOutline_, kRimColor.WithAlpha(color.a));
    Color stroke{edge.r * color.r, edge.g * color.g, edge.b * color.b, color.a};
    engine::Draw2D::WorldPolygon(context, toWorld, outline_, stroke);
    engine::Draw2D::WorldMesh(context, sprite.get(), toWorld, points_, uvs_, indices_, color);
    if (!rim) return;
    float r = rimDiameter_ / 2;
    for (Vec2 h : holes_)
        engine::Draw2D::WorldQuad(context, rim.get(), toWorld, {h.x - r, h.y - r, 2 * r, 2 * r},
                                  Color::White().WithAlpha(color.a));
}

}  // namespace pinwood
