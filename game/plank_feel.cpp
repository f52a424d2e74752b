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

void PlankFeel::ApplyTo(engine::HingeJoint2D& joint) {
    engine::Rigidbody2D* plank = joint.attachedRigidbody();
    if (!plank) return;
    float lever = engine::Vec2::Distance(plank->worldCenterOfMass(), joint.worldAnchor());
    float gravity = std::abs(engine::PhysicsWorld::Instance().gravity().y);
    joint.SetUseMotor(true);
    joint.SetMotor({0, pinFrictionShare * plank->mass() * gravity * lever});
}

}  // namespace pinwood
