#pragma once
// Takes an undo record of a whole board and puts a board back to one: slots, screws, their pins and joints,
// planks at rest in their recorded pose, keys, locks and the item.

#include "game/log_step.h"

namespace pinwood {

class Level;

class BoardSnapshot {
  public:
    /// What a restore puts back besides the pieces: an undo puts back every recorded detail; a restart of
    /// the attempt puts back keys, locks and locked screws too but leaves the item where it is.
    enum class Mode { Undo, Restart };

    static LogStep Take(const Level& level);
    /// `record` must be one taken of this same level.
    static void Restore(Level& level, const LogStep& record, Mode mode);
};

}  // namespace pinwood
