#pragma once
// A screw: seated in a slot (isOff) or raised, ready to move. It pins the plank joints listed in
// `hingeJoints` to its rigid body. The body lives on a separate pin object that stays at the screw's slot
// while the screw's visual travels, so a travelling screw never drags the planks it still pins; the pin
// jumps to the new slot only at seating, after the old joints are released (docs/level-format.md).

#include <string>
#include <vector>

#include "core/look_types.h"
#include "engine/anim/listener_list.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/board_piece.h"

namespace pinwood {

class Lock;
class Node;

class Screw : public engine::Component, public BoardPiece {
  public:
    /// The slot the screw sits in; none once the screw has been removed from the board.
    engine::Ref<Node> node;
    bool isOff = true;
    /// Held by a lock: taps are ignored, but for the lock's shake.
    bool isLocks = false;
    /// The lock drawn over this screw, if it starts locked.
    engine::Ref<Lock> lock;
    int screwIndex = 0;
    /// The tap target, on this object; off while the screw travels.
    engine::Ref<engine::CircleCollider2D> tapCollider;
    /// The second collider, on a child object (so a touch on it is not a tap): offset (0, 0.4) while raised.
    engine::Ref<engine::CircleCollider2D> tgColider;
    /// The rigid body the joints connect to, on the screw's pin object (owned by the level root).
    engine::Ref<engine::Rigidbody2D> body;
    /// One skeleton per screw look, indexed by the look's value, each on its own child object; a look is
    /// built the first time the screw wears it ("Skeletons/screw_" + its value), so a level loads one.
    std::vector<engine::Ref<engine::SkeletonAnimation>> skeletons;
    /// The skeleton of the look worn now, one of `skeletons`.
    engine::Ref<engine::SkeletonAnimation> skeleton;
    /// Raise and seat effects, children of the screw; every look shares them.
    engine::Ref<engine::ParticleSystem> particle_On, particle_Off;
    /// Emits its `burstCount` each frame of a trip, cleared when the screw seats or is put back.
    engine::Ref<engine::ParticleSystem> particle_Trail;
    /// The raised highlight: on while raised, whatever the look.
    bool customMaterial = false;
    /// The plank joints this screw pins now.
    std::vector<engine::Ref<engine::HingeJoint2D>> hingeJoints;

    static constexpr float kTravelSeconds = 0.1f;
    static constexpr float kSeatedDepth = -2;

    void SetIndex(int id) { screwIndex = id; }
    void InitStart();
    void Action_Up();
    void Action_Down();
    /// Animation chaining: "on" goes on to "idle-on", "off" to "idle-off"; other completions are ignored.
    void OnComplete(const engine::TrackEntry& entry);
    /// The animation on track 0 of the skeleton ("" when none plays).
    std::string animationName() const;
    /// Leaves the current slot and every joint, then records `next` (or none) as the slot.
    void AddNode(Node* next);
    /// Tween to the slot, then seat there.
    void StartTravel(Node& target);
    /// On its way to a slot: raised, and no other slot may call it.
    bool travelling() const { return static_cast<bool>(travel_); }
    /// Seats the screw in `target`: frees the old slot, re-pins and runs the level's win test.
    void Seat(Node& target);
    /// Undo: back in `slot` (none: off the board) at `position`, seated, any trip cut short. The joints
    /// are the caller's to set.
    void PutBack(Node* slot, engine::Vec3 position);
    /// The wrong-screw pulse: 1.15 and back, on unscaled time.
    void Pulse();
    /// Wears look `type`: shows its skeleton, hides the others, and replays "off" or "on" as the screw
    /// stands. Pose, slot, pins and highlight stay as they are.
    void OnChangeScrewType(ScrewType type);
    /// A new look object under `screw` with the look's skeleton; inactive unless `active`.
    static engine::SkeletonAnimation& BuildLook(engine::GameObject& screw, ScrewType type, bool active);

    void Start() override;
    void OnPointerDown() override;

  private:
    void PlayAnimation(const char* name, bool loop);
    /// Follows the current skeleton's completions (and no other's).
    void ListenToSkeleton();
    /// Puts the pin (and its body) at the slot before any new joint is anchored to it.
    void MovePinTo(const Node& slot);
    /// Ends the trip: no tween left to seat it, no trail behind it.
    void EndTravel();

    engine::ListenerConnection completeListener_;
    /// The trip to a slot while it runs.
    engine::Ref<engine::Tween> travel_;
};

}  // namespace pinwood
