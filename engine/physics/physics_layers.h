#pragma once
// The 32x32 collision matrix between object layers. A collider's filter category is its object's layer; its
// mask is the layers that layer still collides with. Queries take a LayerMask of the layers they look at.

#include <cstdint>

namespace engine {

/// Bit i set: layer i is included.
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
inline constexpr int kLayerCount = 32;

class PhysicsLayers {
  public:
    /// Colliders on layers a and b stop (ignore true) or start touching again; applied to live colliders at
    /// once. Out-of-range layers are logged and ignored.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    /// The layers that `layer` collides with.
    static LayerMask CollisionMask(int layer);
    /// Mask of a single layer (0 for a layer out of range).
    static constexpr LayerMask Bit(int layer) { return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u; }
    /// Everything collides with everything again (a new runtime).
    static void Reset();
};

}  // namespace engine
