#pragma once
// An axis-aligned box (in the object's local space) of `size` centred on the offset.

#include "engine/physics/collider2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
  public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

  protected:
    void BuildShapes(const Affine2& toBody, Shapes& out) const override;

  private:
    Vec2 size_{1, 1};
};

}  // namespace engine
