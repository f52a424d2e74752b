#pragma once
// The physics layers of the board and the collision matrix between them (docs/level-format.md).

#include "engine/physics/physics_layers.h"

namespace pinwood {

class BoardLayers {
  public:
    static constexpr int kScrew = 6;
    static constexpr int kSlot = 7;
    static constexpr int kFirstPlank = 8;
    static constexpr int kPlankLayers = 8;

    static constexpr int Plank(int plankLayer) { return kFirstPlank + plankLayer; }
    /// Every plank layer: the slots' layerMask.
    static constexpr engine::LayerMask kPlankMask = 0xffu << kFirstPlank;

    /// Planks touch planks of their own layer only; screws and slots touch nothing.
    static void Configure();
};

}  // namespace pinwood
