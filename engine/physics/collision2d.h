#pragma once
// What a component learns when one of its object's colliders starts touching another (not a trigger).

#include "engine/math/vec.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct Collision2D {
    Collider2D* collider = nullptr;       ///< the other collider; valid for the duration of the call only
    Collider2D* ownCollider = nullptr;    ///< this object's collider that was touched; same lifetime
    Rigidbody2D* rigidbody = nullptr;     ///< the other collider's body; null for a body-less collider
    Rigidbody2D* ownRigidbody = nullptr;  ///< this side's body; null for a body-less collider
    Vec2 velocity;                        ///< this side's body velocity at the moment of first contact
    Vec2 otherVelocity;                   ///< the other body's velocity at the moment of first contact
    Vec2 relativeVelocity;                ///< velocity - otherVelocity: how fast this side ran into the other
};

}  // namespace engine
