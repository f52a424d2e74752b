#pragma once
// One point of a curved line: its object's world position is where the curve passes. The gizmo fields
// only serve the authoring view.

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace pinwood {

class CurvedLinePoint : public engine::Component {
  public:
    bool showGizmo = true;
    float gizmoSize = 0.1f;
    engine::Color gizmoColor{1, 0, 0, 0.5f};
};

}  // namespace pinwood
