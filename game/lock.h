#pragma once
// A lock piece drawn over a held screw.

#include "engine/scene/component.h"

namespace pinwood {

class BoardEffect;

class Lock : public engine::Component {
  public:
    /// Played when the lock breaks; a child of the lock.
    engine::Ref<BoardEffect> particle;
};

}  // namespace pinwood
