#pragma once
// A probe for level authoring: a touch on its collider logs, as an error, the name of an object on
// `LayerMask` whose collider overlaps the circle of `radius` around the probe.

#include "engine/physics/physics_layers.h"
#include "engine/scene/component.h"

namespace pinwood {

class Test : public engine::Component {
  public:
    engine::LayerMask LayerMask = engine::kAllLayers;
    float radius = 0.1f;

    void OnPointerDown() override;
};

}  // namespace pinwood
