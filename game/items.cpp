/*
 * Moves a collectible between two heights and reports the touch that collects it. Awake sets the
 * band around the placed position, and FixedUpdate walks it until isActivated is cleared or isTele
 * is set. Clearing isActivated on collection does three jobs at once: it ends the motion, ignores
 * later touches and keeps Deactivate from fading the item.
 */
#include "game/items.h"

#include "core/trace.h"
#include "core/utils.h"
#include "engine/physics/collider2d.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/game_controller.h"
#include "game/level.h"
#include "game/wood.h"

namespace pinwood {
namespace {

// The plank of `collider` in its level's list, -1 when it is none of them.
int PlankIndex(engine::Collider2D& collider) {
    Wood* wood = collider.gameObject().GetComponent<Wood>();
    Level* level = wood ? wood->Board() : nullptr;
    if (!level) return -1;
    // A linear search by address; an object without a Wood, or one with no board, has already
    // given -1.
    for (size_t i = 0; i < level->Woods.size(); ++i)
        if (level->Woods[i].get() == wood) return static_cast<int>(i);
    return -1;
}

}  // namespace

void Items::Awake() {
    isActivated = true;
    speed = kSpeed;
    isTele = false;
    isUp = true;
    engine::Vec2 at = transform().position().xy();
    up = at + engine::Vec2(0, kBob);
    down = at - engine::Vec2(0, kBob);
}

void Items::FixedUpdate() {
    if (!isActivated || isTele) return;
    // The direction is chosen before the flag flips, so each turn overshoots by one step.
    float y = transform().position().y;
    // At a physics step of 0.02 s this is 0.3 * 0.02 = 0.006 units, so the 0.04 band takes about
    // seven steps each way.
    float step = speed * engine::Time::fixedDeltaTime;
    if (isUp) {
        if (y >= up.y) isUp = false;
        transform().SetPosition(transform().position() + engine::Vec3(0, step, 0));
    } else {
        if (y <= down.y) isUp = true;
        transform().SetPosition(transform().position() - engine::Vec3(0, step, 0));
    }
}

void Items::OnTriggerEnter2D(engine::Collider2D& other) {
    GameController* controller = GameController::Instance();
    if (!controller || controller->currentState != GameController::State::Playing) return;
    if (!isActivated || other.gameObject().tag != "Player") return;
    isActivated = false;
    if (auto* p = particle.get()) p->Play();
    Trace::Emit("item", {{"plank", PlankIndex(other)}});
}

void Items::Deactivate() {
    if (isActivated) Utils::FadeHide(gameObject(), 0.1f);
}

void Items::Tele(engine::Vec2 pos) {
    isTele = true;
    up = pos + engine::Vec2(0, kBob);
    down = pos - engine::Vec2(0, kBob);
}

}  // namespace pinwood
