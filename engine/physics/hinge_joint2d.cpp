/*
 * Keeps a Box2D revolute joint in step with the component. Refresh works out which two bodies
 * should be joined, compares them with the pair last built, and replaces the joint when they
 * differ. A new connected body or anchor goes through Rebuild, which drops the joint first, while
 * motor settings are pushed straight into a live joint. PhysicsWorld lists the enabled hinges so
 * it can refresh them when a body appears.
 */
#include "engine/physics/hinge_joint2d.h"

#include "engine/log/debug_log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"

namespace engine {

HingeJoint2D::~HingeJoint2D() {
    DestroyJoint();
    PhysicsWorld::Instance().RemoveJoint(*this);
}

void HingeJoint2D::OnEnable() {
    live_ = true;
    PhysicsWorld::Instance().AddJoint(*this);
    Refresh();
}

void HingeJoint2D::OnDisable() {
    // Cleared before Refresh, which then finds no ends to join and destroys the joint.
    live_ = false;
    PhysicsWorld::Instance().RemoveJoint(*this);
    Refresh();
}

Rigidbody2D* HingeJoint2D::attachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody2D>();
}

void HingeJoint2D::SetConnectedBody(Rigidbody2D* body) {
    // Null is never skipped: it rebuilds even a hinge already on the world, anchoring it afresh.
    if (hasConnected_ && connected_.get() == body && body) return;
    connected_ = body;
    hasConnected_ = body != nullptr;
    Rebuild();
}

void HingeJoint2D::SetAnchor(Vec2 local) {
    anchor_ = local;
    Rebuild();
}

Vec2 HingeJoint2D::worldAnchor() const {
    return transform().TransformPoint(anchor_);
}

void HingeJoint2D::SetUseMotor(bool use) {
    useMotor_ = use;
    ApplyMotor();
}

void HingeJoint2D::SetMotor(JointMotor2D motor) {
    motor_ = motor;
    ApplyMotor();
}

void HingeJoint2D::ApplyMotor() {
    if (!joint_) return;
    joint_->EnableMotor(useMotor_);
    // Box2D works in radians: 90 degrees per second becomes about 1.571.
    joint_->SetMotorSpeed(motor_.motorSpeed * kDeg2Rad);
    joint_->SetMaxMotorTorque(motor_.maxMotorTorque);
}

void HingeJoint2D::ForgetJoint() {
    joint_ = nullptr;
    builtA_ = builtB_ = nullptr;
}

void HingeJoint2D::Rebuild() {
    PhysicsWorld::Instance().RunUnlocked([self = Ref<HingeJoint2D>(this)] {
        if (!self) return;
        // Refresh alone would keep the joint with its old anchor, since the two bodies have not
        // changed.
        self->DestroyJoint();
        self->Refresh();
    });
}

void HingeJoint2D::Refresh() {
    PhysicsWorld& world = PhysicsWorld::Instance();
    if (world.isLocked()) {
        world.RunUnlocked([self = Ref<HingeJoint2D>(this)] {
            if (self) self->Refresh();
        });
        return;
    }
    b2Body* a = nullptr;
    b2Body* b = nullptr;
    if (live_ && !gameObject().isDestroying()) {
        if (Rigidbody2D* own = attachedRigidbody()) a = own->body();
        // A connected body that has been destroyed pins nothing rather than pinning to the world.
        b = hasConnected_ ? (connected_ ? connected_->body() : nullptr) : &world.ground();
    }
    // RefreshJoints calls this for every hinge, so an unchanged pair must keep its joint and
    // original anchor.
    if (joint_ && a == builtA_ && b == builtB_) return;
    DestroyJoint();
    if (a && b && a != b) CreateJoint(*a, *b);
}

void HingeJoint2D::CreateJoint(b2Body& a, b2Body& b) {
    // Anchor at the anchor's current world point: bring both bodies to their transforms first.
    if (Rigidbody2D* own = attachedRigidbody()) own->SyncToBody();
    if (Rigidbody2D* other = connected_.get()) other->SyncToBody();
    Vec2 p = worldAnchor();
    b2RevoluteJointDef def;
    def.Initialize(&a, &b, {p.x, p.y});
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed * kDeg2Rad;
    def.maxMotorTorque = motor_.maxMotorTorque;
    // Lets Rigidbody2D::DestroyBody find this hinge and have it drop joint_ before Box2D frees the
    // joint.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    joint_ = static_cast<b2RevoluteJoint*>(PhysicsWorld::Instance().world().CreateJoint(&def));
    builtA_ = &a;
    builtB_ = &b;
    a.SetAwake(true);
}

void HingeJoint2D::DestroyJoint() {
    if (!joint_) return;
    PhysicsWorld::Instance().world().DestroyJoint(joint_);
    ForgetJoint();
}

}  // namespace engine
