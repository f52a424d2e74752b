#pragma once
// The last world pose pushed from a transform to its Box2D body, so the sync sends only real moves.

#include <cmath>
#include <cstdint>

#include "engine/math/vec.h"
#include "engine/scene/transform.h"

namespace engine {

struct SyncedPose {
    Vec2 position;
    float rotation = 0;  ///< degrees
    uint64_t stamp = 0;  ///< the transform's pose stamp when last compared

    /// Box2D aborts on a pose that is not finite: such a pose is never taken.
    static bool Finite(Vec2 p, float r) {
        return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(r);
    }

    /// Takes the transform's world pose for a new body; false (and the origin) when it is not finite.
    bool Take(const Transform& transform) {
        position = transform.position().xy();
        rotation = transform.rotation();
        stamp = transform.poseStamp();
        if (Finite(position, rotation)) return true;
        position = {};
        rotation = 0;
        return false;
    }

    /// Whether the transform may have moved since the last comparison: the cheap test every step makes.
    bool MayHaveMoved(const Transform& transform) const { return transform.poseStamp() != stamp; }

    /// True when the transform's world pose differs from the remembered one, which it then becomes. A pose
    /// that is not finite is left out: the body stays where it was.
    bool Update(const Transform& transform) {
        uint64_t now = transform.poseStamp();
        if (now == stamp) return false;
        stamp = now;
        Vec2 p = transform.position().xy();
        float r = transform.rotation();
        if ((p == position && r == rotation) || !Finite(p, r)) return false;
        position = p;
        rotation = r;
        return true;
    }
};

}  // namespace engine
