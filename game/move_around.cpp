#include "game/move_around.h"

namespace pinwood {

void MoveAround::Start() {
    spinning_ = true;
    Spin(360.0f / kTurnSeconds);
}

void MoveAround::FixedUpdate() {
    if (!spinning_ || !trap.id()) return;
    if (const engine::GameObject* t = trap.get(); t && t->activeSelf()) return;
    // A spin once stopped is not taken up again when the linked object comes back.
    spinning_ = false;
    Spin(0);
}

void MoveAround::Spin(float degreesPerSecond) {
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>())
        body->SetAngularVelocity(degreesPerSecond);
}

}  // namespace pinwood
