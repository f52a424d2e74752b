/*
 * Walks the buttons under each HUD half, takes their screen corners and turns them into world
 * boxes through the main camera. Without a camera the list is empty, just as it is when there are
 * no buttons.
 */
#include "ui/hud_safe_area.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "ui/ui_controller.h"

namespace pinwood {

const std::vector<HudSafeArea::Shape> HudSafeArea::kShapes{
    {"9:16", {1080, 1920}}, {"9:19.5", {1080, 2340}}, {"9:21", {1080, 2520}}, {"3:4", {1536, 2048}}};

std::vector<HudSafeArea::Area> HudSafeArea::ButtonAreas(const UIController& ui) {
    std::vector<Area> areas;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return areas;
    for (const auto& half : ui.listHide) {
        if (!half) continue;
        for (engine::Button* button : half->GetComponentsInChildren<engine::Button>(true)) {
            engine::Transform& t = button->transform();
            // A folded settings button sits at scale 0: measure it as the open group shows it.
            engine::Vec3 scale = t.localScale();
            // The scale is changed only for the measurement and put back right after it, so the
            // layout is left as it was found.
            t.SetLocalScale({1, 1, 1});
            auto corners = engine::RectTransform::Of(button->gameObject()).GetScreenCorners();
            t.SetLocalScale(scale);
            // Both extremes start at the first corner and grow over the rest, so the corners may
            // come in any order. World x values from -2 to 1 give a box at x = -2 with width 3.
            engine::Vec2 lo = camera->ScreenToWorldPoint(corners[0]), hi = lo;
            for (engine::Vec2 c : corners) {
                engine::Vec2 w = camera->ScreenToWorldPoint(c);
                lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
                hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
            }
            areas.push_back({button->gameObject().name, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}});
        }
    }
    return areas;
}

}  // namespace pinwood
