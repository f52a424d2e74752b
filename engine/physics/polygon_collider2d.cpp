/*
 * Keeps a list of paths and hands each one separately to AddConvex when shapes are built, so one
 * collider can own several pieces. Both setters end in one Rebuild, which applies the new paths.
 */
#include "engine/physics/polygon_collider2d.h"

#include <utility>

namespace engine {

PolygonCollider2D::PolygonCollider2D()
    : paths_{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}} {}

PolygonCollider2D::PolygonCollider2D(std::vector<std::vector<Vec2>> paths) : paths_(std::move(paths)) {}

void PolygonCollider2D::SetPath(std::vector<Vec2> points) {
    SetPaths({std::move(points)});
}

void PolygonCollider2D::SetPaths(std::vector<std::vector<Vec2>> paths) {
    paths_ = std::move(paths);
    Rebuild();
}

void PolygonCollider2D::BuildShapes(const Affine2& toBody, Shapes& out) const {
    for (const auto& path : paths_)
        AddConvex(path, toBody, out);
}

}  // namespace engine
