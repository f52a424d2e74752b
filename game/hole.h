#pragma once
// A hole of a plank: its object sits at the hole's centre, which is what the pinning rule measures.

#include "engine/physics/hinge_joint2d.h"
#include "engine/scene/component.h"
#include "game/board_piece.h"

namespace pinwood {

class Hole : public engine::Component, public BoardPiece {
  public:
    /// The plank's joint for this hole; lives on the hole's own object.
    engine::Ref<engine::HingeJoint2D> hingeJoint;
};

}  // namespace pinwood
