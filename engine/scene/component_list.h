#pragma once
// Components of one kind in creation order, kept by that kind's constructor and destructor, so a system
// can walk them every frame without searching the whole scene.

#include <algorithm>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

class ComponentList {
  public:
    void Add(Component* component) { items_.push_back(component); }
    void Remove(Component* component) {
        auto it = std::find(items_.begin(), items_.end(), component);
        if (it == items_.end()) return;
        *it = nullptr;  // compacted on the next walk, so a walk in progress never skips one
        holes_ = true;
    }
    /// Calls `fn` with each live, active and enabled member, in creation order.
    template <class Fn>
    void ForEachActive(Fn&& fn) {
        if (holes_) {
            std::erase(items_, nullptr);
            holes_ = false;
        }
        for (size_t i = 0; i < items_.size(); ++i) {
            Component* c = items_[i];
            if (c && !c->isDestroying() && c->isActiveAndEnabled()) fn(*c);
        }
    }

  private:
    std::vector<Component*> items_;
    bool holes_ = false;
};

}  // namespace engine
