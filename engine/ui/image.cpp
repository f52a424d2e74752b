#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"

namespace engine {

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform& rt = rectTransform();
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, static_cast<float>(sprite->width()));
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, static_cast<float>(sprite->height()));
}

Rect Image::DrawRect() const {
    Rect r = rectTransform().rect();
    if (!preserveAspect || !sprite || sprite->width() <= 0 || sprite->height() <= 0 || r.height <= 0)
        return r;
    float spriteAspect = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
    if (r.width / r.height > spriteAspect) {
        float w = r.height * spriteAspect;
        return {r.x + (r.width - w) / 2, r.y, w, r.height};
    }
    float h = r.width / spriteAspect;
    return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

// Texture v runs down the picture while local y runs up, so the lower edge samples v = 1.
void Image::PopulateMesh(UiMesh& mesh) {
    Rect r = DrawRect();
    float amount = type == Type::Filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
    if (amount <= 0) return;
    if (type == Type::Filled && fillMethod == FillMethod::Radial360 && amount < 1) {
        AddRadial(mesh, r, amount);
        return;
    }
    Affine2 m = rectTransform().LocalToScreen();
    float w = r.width * amount;
    mesh.AddQuad({m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}), m.Apply({r.x + w, r.y + r.height}),
                  m.Apply({r.x + w, r.y})},
                 {Vec2{0, 1}, Vec2{0, 0}, Vec2{amount, 0}, Vec2{amount, 1}}, drawColor());
}

// A fan from the centre: the hand starts at the top and sweeps clockwise through `amount` of a turn. Points
// are found in the unit square [-1, 1]^2 (whose corners lie at 45, 135, 225, 315 degrees) and then mapped
// onto the rectangle, so the edge is followed exactly.
void Image::AddRadial(UiMesh& mesh, const Rect& r, float amount) const {
    Affine2 m = rectTransform().LocalToScreen();
    Color c = drawColor();
    auto point = [&](float degrees) {
        float rad = degrees * kDeg2Rad;
        Vec2 d{std::sin(rad), std::cos(rad)};
        float reach = std::max(std::abs(d.x), std::abs(d.y));
        Vec2 unit = d / reach;
        Vec2 uv{(unit.x + 1) / 2, 1 - (unit.y + 1) / 2};
        Vec2 local{r.x + (unit.x + 1) / 2 * r.width, r.y + (unit.y + 1) / 2 * r.height};
        return Vertex{m.Apply(local), c, uv};
    };
    int center = mesh.AddVertex({m.Apply(r.center()), c, {0.5f, 0.5f}});
    float end = amount * 360;
    int previous = mesh.AddVertex(point(0));
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f, end}) {
        float at = std::min(corner, end);
        int next = mesh.AddVertex(point(at));
        mesh.AddTriangle(center, previous, next);
        previous = next;
        if (at >= end) break;
    }
}

}  // namespace engine
