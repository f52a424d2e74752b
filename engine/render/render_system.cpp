/*
 * Collects the active world renderers and overlays on each Render, sorts each group and hands the
 * device to them between BeginFrame and EndFrame. Without an active main camera the world pass is
 * skipped and the screen is cleared to black, yet overlays still draw. Both lists are refilled on
 * each use, so their pointers matter only within one call.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_overlay.h"
#include "engine/scene/game_object.h"

namespace engine {

RenderSystem& RenderSystem::Instance() {
    static RenderSystem system;
    return system;
}

void RenderSystem::Render() {
    // Reset before the early return, so a skipped frame reports zero.
    renderersDrawn_ = 0;
    if (!device_ || !device_->watched()) return;
    Camera* camera = Camera::main();
    if (camera && !camera->isActiveAndEnabled()) camera = nullptr;
    device_->BeginFrame(camera ? camera->backgroundColor : Color::Black());

    if (camera) {
        // The list keeps creation order; the stable sort keeps it among equals.
        keyed_.clear();
        Renderer::All().ForEachActive([&](Component& c) {
            auto& r = static_cast<Renderer&>(c);
            keyed_.emplace_back(r.transform().position().z, &r);
        });
        std::stable_sort(keyed_.begin(), keyed_.end(), [](const auto& a, const auto& b) {
            // Depth outranks sorting order: z 5 with order 9 draws before z 2 with order 0.
            if (a.first != b.first) return a.first > b.first;
            return a.second->sortingOrder < b.second->sortingOrder;
        });
        RenderContext context{*device_, *camera};
        for (auto& [z, renderer] : keyed_)
            renderer->Draw(context);
        renderersDrawn_ = static_cast<int>(keyed_.size());
    }

    overlays_.clear();
    ScreenOverlay::All().ForEachActive(
        [&](Component& c) { overlays_.push_back(&static_cast<ScreenOverlay&>(c)); });
    std::stable_sort(overlays_.begin(), overlays_.end(), [](const ScreenOverlay* a, const ScreenOverlay* b) {
        return a->sortOrder < b->sortOrder;
    });
    for (ScreenOverlay* overlay : overlays_)
        overlay->DrawOverlay(*device_);

    device_->EndFrame();
}

}  // namespace engine
