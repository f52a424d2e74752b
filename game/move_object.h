#pragma once
// Walks its object back and forth along way-points (P1 -> P2 -> P3 -> P2 -> P1 ...) while the level is
// played, optionally stopping for good at the far end. The object's kinematic body is moved by its velocity,
// so its contacts push planks; touching a piece tagged "Wall" sends it back the way it came.

#include <vector>

#include "engine/math/vec.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/component.h"

namespace pinwood {

class MoveObject : public engine::Component {
  public:
    /// The way-points in path order, at least two; read once, at Start.
    std::vector<engine::Vec2> listPos;
    /// Mirror the object to face its direction of travel.
    bool isFacing = false;
    /// Stop for good at the far end of the path.
    bool noRepeat = false;
    /// Seconds of real time before the first movement.
    float delayStart = 0.2f;
    /// World units per second.
    float speed = 1;

    int index = 0;
    bool forward = true;
    bool isMove = false;
    engine::Vec2 taget;
    std::vector<engine::Vec2> Tagets;

    static constexpr float kReached = 0.0001f;

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void StopMove() { isMove = false; }

  private:
    static bool Playing();
    void Place(engine::Vec2 at);
    void Arrive();
    void SetVelocity(engine::Vec2 velocity);
};

}  // namespace pinwood
