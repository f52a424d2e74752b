/*
 * Owns a Box2D body while the component is enabled and carries its settings across times when
 * there is none. Setters store the value and also pass it to a live body; CreateBody reads the
 * stored values back. Creation and destruction go through RunUnlocked, because Box2D forbids them
 * during a step. PushPose carries transform changes to the body and PullPose carries the simulated
 * pose back, with synced_ holding the pose both sides last agreed on.
 */
#include "engine/physics/rigidbody2d.h"

#include "engine/log/debug_log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (body_) DestroyBody();
}

void Rigidbody2D::OnEnable() {
    live_ = true;
    PhysicsWorld::Instance().RunUnlocked([self = Ref<Rigidbody2D>(this)] {
        // The call may run late, so the state is checked again. If the component is enabled and
        // disabled within one step, this finds live_ false and the queued disable finds no body,
        // so neither acts.
        if (self && self->live_ && !self->body_) self->CreateBody();
    });
}

void Rigidbody2D::OnDisable() {
    live_ = false;
    PhysicsWorld::Instance().RunUnlocked([self = Ref<Rigidbody2D>(this)] {
        if (self && !self->live_ && self->body_) self->DestroyBody();
    });
}

void Rigidbody2D::CreateBody() {
    PhysicsWorld& world = PhysicsWorld::Instance();
    if (!synced_.Take(transform()))
        Debug::LogWarning("body on '" + gameObject().name + "': pose is not finite; placed at the origin");
    b2BodyDef def;
    def.type = ToBox2D(type_);
    def.position = {synced_.position.x, synced_.position.y};
    def.angle = synced_.rotation * kDeg2Rad;
    // DestroyBody saves both velocities, so a body disabled and enabled again carries on at its
    // old speed.
    def.linearVelocity = {velocity_.x, velocity_.y};
    def.angularVelocity = angularVelocity_;
    def.linearDamping = linearDamping_;
    def.angularDamping = angularDamping_;
    def.gravityScale = gravityScale_;
    def.enabled = simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world.world().CreateBody(&def);
    world.AddBody(*this);
    // Both refreshes need body_ set: colliders build their fixtures on it, and hinges waiting for
    // this body can now be joined.
    RefreshColliders();
    world.RefreshJoints();
}

void Rigidbody2D::DestroyBody() {
    PhysicsWorld& world = PhysicsWorld::Instance();
    // Box2D takes the fixtures and joints with the body; tell their owners first.
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        if (auto* collider = reinterpret_cast<Collider2D*>(f->GetUserData().pointer))
            collider->ForgetFixtures();
    }
    for (b2JointEdge* edge = body_->GetJointList(); edge; edge = edge->next) {
        if (auto* joint = reinterpret_cast<HingeJoint2D*>(edge->joint->GetUserData().pointer))
            joint->ForgetJoint();
    }
    // Read while the body still exists, for the next CreateBody. The angular value stays in
    // radians, as the field holds it.
    velocity_ = velocity();
    angularVelocity_ = body_->GetAngularVelocity();
    world.world().DestroyBody(body_);
    // Must be null before RefreshColliders below, which takes a null body_ as the sign to refresh
    // every collider.
    body_ = nullptr;
    world.RemoveBody(*this);
    // Colliders below that outlive this body (the component alone is going) stand on their own now.
    if (!gameObject().isDestroying()) RefreshColliders();
}

void Rigidbody2D::RefreshColliders() {
    for (Collider2D* collider : gameObject().GetComponentsInChildren<Collider2D>()) {
        // With a body, colliders that belong to another body nested below are left alone. Without
        // one, all of them refresh, whatever body they report.
        if (collider->attachedRigidbody() == this || !body_) collider->Refresh();
    }
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    type_ = type;
    if (body_) body_->SetType(ToBox2D(type));
    if (type == RigidbodyType2D::Static) {
        // Clears the stored speeds too, so a body created later does not start with them.
        velocity_ = {};
        angularVelocity_ = 0;
    }
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    if (body_) body_->SetEnabled(simulated);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

Vec2 Rigidbody2D::velocity() const {
    // The stored value is current only while there is no body; simulation changes the body's
    // velocity without touching the field.
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::angularVelocity() const {
    // Both sources are in radians per second, so one conversion serves: pi gives 180 degrees.
    return (body_ ? body_->GetAngularVelocity() : angularVelocity_) * kRad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond * kDeg2Rad;
    if (body_) body_->SetAngularVelocity(angularVelocity_);
}

void Rigidbody2D::SetLinearDamping(float damping) {
    linearDamping_ = damping;
    if (body_) body_->SetLinearDamping(damping);
}

void Rigidbody2D::SetAngularDamping(float damping) {
    angularDamping_ = damping;
    if (body_) body_->SetAngularDamping(damping);
}

float Rigidbody2D::mass() const {
    return body_ ? body_->GetMass() : 0.0f;
}

float Rigidbody2D::inertia() const {
    if (!body_) return 0;
    // Box2D reports inertia about the body origin; shift it to the centre of mass.
    b2Vec2 c = body_->GetLocalCenter();
    // Parallel axis theorem: with mass 2 and a centre at (3, 4), the dot product is 25 and 50 is
    // taken off.
    return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    if (!body_) return transform().position().xy();
    b2Vec2 c = body_->GetWorldCenter();
    return {c.x, c.y};
}

void Rigidbody2D::AddForce(Vec2 force) {
    // True wakes a sleeping body, which would otherwise ignore the force. Without a body the force
    // is dropped, not kept for later.
    if (body_) body_->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddTorque(float torque) {
    if (body_) body_->ApplyTorque(torque, true);
}

bool Rigidbody2D::isAwake() const {
    return body_ && body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::PushPose() {
    // Needs a body. Leaving early when the pose has not changed lets a resting body stay asleep.
    if (!synced_.Update(transform())) return;
    body_->SetTransform({synced_.position.x, synced_.position.y}, synced_.rotation * kDeg2Rad);
    // SetTransform does not wake the body, so without this a sleeping one would hang where it was
    // moved to.
    body_->SetAwake(true);
}

void Rigidbody2D::PullPose() {
    b2Vec2 p = body_->GetPosition();
    Transform& t = transform();
    // The body's angle is in radians and the transform takes degrees, the reverse of PushPose.
    t.SetPositionAndRotation({p.x, p.y}, body_->GetAngle() * kRad2Deg);
    // Read back what the transform holds, so a parent's rounding does not look like a move next step.
    synced_.position = t.position().xy();
    synced_.rotation = t.rotation();
    synced_.stamp = t.poseStamp();
}

}  // namespace engine
