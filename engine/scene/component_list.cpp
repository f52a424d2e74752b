#include "engine/scene/component_list.h"

namespace engine {

ComponentList::Member::Member(ComponentList& list, Component& component)
    : list_(list), component_(component) {
    list_.Join(*this);
}

ComponentList::Member::~Member() {
    list_.Leave(*this);
}

void ComponentList::Join(Member& member) {
    member.index_ = items_.size();
    items_.push_back(&member);
}

void ComponentList::Leave(Member& member) {
    // A hole, not an erase, so a walk in progress never skips one; compacted once holes outnumber members.
    items_[member.index_] = nullptr;
    ++holes_;
    CompactIfSparse();
}

void ComponentList::CompactIfSparse() {
    if (walking_ > 0 || holes_ == 0 || holes_ < size()) return;
    size_t kept = 0;
    for (Member* m : items_) {
        if (!m) continue;
        m->index_ = kept;
        items_[kept++] = m;
    }
    items_.resize(kept);
    holes_ = 0;
}

}  // namespace engine
