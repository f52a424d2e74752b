#pragma once
// Behaviour attached to a GameObject. Override only the lifecycle calls you need; the scene calls them in the
// frame order documented in engine/app/runtime.h.

#include "engine/scene/object.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public Object {
  public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    /// Enabling or disabling delivers OnEnable/OnDisable when the object is active in the hierarchy.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    /// True from Destroy (of it or its object) until the end-of-frame sweep.
    bool isDestroying() const;

    /// Once, when the object is first active in the hierarchy (at AddComponent if it already is).
    virtual void Awake() {}
    virtual void OnEnable() {}
    /// Once, before the component's first FixedUpdate or Update.
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    /// At the end of the frame in which the component or its object was destroyed (only if Awake ran).
    virtual void OnDestroy() {}
    /// A touch went down on a collider of this object (see engine/input).
    virtual void OnPointerDown() {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}

  protected:
    Component() = default;

  private:
    friend class GameObject;
    friend class Scene;
    void DeliverEnable();
    void DeliverDisable();

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;
    bool destroying_ = false;
};

}  // namespace engine
