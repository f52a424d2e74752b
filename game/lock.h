#pragma once
// A lock piece drawn over a held screw.

#include "engine/render/particle_system.h"
#include "engine/scene/component.h"

namespace pinwood {

class Lock : public engine::Component {
  public:
    /// Played when the lock breaks; a child of the lock.
    engine::Ref<engine::ParticleSystem> particle;
};

}  // namespace pinwood
