#include "engine/physics/circle_collider2d.h"

#include <algorithm>

namespace engine {

CircleCollider2D::CircleCollider2D(float radius, bool trigger) : radius_(radius) {
    SetTrigger(trigger);  // no fixture yet: only the flag is set
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    Rebuild();
}

void CircleCollider2D::BuildShapes(const Affine2& toBody, Shapes& out) const {
    b2CircleShape circle;
    Vec2 center = toBody.Apply(offset());
    // A circle stays a circle: it takes the larger axis of the scale.
    float scale = std::max(Vec2(toBody.a, toBody.b).Length(), Vec2(toBody.c, toBody.d).Length());
    circle.m_p = {center.x, center.y};
    circle.m_radius = std::max(radius_ * scale, b2_linearSlop);
    out.circles.push_back(circle);
}

}  // namespace engine
