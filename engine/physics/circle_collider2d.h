#pragma once
// A circle around the collider's offset; the radius grows with the larger axis of the object's scale.

#include "engine/physics/collider2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
  public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

  protected:
    void BuildShapes(const Affine2& toBody, Shapes& out) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
