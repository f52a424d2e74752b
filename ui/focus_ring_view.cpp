/*
 * Frames the current focus target with eight thin images, a dark frame and a lighter one on top of
 * it. Build makes them once, hidden; LateUpdate then asks Focus for the target each frame, shows
 * or hides the frame, and lays the bars out afresh from the target's screen rectangle. The only
 * thing remembered between frames is the last rectangle traced.
 */
#include "ui/focus_ring_view.h"

#include "core/trace.h"
#include "core/ui_factory.h"
#include "engine/input/focus.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace pinwood {
namespace {

// In screen pixels: how far outside the target the ring lies, and its two strokes.
constexpr float kGap = 6, kDark = 9, kLight = 4;
constexpr int kAboveEverything = 1000;

void Place(engine::GameObject& bar, const engine::Rect& r) {
    auto* rect = bar.GetComponent<engine::RectTransform>();
    // With anchors and pivot at the lower left, the position is the bar's corner and sizeDelta its
    // full size.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->pivot = {0, 0};
    rect->sizeDelta = {r.width, r.height};
    rect->SetAnchoredPosition({r.x, r.y});
}

// The four sides of a frame of `stroke` around `r` (canvas space, y up).
std::array<engine::Rect, 4> Sides(const engine::Rect& r, float stroke) {
    // Top and bottom take in the corners and the side bars only fill the height between. No two
    // bars overlap, which would show as darker patches in the translucent dark frame.
    return {{{r.x - stroke, r.y + r.height, r.width + 2 * stroke, stroke},
             {r.x - stroke, r.y - stroke, r.width + 2 * stroke, stroke},
             {r.x - stroke, r.y, stroke, r.height},
             {r.x + r.width, r.y, stroke, r.height}}};
}

}  // namespace

void FocusRingView::TraceMove(std::optional<engine::Rect> ringed) {
    auto same = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    };
    // Silent while nothing changes, including at the start, when there is neither a target nor a
    // traced one. A ring that goes is traced as null.
    if (ringed.has_value() == traced_.has_value() && (!ringed || same(*ringed, *traced_))) return;
    traced_ = ringed;
    nlohmann::json screen = nullptr;
    if (ringed) screen = {ringed->x, ringed->y, ringed->width, ringed->height};
    Trace::Emit("focus", {{"screen", screen}});
}

FocusRingView& FocusRingView::Build() {
    auto& root = engine::GameObject::Create("FocusRing");
    root.AddComponent<engine::Canvas>().sortOrder = kAboveEverything;
    auto& view = root.AddComponent<FocusRingView>();
    auto& frame = UiFactory::Fill("FocusFrame", root);
    frame.SetActive(false);
    view.frame_ = frame;
    // The dark bars must be made first, so that the light ones are drawn over them; LateUpdate
    // relies on the same split at index 4.
    for (size_t i = 0; i < view.bars_.size(); ++i) {
        auto& bar = UiFactory::Rect("FocusBar", frame, {});
        auto& image = bar.AddComponent<engine::Image>();
        image.color = i < 4 ? engine::Color::Hex(0x2b1a0e, 0.85f) : engine::Color::Hex(0xfff6dc);
        image.raycastTarget = false;
        view.bars_[i] = bar;
    }
    return view;
}

void FocusRingView::LateUpdate() {
    auto target = engine::Focus::current();
    if (frame_->activeSelf() != target.has_value()) frame_->SetActive(target.has_value());
    TraceMove(target ? std::optional(target->screen) : std::nullopt);
    if (!target) return;
    // Screen pixels (y down) to this canvas's units (one per pixel, y up).
    float screenHeight = engine::Camera::screenSize().y;
    const engine::Rect& s = target->screen;
    // On a screen 960 high, a target at y 100 with height 40 gives a ring from y 814, 52 high.
    engine::Rect ring{s.x - kGap, screenHeight - s.y - s.height - kGap, s.width + 2 * kGap,
                      s.height + 2 * kGap};
    auto dark = Sides(ring, kDark);
    // Growing the ring by (9 - 4) / 2 = 2.5 on each side centres the light stroke in the dark one,
    // leaving 2.5 pixels of dark along both its edges.
    auto light = Sides({ring.x - (kDark - kLight) / 2, ring.y - (kDark - kLight) / 2,
                        ring.width + (kDark - kLight), ring.height + (kDark - kLight)},
                       kLight);
    for (size_t i = 0; i < 4; ++i) {
        Place(*bars_[i], dark[i]);
        Place(*bars_[i + 4], light[i]);
    }
}

}  // namespace pinwood
