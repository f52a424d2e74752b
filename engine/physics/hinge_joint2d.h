#pragma once
// A hinge between the Rigidbody2D of its object (or nearest parent) and a connected body, or the world when
// there is none. The Box2D joint exists while the component is active and enabled and both bodies exist;
// enabling, disabling or reconnecting creates or destroys it at once (queued while a step runs). It is
// anchored where `anchor` lies in the world at that moment, so a pinned body hangs where it is.

#include <box2d/box2d.h>

#include "engine/math/vec.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/component.h"

namespace engine {

struct JointMotor2D {
    float motorSpeed = 0;      ///< degrees per second
    float maxMotorTorque = 0;  ///< N m; a motor at speed 0 with a small torque acts as joint friction
};

class HingeJoint2D : public Component {
  public:
    ~HingeJoint2D() override;

    /// None means the world. A body that was set and has since been destroyed pins nothing (not the world).
    Rigidbody2D* connectedBody() const { return connected_.get(); }
    void SetConnectedBody(Rigidbody2D* body);
    /// In the local space of this component's object.
    Vec2 anchor() const { return anchor_; }
    void SetAnchor(Vec2 local);
    /// The anchor's world point now.
    Vec2 worldAnchor() const;

    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    JointMotor2D motor() const { return motor_; }
    void SetMotor(JointMotor2D motor);

    Rigidbody2D* attachedRigidbody() const;
    /// Internal: the Box2D joint, null while not pinned.
    b2RevoluteJoint* joint() const { return joint_; }
    /// True while the Box2D joint exists.
    bool isPinned() const { return joint_ != nullptr; }

    /// Internal: creates or destroys the Box2D joint to match the settings and the bodies that exist.
    void Refresh();
    /// Internal: a body at either end is being destroyed, and the joint with it.
    void ForgetJoint();

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Rebuild();
    void CreateJoint(b2Body& a, b2Body& b);
    void DestroyJoint();
    void ApplyMotor();

    b2RevoluteJoint* joint_ = nullptr;
    bool live_ = false;  // between OnEnable and OnDisable
    Ref<Rigidbody2D> connected_;
    bool hasConnected_ = false;
    b2Body* builtA_ = nullptr;
    b2Body* builtB_ = nullptr;
    Vec2 anchor_;
    bool useMotor_ = false;
    JointMotor2D motor_;
};

}  // namespace engine
