/*
 * Steers a body along its way-points by setting its velocity in each fixed step. Start copies the
 * path and lets the walk begin after a delay; FixedUpdate then heads for `taget` and calls Arrive
 * on reaching it, which picks the next target, while a wall hit swaps the target midway. The steps
 * agree on one rule: `index` is the way-point last left and `taget` its neighbour in the walking
 * direction.
 */
#include "game/move_object.h"

#include "engine/log/debug_log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "game/game_controller.h"

namespace pinwood {

void MoveObject::Start() {
    Tagets = listPos;
    if (Tagets.size() < 2) {
        engine::Debug::LogWarning(gameObject().name + ": a path needs two way-points; it stays put");
        return;
    }
    taget = Tagets[1];
    index = 0;
    forward = true;
    isMove = false;
    Place(Tagets[0]);
    engine::Ref<MoveObject> self(*this);
    // The handle is looked up only when the delay ends, so a component gone by then is skipped.
    engine::Tween::DelayedCall(delayStart,
                               [self] {
                                   if (MoveObject* m = self.get()) m->isMove = true;
                               })
        .SetUnscaled()
        .SetLink(gameObject());
}

bool MoveObject::Playing() {
    const GameController* controller = GameController::Instance();
    return controller && controller->currentState == GameController::State::Playing;
}

void MoveObject::FixedUpdate() {
    if (!isMove || !Playing()) {
        // A kinematic body keeps its last velocity, so without this the object would drift on
        // while the level is not being played.
        SetVelocity({});
        return;
    }
    engine::Vec2 at = transform().position().xy();
    if (isFacing) {
        engine::Vec3 scale = transform().localScale();
        // A target to the right gives a negative x scale; taking abs first keeps the sign from
        // flipping on every step.
        transform().SetLocalScale(
            {taget.x - at.x > 0 ? -std::abs(scale.x) : std::abs(scale.x), scale.y, scale.z});
    }
    if ((taget - at).Length() < kReached) {
        Arrive();
        at = transform().position().xy();
        if (!isMove) {
            SetVelocity({});
            return;
        }
    }
    // Lands exactly on the way-point in the step that would pass it.
    engine::Vec2 to = taget - at;
    float distance = to.Length();
    float dt = engine::Time::fixedDeltaTime;
    // With 0.005 left, a step of 0.02 s and speed 1, the pace drops to 0.25, which covers exactly
    // 0.005.
    float pace = std::min(speed, distance / dt);
    SetVelocity(distance > 0 ? to * (pace / distance) : engine::Vec2{});
}

void MoveObject::Arrive() {
    int last = static_cast<int>(Tagets.size()) - 1;
    if (forward) {
        ++index;
        if (index >= last) {
            Place(Tagets[last]);
            index = last;
            taget = Tagets[last - 1];
            if (noRepeat) isMove = false;
            forward = false;
        } else {
            taget = Tagets[index + 1];
        }
        return;
    }
    --index;
    if (index <= 0) {
        Place(Tagets[0]);
        index = 0;
        taget = Tagets[1];
        // A wall can turn the walk back before the far end, so noRepeat ends it at the start of
        // the path too.
        if (noRepeat) isMove = false;
        forward = true;
    } else {
        taget = Tagets[index - 1];
    }
}

void MoveObject::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.collider || collision.collider->gameObject().tag != "Wall" || !Playing()) return;
    if (Tagets.size() < 2) return;
    // Back to the way-point it last left, which now counts as the one ahead.
    taget = Tagets[index];
    // Hit while heading from 1 to 2, index 1 becomes 2 and the target is 1, just as if way-point 2
    // had been reached.
    index += forward ? 1 : -1;
    forward = !forward;
}

void MoveObject::Place(engine::Vec2 at) {
    transform().SetPosition(at);
}

void MoveObject::SetVelocity(engine::Vec2 velocity) {
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) body->SetVelocity(velocity);
}

}  // namespace pinwood
