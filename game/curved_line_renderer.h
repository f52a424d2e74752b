#pragma once
// Draws a smooth curve through the CurvedLinePoint objects on its object and its children, in hierarchy
// order, with its object's line renderer.

#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/component.h"

namespace pinwood {

class CurvedLinePoint;

class CurvedLineRenderer : public engine::Component {
  public:
    float lineSegmentSize = 0.15f;
    bool showGizmos = true;
    bool isNeedToSmooth = true;
    float gizmoSize = 0.1f;
    engine::Color gizmoColor{1, 0, 0, 0.5f};

    void Awake() override;
    void DrawLine();
    std::vector<engine::Vec3> GetSmothedPoint();

  private:
    void Collect();

    std::vector<CurvedLinePoint*> linePoints;
    std::vector<engine::Vec3> linePositions;
    std::vector<engine::Vec3> linePositionsOld;
};

}  // namespace pinwood
