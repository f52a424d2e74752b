/*
 * Carries a change of activity through an object and its subtree. SetActive refreshes the cached
 * flags of the whole subtree before delivering callbacks, so a callback never reads flags left
 * over from before the change. Creation, destruction and lookup by name go to the Scene, which
 * owns the objects.
 */
#include "engine/scene/game_object.h"

#include "engine/scene/hierarchy_version.h"
#include "engine/scene/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name_)
    : name(std::move(name_)), scene_(scene), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return Scene::Current().CreateObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject* object) {
    if (object) object->scene_.Destroy(*object);
}

void GameObject::Destroy(Component* component) {
    if (component) component->gameObject().scene_.Destroy(*component);
}

GameObject* GameObject::Find(std::string_view name) {
    return Scene::Current().Find(name);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    HierarchyVersion::Bump();
    OnHierarchyActiveMaybeChanged(wasActive);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActive) {
    RefreshActiveInHierarchy();
    // Under an inactive parent the flag stays false whatever activeSelf_ says, so no callback
    // runs.
    if (activeInHierarchy_ != wasActive) DeliverActivation(activeInHierarchy_);
}

void GameObject::RefreshActiveInHierarchy() {
    Transform* parent = transform_.parent();
    // Reads the parent's cached flag, so a parent must be refreshed before its children, as the
    // recursion below does.
    activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    for (Transform* child : transform_.children())
        child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::DeliverActivation(bool active) {
    if (destroying_) return;
    if (!active) ++activationEpoch_;
    // Walks by index because a callback may add components, which can reallocate the vector.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroying_) continue;
        if (active) {
            c.DeliverEnable();
        } else {
            c.DeliverDisable();
        }
        if (activeInHierarchy() != active)
            return;  // a callback flipped it back; that call delivered the rest
    }
    auto children = transform_.children();  // a callback may re-parent
    for (Transform* child : children) {
        // A child that is inactive itself saw no change.
        if (child->gameObject().activeSelf_) child->gameObject().DeliverActivation(active);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component, uint8_t passes) {
    Component& c = *component;
    c.gameObject_ = this;
    c.transform_ = &transform_;
    c.passes_ = passes;
    components_.push_back(std::move(component));
    // Remembered searches, including those that found nothing, would miss the new component.
    ForgetFound();
    // Must precede DeliverEnable: Register sets the creation order by which Rejoin finds the
    // component's place in each pass.
    scene_.Register(c);
    if (activeInHierarchy() && !destroying_) c.DeliverEnable();
}

}  // namespace engine
