/*
 * Lays out a tree of rectangles on demand. Size, placement, screen mapping and hit tests all rest
 * on ComputeLayout, which brings the parent's layout up to date by recursion and then reuses its
 * own if no input differs. Each new layout takes a fresh version number that children compare as
 * an input, so a change high in the tree reaches a descendant when it is next asked. The const
 * queries therefore write to the kept layout.
 */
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
    return transform().localPosition().xy();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    // The z is carried over, since the anchored position covers only x and y.
    transform().SetLocalPosition({position, transform().localPosition().z});
}

RectTransform* RectTransform::parentRect() const {
    // Ancestors without a RectTransform are skipped, so the result need not be the direct parent.
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        if (auto* r = t->gameObject().GetComponent<RectTransform>()) return r;
    }
    return nullptr;
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

Vec2 RectTransform::size() const {
    return ComputeLayout().size;
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    // The origin is the pivot: a 100 x 40 rectangle with pivot (0.5, 1) gives {-50, -40, 100, 40}.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// Solves the size formula of ComputeLayout for sizeDelta: anchors 0 to 1 in a parent 300 wide and
// a new size of 200 give -100. Without a parent rectangle the delta is the size itself.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float newSize) {
    RectTransform* parent = parentRect();
    Vec2 parentSize = parent ? parent->size() : Vec2{};
    if (axis == Axis::Horizontal) {
        sizeDelta.x = newSize - (anchorMax.x - anchorMin.x) * parentSize.x;
    } else {
        sizeDelta.y = newSize - (anchorMax.y - anchorMin.y) * parentSize.y;
    }
}

// A root rectangle with a canvas spans the whole canvas; any other root lays out in an empty parent. The
// pivot's reference point sits at the pivot's fraction of the anchor box, so a stretched child with zero
// size delta fills the box whatever its pivot.
const RectTransform::Layout& RectTransform::ComputeLayout() const {
    // Shared by all rectangles, so moving to another parent can't meet an equal version by chance.
    static uint64_t lastVersion = 0;
    const Transform& t = transform();
    Inputs now;
    now.anchorMin = anchorMin, now.anchorMax = anchorMax, now.pivot = pivot, now.sizeDelta = sizeDelta;
    now.poseStamp = t.poseStamp();
    now.parent = parentRect();
    const Layout* above = nullptr;
    if (now.parent) {
        above = &now.parent->ComputeLayout();
        now.parentVersion = now.parent->version_;
    } else if ((now.canvas = gameObject().GetComponent<Canvas>())) {
        now.canvasSize = now.canvas->size();
    }
    // Before the first layout, inputs_ holds only defaults that prove nothing, hence the version_
    // test.
    if (version_ != 0 && now == inputs_) return layout_;

    Layout layout;
    Vec2 pivotAt;
    if (above) {
        const RectTransform& parent = *now.parent;
        layout.size = {(anchorMax.x - anchorMin.x) * above->size.x + sizeDelta.x,
                       (anchorMax.y - anchorMin.y) * above->size.y + sizeDelta.y};
        // For a 200 x 100 parent with a centred pivot this is (-100, -50). Anchors (0, 1) to (1,
        // 1) then give a box from (-100, 50), 200 wide and 0 high, and pivot (0.5, 1) lands at (0,
        // 50) plus the anchored position.
        Vec2 parentMin{-parent.pivot.x * above->size.x, -parent.pivot.y * above->size.y};
        Vec2 boxMin = parentMin + Vec2{anchorMin.x * above->size.x, anchorMin.y * above->size.y};
        Vec2 boxSize{(anchorMax.x - anchorMin.x) * above->size.x,
                     (anchorMax.y - anchorMin.y) * above->size.y};
        pivotAt = boxMin + Vec2{boxSize.x * pivot.x, boxSize.y * pivot.y} + anchoredPosition();
        layout.toCanvas = above->toCanvas;
        layout.rootCanvas = above->rootCanvas;
    } else if (now.canvas) {
        layout.size = now.canvasSize;
        // Puts the canvas's lower left corner at the origin; the anchored position plays no part
        // here.
        pivotAt = {pivot.x * layout.size.x, pivot.y * layout.size.y};
        layout.rootCanvas = now.canvas;
    } else {
        layout.size = sizeDelta;
        pivotAt = anchoredPosition();
    }
    // The pivot is the local origin, so rotation and scale act about it. Parent on the left:
    // points pass through this rectangle first.
    layout.toCanvas = layout.toCanvas * Affine2::TRS(pivotAt, t.localRotation(), t.localScale().xy());
    layout_ = layout;
    inputs_ = now;
    version_ = ++lastVersion;
    return layout_;
}

Affine2 RectTransform::LocalToCanvas() const {
    return ComputeLayout().toCanvas;
}

// Every rectangle maps through the canvas at the top of its tree: a nested canvas lays out in its parent's
// units.
Affine2 RectTransform::LocalToScreen() const {
    const Layout& layout = ComputeLayout();
    // Without a canvas, one unit is one pixel and y is flipped: y becomes screen height minus y.
    Affine2 toScreen = layout.rootCanvas ? layout.rootCanvas->CanvasToScreen()
                                         : Affine2{1, 0, 0, -1, 0, Camera::screenSize().y};
    return toScreen * layout.toCanvas;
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
    // Testing in local space lets ContainsScreenPoint follow a rotated rectangle exactly, not its
    // bounding box.
    return LocalToScreen().Inverse().Apply(screen);
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    return rect().Contains(ScreenToLocal(screen));
}

}  // namespace engine
