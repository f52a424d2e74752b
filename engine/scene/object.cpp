/*
 * Gives each Object a table slot, reusing freed ones, and a version that tells its successive
 * owners apart.
 */
#include "engine/scene/object.h"

namespace engine {

Object::Object() {
    if (versions_.empty()) {
        versions_.push_back(1);
        objects_.push_back(nullptr);
    }
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(versions_.size());
        versions_.push_back(1);
        objects_.push_back(nullptr);
    }
    objects_[index] = this;
    id_ = {index, versions_[index]};
}

Object::~Object() {
    objects_[id_.index] = nullptr;
    // An id {3, 1} stops matching once slot 3 moves to version 2, even after reuse.
    ++versions_[id_.index];
    freeSlots_.push_back(id_.index);
}

}  // namespace engine
