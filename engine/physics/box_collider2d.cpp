/*
 * Passes the four corners, counter-clockwise around the local origin, to AddConvex, which adds the
 * offset; a new size rebuilds the fixtures while live.
 */
#include "engine/physics/box_collider2d.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    Rebuild();
}

void BoxCollider2D::BuildShapes(const Affine2& toBody, Shapes& out) const {
    Vec2 h = size_ / 2;
    AddConvex({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}, toBody, out);
}

}  // namespace engine
