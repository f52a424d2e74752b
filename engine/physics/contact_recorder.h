#pragma once
// Listens to Box2D during a step and records the first contact of each pair of colliders (begin while no
// fixture of the pair touched before); the world delivers the records after the step. Compound colliders
// touch through several fixtures, so the pair is counted, not the fixtures.

#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/object.h"

namespace engine {

class Collider2D;

class ContactRecorder final : public b2ContactListener {
  public:
    struct Begin {
        Ref<Collider2D> a, b;
        Vec2 velocityA, velocityB;
        bool trigger = false;
    };

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    /// The begins recorded since the last call, in the order Box2D reported them.
    std::vector<Begin> TakeBegins() { return std::move(begins_); }
    void Clear();

  private:
    static uint64_t PairKey(const Collider2D& a, const Collider2D& b);

    std::unordered_map<uint64_t, int> touching_;  // fixture contacts per collider pair
    std::vector<Begin> begins_;
};

}  // namespace engine
