#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"

namespace engine {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void ApplyObject(GameObject& object, Canvas::VisitState& state) {
    object.ForEachComponent<CanvasGroup>([&](CanvasGroup& group) {
        if (!group.enabled()) return;
        state.alpha *= group.alpha;
        state.blocksRaycasts = state.blocksRaycasts && group.blocksRaycasts;
    });
}

void Walk(GameObject& object, Canvas::VisitState state, const Canvas::Visitor& visitor) {
    ApplyObject(object, state);
    object.ForEachComponent<Graphic>([&](Graphic& graphic) {
        if (graphic.enabled()) visitor(graphic, state);
    });
    object.ForEachComponent<RectMask>([&](RectMask& mask) {
        if (!mask.enabled()) return;
        Rect r = mask.ScreenClipRect();
        state.clip = state.clip ? Intersect(*state.clip, r) : r;
    });
    for (Transform* child : object.transform().children()) {
        GameObject& c = child->gameObject();
        if (c.activeSelf() && !c.GetComponent<Canvas>()) Walk(c, state, visitor);
    }
}

}  // namespace

void Canvas::Awake() {
    RectTransform::Of(gameObject());
}

// A nested canvas without a scaler of its own scales with the canvas above it.
float Canvas::scaleFactor() const {
    if (auto* scaler = gameObject().GetComponent<CanvasScaler>()) return scaler->scaleFactor();
    Transform* parent = transform().parent();
    Canvas* above = parent ? parent->gameObject().GetComponentInParent<Canvas>() : nullptr;
    return above ? above->scaleFactor() : 1.0f;
}

Vec2 Canvas::size() const {
    return Camera::screenSize() / scaleFactor();
}

Affine2 Canvas::CanvasToScreen() const {
    float s = scaleFactor();
    return {s, 0, 0, -s, 0, Camera::screenSize().y};
}

void Canvas::Visit(const Visitor& visitor) {
    if (!isActiveAndEnabled()) return;
    // Groups above a nested canvas still count.
    VisitState state;
    for (Transform* t = transform().parent(); t; t = t->parent())
        ApplyObject(t->gameObject(), state);
    Walk(gameObject(), state, visitor);
}

void Canvas::DrawOverlay(RenderDevice& device) {
    UiMesh mesh;
    Visit([&](Graphic& graphic, const VisitState& state) {
        if (state.alpha <= 0) return;
        mesh.Clear();
        graphic.PopulateMesh(mesh);
        if (state.alpha < 1) mesh.MultiplyAlpha(state.alpha);
        if (state.clip) mesh.ClipTo(*state.clip);
        if (!mesh.indices.empty()) device.DrawTriangles(graphic.mainTexture(), mesh.vertices, mesh.indices);
    });
}

std::vector<Canvas*> Canvas::AllInDrawOrder() {
    // From the overlays' own short list: finding them among all the scene's components cost every tap
    // a type check of each component.
    std::vector<Canvas*> canvases;
    ScreenOverlay::All().ForEachActive([&](Component& c) {
        if (auto* canvas = dynamic_cast<Canvas*>(&c)) canvases.push_back(canvas);
    });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return canvases;
}

}  // namespace engine
