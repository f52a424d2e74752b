#include "engine/render/line_renderer.h"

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

void LineRenderer::Draw(RenderContext& context) {
    if (positions_.size() < 2) return;
    Affine2 toWorld = useWorldSpace ? Affine2{} : transform().LocalToWorld();
    std::vector<Vec2> points;
    points.reserve(positions_.size());
    for (const Vec3& p : positions_)
        points.push_back(toWorld.Apply(p.xy()));

    std::vector<float> along(points.size(), 0);
    for (size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + Vec2::Distance(points[i - 1], points[i]);
    float total = along.back();

    vertices_.clear();
    indices_.clear();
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
        vertices_.push_back({Draw2D::ToScreen(context, points[i] + normal * half), color, {t, 0}});
        vertices_.push_back({Draw2D::ToScreen(context, points[i] - normal * half), color, {t, 1}});
        if (i > 0) {
            int base = static_cast<int>(2 * (i - 1));
            indices_.insert(indices_.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
        }
    }
    context.device.DrawTriangles(texture.get(), vertices_, indices_);
}

}  // namespace engine
