#pragma once
// A 2D rigid body for its object: dynamic (gravity and contacts move it), kinematic (moved only by its
// transform or its velocity) or static. Its mass and inertia come from the colliders on its object and
// children. The Box2D body lives while the component is active and enabled; settings made before that are
// kept and applied when it is created.

#include <box2d/box2d.h>

#include "engine/math/vec.h"
#include "engine/physics/synced_pose.h"
#include "engine/scene/component.h"

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
  public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    /// Keeps the velocity unless the new type is static: code restoring a recorded pose zeroes it itself.
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

    /// False takes the body out of the world's step: it keeps its pose and joints but moves, touches and is
    /// found by no query until it is simulated again.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    /// World units per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Degrees per second, counter-clockwise (the unit of Transform rotation).
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    float linearDamping() const { return linearDamping_; }
    void SetLinearDamping(float damping);
    float angularDamping() const { return angularDamping_; }
    void SetAngularDamping(float damping);

    /// From the colliders' areas at density 1 (0 while there is no body or no dynamic shape).
    float mass() const;
    /// Rotational inertia about the centre of mass.
    float inertia() const;
    /// World centre of mass (the object's position while there is no body).
    Vec2 worldCenterOfMass() const;
    void AddForce(Vec2 force);
    void AddTorque(float torque);
    bool isAwake() const;
    void WakeUp();

    /// Internal: the Box2D body, null while the component is not active and enabled.
    b2Body* body() const { return body_; }
    /// Internal: pushes the transform to the body when it moved since the last sync. The tests are inline:
    /// every body is asked every step, and most have nothing to do.
    void SyncToBody() {
        if (body_ && synced_.MayHaveMoved(transform())) PushPose();
    }
    /// Internal: writes a moving (dynamic or kinematic) body's pose back to the transform after a step.
    void SyncFromBody() {
        if (body_ && body_->GetType() != b2_staticBody && body_->IsAwake()) PullPose();
    }

    void OnEnable() override;
    void OnDisable() override;

  private:
    void PushPose();
    void PullPose();
    void CreateBody();
    void DestroyBody();
    void RefreshColliders();

    b2Body* body_ = nullptr;
    bool live_ = false;  // between OnEnable and OnDisable
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    float gravityScale_ = 1, linearDamping_ = 0, angularDamping_ = 0.05f;
    Vec2 velocity_;
    float angularVelocity_ = 0;  // rad/s, kept while there is no body
    SyncedPose synced_;
};

}  // namespace engine
