#pragma once
// Box2D's contact filter for our layers: two colliders touch when the collision matrix lets their layers
// meet. Box2D's own filter bits are 16 wide, too few for 32 layers, so the full matrix is consulted here.

#include <box2d/box2d.h>

namespace engine {

class LayerFilter final : public b2ContactFilter {
  public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
};

}  // namespace engine
