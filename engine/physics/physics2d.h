#pragma once
// Queries on the broad phase, refined by exact shape tests. Results are in a fixed order (scene order: roots
// in creation order, children depth first; then object id), since Box2D reports hits in no fixed order.
// Triggers are included; disabled colliders and colliders of inactive objects have no shapes and are never
// hit.

#include <vector>

#include "engine/math/vec.h"
#include "engine/physics/physics_layers.h"

namespace engine {

class Collider2D;

class Physics2D {
  public:
    /// The first collider (in the fixed order) on `mask` that overlaps the circle, or null.
    static Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask = kAllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, LayerMask mask = kAllLayers);
    static Collider2D* OverlapPoint(Vec2 point, LayerMask mask = kAllLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask mask = kAllLayers);
    /// Every collider the segment a-b touches (one containing a included), nearest to a first, then in the
    /// fixed order; a zero-length segment is a point query.
    static std::vector<Collider2D*> LinecastAll(Vec2 a, Vec2 b, LayerMask mask = kAllLayers);

    /// Sorts colliders into the fixed order.
    static void SortBySceneOrder(std::vector<Collider2D*>& colliders);
};

}  // namespace engine
