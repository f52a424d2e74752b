#pragma once
// A plank: a dynamic body hanging from its holes' joints. Plays the impact sound when it hits something fast,
// a whoosh when it swings free of its last pin and a soft clatter when it falls out of view.

#include <vector>

#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/component.h"
#include "game/board_piece.h"

namespace pinwood {

class Wood : public engine::Component, public BoardPiece {
  public:
    /// Every joint of the plank, one per hole, in a fixed order (undo records follow it).
    std::vector<engine::Ref<engine::HingeJoint2D>> hingeJoints;
    /// The plank's body (on this object).
    engine::Ref<engine::Rigidbody2D> body;

    /// How far below the view's lower edge a loose plank stops being simulated: it would only fall on out of
    /// sight, every step moving it through the world's broad phase. An undo simulates it again.
    static constexpr float kParkedBelowView = 10;
    /// Squared speed above which a first contact is heard.
    static constexpr float kImpactSqrSpeed = 0.02f;
    /// How many impacts were loud enough to be heard (the sound plays for each).
    int impacts = 0;

    /// Some screw pins one of its joints now.
    bool Pinned() const;
    /// Fallen loose out of the view: off the board for the player.
    bool leftView() const { return leftView_; }

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  private:
    bool wasPinned_ = false, leftView_ = false;
};

}  // namespace pinwood
