/*
 * Replays a flat list of steps to hand each graphic the alpha, clip and raycast state it inherits.
 * Flatten rebuilds the list once the hierarchy version has moved; Visit then runs it over a stack
 * of states, and DrawOverlay is a visitor that builds, fades, clips and draws one mesh per
 * graphic. Group alpha and mask rectangles are read during the replay, so changing them needs no
 * rebuild.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/hierarchy_version.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"

namespace engine {
namespace {

// Rectangles that don't meet give zero size, never a negative one: x spans 0..10 and 20..30 yield
// x0 = 20, x1 = 10 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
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
    // Flips y, as canvas y runs up and screen y down: at scale 2 on a screen 1000 high, canvas y
    // 100 lands at 1000 - 200 = 800.
    return {s, 0, 0, -s, 0, Camera::screenSize().y};
}

void Canvas::Flatten() {
    steps_.clear();
    // Groups above a nested canvas still count.
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        // These come before the first kEnter, so they change the bottom state, which every object
        // then inherits and no kLeave pops.
        t->gameObject().ForEachComponent<CanvasGroup>([&](CanvasGroup& group) {
            if (group.enabled()) steps_.push_back({Step::kGroup, &group});
        });
    }
    FlattenObject(gameObject());
    flattenedAt_ = HierarchyVersion::current();
}

// Disabled components are left out here rather than checked per walk: enabling one bumps the version.
void Canvas::FlattenObject(GameObject& object) {
    steps_.push_back({Step::kEnter, nullptr});
    auto add = [&](Step::Kind kind) {
        return [this, kind](Component& c) {
            if (c.enabled()) steps_.push_back({kind, &c});
        };
    };
    // The order matters: groups come first so that they fade the object's own graphics, masks last
    // so that they clip only its children.
    object.ForEachComponent<CanvasGroup>(add(Step::kGroup));
    object.ForEachComponent<Graphic>(add(Step::kGraphic));
    object.ForEachComponent<RectMask>(add(Step::kMask));
    for (Transform* child : object.transform().children()) {
        GameObject& c = child->gameObject();
        // A child with a canvas is left out along with its whole subtree.
        if (c.activeSelf() && !c.GetComponent<Canvas>()) FlattenObject(c);
    }
    steps_.push_back({Step::kLeave, nullptr});
}

void Canvas::Visit(const Visitor& visitor) {
    if (!isActiveAndEnabled()) return;
    // The initial flattenedAt_ is the largest uint64_t, which makes the first visit flatten.
    if (flattenedAt_ != HierarchyVersion::current()) Flatten();
    states_.assign(1, VisitState{});
    for (const Step& step : steps_) {
        // Fetched anew for each step, since a push or pop changes which state is on top.
        VisitState& state = states_.back();
        switch (step.kind) {
            case Step::kEnter: {
                VisitState inherited = state;  // copied first: the push may move the stack
                states_.push_back(inherited);
                break;
            }
            case Step::kLeave:
                states_.pop_back();
                break;
            case Step::kGroup: {
                auto& group = static_cast<CanvasGroup&>(*step.component);
                state.alpha *= group.alpha;
                state.blocksRaycasts = state.blocksRaycasts && group.blocksRaycasts;
                break;
            }
            case Step::kGraphic:
                visitor(static_cast<Graphic&>(*step.component), state);
                break;
            case Step::kMask: {
                Rect r = static_cast<RectMask&>(*step.component).ScreenClipRect();
                // The first mask sets the clip; a nested one can only shrink it.
                state.clip = state.clip ? Intersect(*state.clip, r) : r;
                break;
            }
        }
    }
}

void Canvas::DrawOverlay(RenderDevice& device) {
    UiMesh mesh;
    Visit([&](Graphic& graphic, const VisitState& state) {
        // Skipped before PopulateMesh, so invisible graphics cost no mesh.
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
    // Stable, so canvases with equal sortOrder keep the order of the overlay list.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return canvases;
}

}  // namespace engine
