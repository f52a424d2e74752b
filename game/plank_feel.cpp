/*
 * Writes the shared damping to a plank's body and turns a hinge's motor into a brake scaled by
 * that plank's weight.
 */
#include "game/plank_feel.h"

#include <cmath>

#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace pinwood {

void PlankFeel::ApplyTo(engine::Rigidbody2D& plank) {
    plank.SetAngularDamping(angularDamping);
    plank.SetLinearDamping(linearDamping);
}

void PlankFeel::ApplyTo(engine::HingeJoint2D& joint, float reach) {
    engine::Rigidbody2D* plank = joint.attachedRigidbody();
    if (!plank) return;
    float gravity = std::abs(engine::PhysicsWorld::Instance().gravity().y);
    joint.SetUseMotor(true);
    // Mass 2, gravity 9.81 and reach 1.5 give 0.08 * 2 * 9.81 * 1.5, about 2.35.
    joint.SetMotor({0, pinFrictionShare * plank->mass() * gravity * reach});
}

}  // namespace pinwood
