#pragma once
// The last world pose pushed from a transform to its Box2D body, so the sync sends only real moves.

#include <cstdint>

#include "engine/math/vec.h"
#include "engine/scene/transform.h"

namespace engine {

struct SyncedPose {
    Vec2 position;
    float rotation = 0;  ///< degrees
    uint64_t stamp = 0;  ///< the transform's pose stamp when last compared

    /// True when the transform's world pose differs from the remembered one, which it then becomes.
    bool Update(const Transform& transform) {
        uint64_t now = transform.poseStamp();
        if (now == stamp) return false;
        stamp = now;
        Vec2 p = transform.position().xy();
        float r = transform.rotation();
        if (p == position && r == rotation) return false;
        position = p;
        rotation = r;
        return true;
    }
};

}  // namespace engine
