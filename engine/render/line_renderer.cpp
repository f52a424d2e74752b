#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/draw2d.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

Vec2 Normal(Vec2 a, Vec2 b) {
    Vec2 d = b - a;
    float length = d.Length();
    return length > 0 ? Vec2{-d.y / length, d.x / length} : Vec2{0, 0};
}

}  // namespace

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<size_t>(count < 0 ? 0 : count));
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vec3{};
}

float LineRenderer::TileLength(float total) const {
    if (textureMode != LineTextureMode::Tile || !texture || texture->width() <= 0 || texture->height() <= 0)
        return 0;
    float tile = (startWidth + endWidth) / 2 * static_cast<float>(texture->width()) /
                 static_cast<float>(texture->height());
    if (!std::isfinite(tile) || tile <= 0) return 0;
    // A long line of a hair's width stretches its copies rather than cutting thousands of them.
    return std::max(tile, total / kMaxTiles);
}

void LineRenderer::Draw(RenderContext& context) {
    if (positions_.size() < 2) return;
    Affine2 toWorld = useWorldSpace ? Affine2{} : transform().LocalToWorld();
    points_.clear();
    for (const Vec3& p : positions_)
        points_.push_back(toWorld.Apply(p.xy()));
    Shape shape{points_, startWidth, endWidth, texture ? texture->serial() : 0, textureMode};
    if (!(shape == built_) || strip_.empty()) {
        built_ = std::move(shape);
        drawable_ = BuildStrip(built_.points);
        placed_.reset();
    }
    if (!drawable_) return;
    Placed placed{Draw2D::ToScreen(context, {0, 0}), Draw2D::ToScreen(context, {1, 1}), color};
    if (placed_ != placed) {
        placed_ = placed;
        vertices_.clear();
        const Camera::ScreenMapping toScreen = context.camera.WorldToScreen();
        for (const Corner& corner : strip_)
            vertices_.push_back({toScreen(corner.world), color, corner.uv});
    }
    context.device.DrawTriangles(texture.get(), vertices_, indices_);
}

bool LineRenderer::BuildStrip(const std::vector<Vec2>& points) {
    strip_.clear();
    indices_.clear();
    std::vector<float> along(points.size(), 0);
    for (size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + Vec2::Distance(points[i - 1], points[i]);
    float total = along.back();
    if (!std::isfinite(total)) return false;  // a point off every scale: nothing sensible to draw

    // The two edges of the strip at every point.
    std::vector<Vec2> left, right;
    left.reserve(points.size());
    right.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        // Offset along the mean of the neighbouring segment normals, lengthened to keep the width at the
        // joint but capped so sharp turns do not spike.
        Vec2 before = i > 0 ? Normal(points[i - 1], points[i]) : Vec2{};
        Vec2 after = i + 1 < points.size() ? Normal(points[i], points[i + 1]) : Vec2{};
        Vec2 normal = before + after;
        float length = normal.Length();
        normal = length > 0 ? normal / length : (before.SqrLength() > 0 ? before : after);
        float cosHalf = Vec2::Dot(normal, after.SqrLength() > 0 ? after : before);
        float miter = cosHalf > 0.25f ? 1 / cosHalf : 4;
        float t = total > 0 ? along[i] / total : 0;
        float half = (startWidth + (endWidth - startWidth) * t) / 2 * miter;
        left.push_back(points[i] + normal * half);
        right.push_back(points[i] - normal * half);
    }

    // A pair of corners across the strip; a joined pair closes a quad with the pair before it.
    auto pair = [&](Vec2 l, Vec2 r, float u, bool joined) {
        u = std::clamp(u, 0.0f, 1.0f);
        if (joined) {
            int base = static_cast<int>(strip_.size()) - 2;
            indices_.insert(indices_.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
        }
        strip_.push_back({l, {u, 0}});
        strip_.push_back({r, {u, 1}});
    };

    float tile = TileLength(total);
    if (tile <= 0) {
        for (size_t i = 0; i < points.size(); ++i)
            pair(left[i], right[i], total > 0 ? along[i] / total : 0, i > 0);
    } else {
        // The device takes coordinates in 0..1 only, so each copy of the texture is its own run of quads:
        // where a copy ends, the strip is cut across and the next copy starts at the same place.
        float copy = 0;  // the copy being drawn, counted from the first point
        pair(left[0], right[0], 0, false);
        for (size_t i = 1; i < points.size(); ++i) {
            float u0 = along[i - 1] / tile, u1 = along[i] / tile;
            while (copy + 1 < u1) {
                float f = (copy + 1 - u0) / (u1 - u0);
                Vec2 l = Vec2::Lerp(left[i - 1], left[i], f), r = Vec2::Lerp(right[i - 1], right[i], f);
                pair(l, r, 1, true);
                pair(l, r, 0, false);
                ++copy;
            }
            pair(left[i], right[i], u1 - copy, true);
        }
    }
    return true;
}

}  // namespace engine
