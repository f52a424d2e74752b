#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
    return object.AddComponent<RectTransform>();
}

Vec2 RectTransform::anchoredPosition() const {
    return transform().localPosition.xy();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Vec3& local = transform().localPosition;
    local = Vec3(position, local.z);
}

RectTransform* RectTransform::parentRect() const {
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        if (auto* r = t->gameObject().GetComponent<RectTransform>()) return r;
    }
    return nullptr;
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

// A root rectangle with a canvas spans the whole canvas; any other root lays out in an empty parent.
Vec2 RectTransform::size() const {
    RectTransform* parent = parentRect();
    if (!parent) {
        if (auto* own = gameObject().GetComponent<Canvas>()) return own->size();
    }
    Vec2 parentSize = parent ? parent->size() : Vec2{};
    return {(anchorMax.x - anchorMin.x) * parentSize.x + sizeDelta.x,
            (anchorMax.y - anchorMin.y) * parentSize.y + sizeDelta.y};
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float newSize) {
    RectTransform* parent = parentRect();
    Vec2 parentSize = parent ? parent->size() : Vec2{};
    if (axis == Axis::Horizontal) {
        sizeDelta.x = newSize - (anchorMax.x - anchorMin.x) * parentSize.x;
    } else {
        sizeDelta.y = newSize - (anchorMax.y - anchorMin.y) * parentSize.y;
    }
}

Vec2 RectTransform::PivotInParent() const {
    RectTransform* parent = parentRect();
    if (!parent) {
        if (gameObject().GetComponent<Canvas>()) {
            Vec2 s = size();
            return {pivot.x * s.x, pivot.y * s.y};
        }
        return anchoredPosition();
    }
    Rect p = parent->rect();
    Vec2 boxMin{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
    Vec2 boxMax{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
    // The pivot's reference point sits at the pivot's fraction of the anchor box, so a stretched child with
    // zero size delta fills the box whatever its pivot.
    return boxMin + Vec2{(boxMax.x - boxMin.x) * pivot.x, (boxMax.y - boxMin.y) * pivot.y} +
           anchoredPosition();
}

Affine2 RectTransform::LocalToCanvas() const {
    const Transform& t = transform();
    Affine2 local = Affine2::TRS(PivotInParent(), t.localRotation, t.localScale.xy());
    RectTransform* parent = parentRect();
    return parent ? parent->LocalToCanvas() * local : local;
}

Affine2 RectTransform::LocalToScreen() const {
    Canvas* c = canvas();
    Affine2 toScreen = c ? c->CanvasToScreen() : Affine2{1, 0, 0, -1, 0, Camera::screenSize().y};
    return toScreen * LocalToCanvas();
}

std::array<Vec2, 4> RectTransform::GetScreenCorners() const {
    Affine2 m = LocalToScreen();
    Rect r = rect();
    return {m.Apply(r.min()), m.Apply({r.x, r.y + r.height}), m.Apply(r.max()),
            m.Apply({r.x + r.width, r.y})};
}

Rect RectTransform::ScreenBounds() const {
    auto corners = GetScreenCorners();
    Vec2 lo = corners[0], hi = corners[0];
    for (Vec2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    return LocalToScreen().Inverse().Apply(screen);
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    return rect().Contains(ScreenToLocal(screen));
}

}  // namespace engine
