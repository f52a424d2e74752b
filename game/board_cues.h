#pragma once
// What the board shows besides its pieces, so a player reads it at a glance: an outline over every free slot
// that wood covers (slots lie behind the planks, so the outline is drawn in front of them), and while a screw
// is raised, the planks only that screw holds outlined and the slots it may go into glowing. A slot glows
// exactly when `HaveDown(0.1)` accepts it, so never a locked extra slot. On the level's root; the loader
// gives it each slot's two pictures.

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
    void LateUpdate() override { Refresh(); }
};

}  // namespace pinwood
