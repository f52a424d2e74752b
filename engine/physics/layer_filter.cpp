/*
 * Decides a contact by looking up the Collider2D in each fixture's user data; a fixture without
 * one falls back to Box2D's own filter.
 */
#include "engine/physics/layer_filter.h"

#include "engine/physics/collider2d.h"
#include "engine/physics/physics_layers.h"

namespace engine {

bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    auto* ca = reinterpret_cast<Collider2D*>(a->GetUserData().pointer);
    auto* cb = reinterpret_cast<Collider2D*>(b->GetUserData().pointer);
    if (!ca || !cb) return b2ContactFilter::ShouldCollide(a, b);
    // One direction is enough, because IgnoreLayerCollision changes both layers' masks together.
    return (PhysicsLayers::CollisionMask(ca->filterLayer()) & PhysicsLayers::Bit(cb->filterLayer())) != 0;
}

}  // namespace engine
