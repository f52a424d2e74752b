#pragma once
// Components of one kind in creation order, joined and left through a Member each of them holds, so a system
// can walk them every frame without searching the whole scene.

#include <cstddef>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

class ComponentList {
  public:
    /// A component's place in a list: joins at construction, leaves at destruction in constant time.
    class Member {
      public:
        Member(ComponentList& list, Component& component);
        ~Member();
        Member(const Member&) = delete;
        Member& operator=(const Member&) = delete;

      private:
        friend class ComponentList;
        ComponentList& list_;
        Component& component_;
        size_t index_ = 0;
    };

    /// Calls `fn` with each live, active and enabled member, in creation order. Members that join during
    /// the walk are visited too; members that leave are skipped.
    template <class Fn>
    void ForEachActive(Fn&& fn) {
        ++walking_;
        for (size_t i = 0; i < items_.size(); ++i) {
            Member* m = items_[i];
            if (m && !m->component_.isDestroying() && m->component_.isActiveAndEnabled()) fn(m->component_);
        }
        --walking_;
        CompactIfSparse();
    }

    /// Places held, live or left and not yet compacted: never more than twice the live members plus one.
    size_t capacityInUse() const { return items_.size(); }
    size_t size() const { return items_.size() - holes_; }

  private:
    void Join(Member& member);
    void Leave(Member& member);
    void CompactIfSparse();

    std::vector<Member*> items_;
    size_t holes_ = 0;
    int walking_ = 0;
};

}  // namespace engine
