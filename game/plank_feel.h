#pragma once
// How a plank swings on its pins, the one source of it: the level loader applies it to every plank body and
// joint, and every level's solution and trap was found with it. A 3 x 0.45 plank released level on one pin
// swings about 45 degrees past straight down and rests after about 4 s (docs/physics.md).

namespace engine {
class Rigidbody2D;
class HingeJoint2D;
}  // namespace engine

namespace pinwood {

struct PlankFeel {
    static constexpr float angularDamping = 1.5f;
    /// Falling planks fall freely.
    static constexpr float linearDamping = 0.0f;
    /// Pin friction as a share of the torque the plank's weight would put on a pin at the plank's reach:
    /// the same feel for short and long planks, whichever of its holes holds it. Low enough that a plank
    /// left standing within a few degrees of upright still topples.
    static constexpr float pinFrictionShare = 0.08f;

    /// Damping on the plank's body.
    static void ApplyTo(engine::Rigidbody2D& plank);
    /// A motor at speed 0 whose torque is the pin friction of a plank whose farthest corner lies `reach`
    /// from its centre (needs the body's mass, so call it once the plank's colliders are in place).
    static void ApplyTo(engine::HingeJoint2D& joint, float reach);
};

}  // namespace pinwood
