#pragma once
// Behaviour attached to a GameObject. Override only the lifecycle calls you need; the scene calls them in the
// frame order documented in engine/app/runtime.h.

#include <concepts>
#include <cstdint>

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
    Transform& transform() const { return *transform_; }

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

    /// Internal: the per-frame passes a component class overrides, worked out at AddComponent.
    enum Pass : uint8_t { kUpdatePass = 1, kFixedUpdatePass = 2, kLateUpdatePass = 4 };
    template <class T>
    static constexpr uint8_t PassesOf();

  protected:
    Component() = default;
    /// For a component whose Update has nothing to do for a while: false leaves the Update pass, true
    /// brings it back to its creation-order place (this frame, if the pass has not reached it yet).
    void SetUpdating(bool updating);

  private:
    friend class GameObject;
    friend class Scene;
    void DeliverEnable();
    void DeliverDisable();

    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, kept here so the hot paths reach it inline
    uint8_t passes_ = kUpdatePass | kFixedUpdatePass | kLateUpdatePass;
    uint8_t listed_ = 0;   // bit per scene pass the component is in
    uint8_t leaving_ = 0;  // bit per scene pass it leaves when the walk under way ends
    uint64_t order_ = 0;   // creation order, the order of every pass
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;
    bool destroying_ = false;
    bool swept_ = false;  // OnDisable/OnDestroy delivered; freed in the same sweep round
};

// A class that declares none of a call inherits Component's empty one, and `&T::Update` still names it.
// Anything else (an override at any level, or one we may not name) counts as overriding, so a pass is
// never skipped for a component that has something to do in it.
template <class T>
concept InheritsUpdate = std::same_as<decltype(&T::Update), void (Component::*)()>;
template <class T>
concept InheritsFixedUpdate = std::same_as<decltype(&T::FixedUpdate), void (Component::*)()>;
template <class T>
concept InheritsLateUpdate = std::same_as<decltype(&T::LateUpdate), void (Component::*)()>;

template <class T>
constexpr uint8_t Component::PassesOf() {
    return (InheritsUpdate<T> ? 0 : kUpdatePass) | (InheritsFixedUpdate<T> ? 0 : kFixedUpdatePass) |
           (InheritsLateUpdate<T> ? 0 : kLateUpdatePass);
}

}  // namespace engine
