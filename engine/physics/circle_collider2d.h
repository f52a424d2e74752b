#pragma once
// A circle around the collider's offset; the radius grows with the larger axis of the object's scale.

#include "engine/physics/collider2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
  public:
    CircleCollider2D() = default;
    /// Made with its radius and trigger flag, so its first fixture is its only one (setting them after
    /// AddComponent builds the fixture twice).
    CircleCollider2D(float radius, bool trigger);

    float radius() const { return radius_; }
    void SetRadius(float radius);

  protected:
    void BuildShapes(const Affine2& toBody, Shapes& out) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
