/*
 * Finds level slots that the HUD's buttons would cover. Measure builds the real screen layout in a
 * temporary runtime and records the button rectangles at each screen shape; Check then needs only
 * those rectangles and the level data, so one measurement serves many levels.
 */
#include "tools/levelcheck/hud_areas.h"

#include <algorithm>
#include <memory>

#include "engine/app/runtime.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/store/prefs.h"
#include "game/game_controller.h"
#include "ui/screen_layout.h"
#include "ui/ui_controller.h"

namespace pinwood {

namespace {

// Half the slot picture's size in board units: a slot's ring, and the head of a screw seated in it.
constexpr float kSlotRadius = 0.3f;

// Clamping the centre into the box gives the box's nearest point. For a box spanning x 1 to 3, a
// centre level with it at x 3.2 is 0.2 away and touches with radius 0.3. Mere contact at the exact
// radius does not count.
bool Touches(const engine::Rect& box, engine::Vec2 centre, float radius) {
    engine::Vec2 nearest{std::clamp(centre.x, box.x, box.x + box.width),
                         std::clamp(centre.y, box.y, box.y + box.height)};
    return (nearest - centre).Length() < radius;
}

}  // namespace

std::vector<ShapeAreas> HudAreas::Measure() {
    engine::Prefs::OpenInMemory();
    auto runtime = std::make_unique<engine::Runtime>();
    auto& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.transform().SetLocalPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = 5;
    engine::GameObject::Create("GameController").AddComponent<GameController>();
    ScreenLayout::Build(camera);
    std::vector<ShapeAreas> shapes;
    for (const HudSafeArea::Shape& shape : HudSafeArea::kShapes) {
        engine::Camera::SetScreenSize(shape.pixels);
        runtime->Frames(2);  // the framing and the scaler follow the new shape
        if (UIController* ui = UIController::Instance())
            shapes.push_back({shape.name, HudSafeArea::ButtonAreas(*ui)});
    }
    engine::Camera::SetScreenSize(HudSafeArea::kShapes.front().pixels);
    return shapes;
}

std::string HudAreas::Check(const LevelData& level, const std::vector<ShapeAreas>& shapes) {
    for (const ShapeAreas& shape : shapes) {
        for (const HudSafeArea::Area& area : shape.areas) {
            for (size_t i = 0; i < level.slots.size(); ++i) {
                // Slot positions are stored unscaled: at scale 0.5 a slot at (2, 4) is tested at
                // (1, 2) with radius 0.15.
                if (Touches(area.world, level.slots[i].position * level.scale, kSlotRadius * level.scale))
                    return "slot " + std::to_string(i) + " lies under " + area.button + " at " + shape.shape;
            }
        }
    }
    return {};
}

}  // namespace pinwood
