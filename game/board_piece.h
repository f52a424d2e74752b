#pragma once
// What every piece of a board shares: the level the loader built it into.

#include "engine/scene/object.h"

namespace pinwood {

class Level;

class BoardPiece {
  public:
    /// Set by the loader. While the piece can be tapped this is the game's current level: a board is torn
    /// down whole (a new level, another screen), and its pieces with it.
    engine::Ref<Level> level;

    /// The piece's board, or null once it is gone: a call that still reaches the piece after its level was
    /// destroyed (a tween finishing, a tap queued in the same frame) finds no board and does nothing.
    Level* Board() const { return level.get(); }
};

}  // namespace pinwood
