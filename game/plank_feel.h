#pragma once
// How a plank swings on its pins: measured so a plank released level on one pin swings past straight down
// (about 30 degrees) a few times and rests within about 3 s (docs/physics.md). The level loader applies it
// to every plank body and joint.

namespace engine {
class Rigidbody2D;
class HingeJoint2D;
}  // namespace engine

namespace pinwood {

struct PlankFeel {
    static constexpr float angularDamping = 2.0f;
    /// Falling planks fall freely.
    static constexpr float linearDamping = 0.0f;
    /// Pin friction as a share of the torque gravity puts on the pin with the plank held level: the same
    /// feel for short and long planks.
    static constexpr float pinFrictionShare = 0.19f;

    /// Damping on the plank's body.
    static void ApplyTo(engine::Rigidbody2D& plank);
    /// A motor at speed 0 whose torque is the pin friction of this joint's hole (needs the body's mass, so
    /// call it once the plank's colliders are in place).
    static void ApplyTo(engine::HingeJoint2D& joint);
};

}  // namespace pinwood
