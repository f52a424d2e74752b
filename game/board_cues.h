#pragma once
// What the board shows besides its pieces, so a player reads it at a glance: an outline over every free slot
// that wood covers (slots lie behind the planks, so the outline is drawn in front of them), and while a screw
// is raised, the planks only that screw holds outlined and the slots it may go into glowing. A slot glows
// exactly when `HaveDown(0.1)` accepts it, so never a locked extra slot. On the level's root; the loader
// gives it each slot's two pictures.

#include <cstdint>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace pinwood {

class Level;
class Screw;
class Wood;

class BoardCues : public engine::Component {
  public:
    /// Per slot, in the level's order: the outline drawn over covering wood, and the glow behind the slot.
    std::vector<engine::Ref<engine::GameObject>> covers, glows;

    /// Whether only `screw` pins `wood`: it pins at least one of its holes and no other screw pins any.
    static bool HoldsAlone(const Screw& screw, const Wood& wood);

    /// Brings every cue up to date with the board now (the frame calls it after physics and tweens).
    void Refresh();
    /// Only while someone watches the frames, and only when the board changed: each slot's cover test is a
    /// physics query, too many to ask every frame of a board at rest.
    void LateUpdate() override;

  private:
    /// Everything the cues are worked out from: the raised screw, each slot's screw, each plank's pose and
    /// joints. Equal to the last one seen means the cues stand as they are.
    void Describe(const Level& level, std::vector<uint64_t>& out) const;
    void Breathe();

    std::vector<uint64_t> seen_, now_;
};

}  // namespace pinwood
