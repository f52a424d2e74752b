#pragma once
// A key piece: touching a plank frees its screw and breaks its lock (the rules come with keys and locks).

#include "engine/scene/component.h"

namespace pinwood {

class Screw;
class Lock;

class Key : public engine::Component {
  public:
    /// The screw this key frees.
    engine::Ref<Screw> screw;
    /// The lock this key breaks.
    engine::Ref<Lock> ic_lock;
};

}  // namespace pinwood
