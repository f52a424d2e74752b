/*
 * Turns the tappable pieces of the current level into screen rectangles for the focus ring. The
 * list is built from the live board on each call, so moved screws and newly freed slots need no
 * notification. Without a game or a level it adds nothing.
 */
#include "game/board_focus.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/input/ui_pointer_handler.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "game/game_controller.h"
#include "game/level.h"
#include "game/node.h"
#include "game/screw.h"

namespace pinwood {
namespace {

// The ring's half size in world units where the piece has no circle to tap.
constexpr float kHalfSize = 0.35f;

void Offer(const engine::Component& piece, std::vector<engine::FocusTarget>& out) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !piece.gameObject().activeInHierarchy()) return;
    engine::Vec2 centre = piece.transform().position().xy();
    engine::Vec2 at = camera->WorldToScreenPoint(centre);
    // Only the centre is tested, since that is where the press lands.
    if (engine::UiPointerHandler* ui = engine::Input::uiHandler(); ui && ui->IsPointerOverUi(at)) return;
    float half = kHalfSize;
    if (auto* circle = piece.gameObject().GetComponent<engine::CircleCollider2D>()) {
        engine::Vec2 scale = piece.transform().lossyScale();
        // The larger axis is used, and absolute values because a mirrored piece has a negative
        // scale: radius 0.5 at scale (1, -2) gives 1.
        half = circle->radius() * std::max(std::abs(scale.x), std::abs(scale.y));
    }
    // Projecting a second point `half` to the right turns world size into pixels at the current
    // zoom. Centre 400 and edge 436 give a box 72 wide starting at 364.
    float pixels = std::abs(camera->WorldToScreenPoint(centre + engine::Vec2{half, 0}).x - at.x);
    out.push_back({{at.x - pixels, at.y - pixels, 2 * pixels, 2 * pixels}, &piece});
}

}  // namespace

void BoardFocus::CollectTargets(std::vector<engine::FocusTarget>& out) {
    GameController* game = GameController::Instance();
    Level* level = game ? game->currentLevel.get() : nullptr;
    if (!level) return;
    for (const auto& screw : level->Screws)
        if (screw) Offer(*screw, out);
    // A slot holding a screw is skipped, as the screw is already offered above.
    for (const auto& node : level->Nodes)
        if (node && !node->screw) Offer(*node, out);
}

}  // namespace pinwood
