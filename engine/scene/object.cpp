#include "engine/scene/object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t version = 1;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty: index 0 means none
    std::vector<uint32_t> free;
};

// Never destroyed: a static made before the first object (the tween manager) is torn down after this one at
// exit and may still delete objects then, each giving its slot back here (tweens running at an exit() in
// mid-frame, when the display goes away).
Table& table() {
    static Table& t = *new Table;
    return t;
}

}  // namespace

Object::Object() {
    auto& t = table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = this;
    id_ = {index, t.slots[index].version};
}

Object::~Object() {
    auto& slot = table().slots[id_.index];
    slot.object = nullptr;
    ++slot.version;
    table().free.push_back(id_.index);
}

Object* Object::Resolve(ObjectId id) {
    if (!id) return nullptr;
    auto& t = table();
    if (id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.version == id.version ? slot.object : nullptr;
}

}  // namespace engine
