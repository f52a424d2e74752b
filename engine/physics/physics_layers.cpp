/*
 * Stores one mask per layer, with every bit set at first, and keeps the table symmetric by editing
 * both rows of a pair. LayerFilter reads the rows through CollisionMask while Box2D pairs
 * fixtures.
 */
#include "engine/physics/physics_layers.h"

#include <array>
#include <string>

#include "engine/log/debug_log.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

std::array<LayerMask, kLayerCount>& matrix() {
    static std::array<LayerMask, kLayerCount> m = [] {
        std::array<LayerMask, kLayerCount> all{};
        all.fill(kAllLayers);
        return all;
    }();
    return m;
}

bool InRange(int layer) {
    return layer >= 0 && layer < kLayerCount;
}

}  // namespace

void PhysicsLayers::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!InRange(a) || !InRange(b)) {
        Debug::LogError("PhysicsLayers: layer out of range 0..31: " + std::to_string(a) + ", " +
                        std::to_string(b));
        return;
    }
    auto& m = matrix();
    if (ignore) {
        // Ignoring layers 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
        m[a] &= ~Bit(b);
        m[b] &= ~Bit(a);
    } else {
        m[a] |= Bit(b);
        m[b] |= Bit(a);
    }
    // Box2D does not ask the filter again about existing contacts unless they are flagged for it.
    PhysicsWorld::Instance().RefilterAll();
}

bool PhysicsLayers::GetIgnoreLayerCollision(int a, int b) {
    return InRange(a) && InRange(b) && (matrix()[a] & Bit(b)) == 0;
}

LayerMask PhysicsLayers::CollisionMask(int layer) {
    return InRange(layer) ? matrix()[layer] : 0;
}

void PhysicsLayers::Reset() {
    matrix().fill(kAllLayers);
}

}  // namespace engine
