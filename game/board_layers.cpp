/*
 * Visits each unordered pair of layers once and turns off collisions for the pairs the board must
 * not have; it never turns one back on.
 */
#include "game/board_layers.h"

namespace pinwood {

void BoardLayers::Configure() {
    using engine::PhysicsLayers;
    for (int a = 0; a < engine::kLayerCount; ++a) {
        // Starting at `a` includes a layer paired with itself, so screws ignore other screws too.
        for (int b = a; b < engine::kLayerCount; ++b) {
            bool aPlank = a >= kFirstPlank && a < kFirstPlank + kPlankLayers;
            bool bPlank = b >= kFirstPlank && b < kFirstPlank + kPlankLayers;
            bool board = a == kScrew || a == kSlot || b == kScrew || b == kSlot;
            // Layers 8 and 9 ignore each other, while 8 with 8 is left colliding.
            if (board || (aPlank && bPlank && a != b))
                if (!PhysicsLayers::GetIgnoreLayerCollision(a, b))
                    PhysicsLayers::IgnoreLayerCollision(a, b, true);
        }
    }
}

}  // namespace pinwood
