/*
 * Turns the point objects under this one into positions and hands them, smoothed or as they are,
 * to a line renderer that Awake adds if there is none. DrawLine and GetSmothedPoint collect the
 * points afresh on each call, so after points move the line changes only when DrawLine is called
 * again.
 */
#include "game/curved_line_renderer.h"

#include "engine/scene/game_object.h"
#include "game/curved_line_point.h"
#include "game/line_smoother.h"

namespace pinwood {

void CurvedLineRenderer::Awake() {
    if (!gameObject().GetComponent<engine::LineRenderer>()) gameObject().AddComponent<engine::LineRenderer>();
}

void CurvedLineRenderer::Collect() {
    linePoints = gameObject().GetComponentsInChildren<CurvedLinePoint>();
    linePositions.clear();
    for (CurvedLinePoint* p : linePoints)
        linePositions.push_back(p->transform().position());
    // The curve's gizmo settings overwrite those of each point.
    for (CurvedLinePoint* p : linePoints) {
        p->gizmoSize = gizmoSize;
        p->gizmoColor = gizmoColor;
        p->showGizmo = showGizmos;
    }
}

std::vector<engine::Vec3> CurvedLineRenderer::GetSmothedPoint() {
    Collect();
    // Smooths even when `isNeedToSmooth` is off, unlike DrawLine.
    return LineSmoother::SmoothLine(linePositions, lineSegmentSize);
}

void CurvedLineRenderer::DrawLine() {
    Collect();
    std::vector<engine::Vec3> points =
        isNeedToSmooth ? LineSmoother::SmoothLine(linePositions, lineSegmentSize) : linePositions;
    linePositionsOld = linePositions;
    if (auto* line = gameObject().GetComponent<engine::LineRenderer>()) line->SetPositions(std::move(points));
}

}  // namespace pinwood
