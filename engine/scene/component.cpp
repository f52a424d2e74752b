/*
 * Turns changes of a component's enabled flag or its object's activity into callbacks. SetEnabled
 * and the owning GameObject both go through DeliverEnable and DeliverDisable, where
 * enableDelivered_ keeps OnEnable and OnDisable paired. Enabling also rejoins the scene's passes.
 */
#include "engine/scene/component.h"

#include "engine/scene/game_object.h"
#include "engine/scene/hierarchy_version.h"
#include "engine/scene/scene.h"

namespace engine {

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy();
}

bool Component::isDestroying() const {
    return destroying_ || gameObject_->isDestroying();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    HierarchyVersion::Bump();
    // Under an inactive object only the flag changes; activating the object later delivers
    // OnEnable.
    if (!gameObject_->activeInHierarchy() || destroying_) return;
    if (enabled) {
        DeliverEnable();
    } else {
        DeliverDisable();
    }
}

void Component::SetUpdating(bool updating) {
    if (updating == static_cast<bool>(passes_ & kUpdatePass)) return;
    passes_ ^= kUpdatePass;
    // Leaving happens when the pass next reaches it; coming back needs a place if it is live now (otherwise
    // enabling it brings it back).
    if (updating && isActiveAndEnabled() && !isDestroying()) gameObject_->scene().Rejoin(*this);
}

void Component::DeliverEnable() {
    // Awake runs once even if the component is disabled.
    if (!awoken_) {
        awoken_ = true;
        Awake();
    }
    // Checked after Awake, which may have disabled the component or already caused OnEnable
    // through a nested call.
    if (enabled_ && !enableDelivered_ && gameObject_->activeInHierarchy()) {
        enableDelivered_ = true;
        if (!destroying_ && !gameObject_->isDestroying()) gameObject_->scene().Rejoin(*this);
        OnEnable();
    }
}

void Component::DeliverDisable() {
    if (!enableDelivered_) return;
    enableDelivered_ = false;
    OnDisable();
}

}  // namespace engine
