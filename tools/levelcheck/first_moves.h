#pragma once
// Whether a level needs an order: for each distinct first move the novice may make, does the board stay
// winnable? A search from the saved board after that move decides it (docs/level-tools.md).

#include <cstdint>

#include "game/level_data.h"

namespace pinwood {

struct FirstMoveFigures {
    /// Distinct first moves of the novice (two moves that leave one board count once).
    int moves = 0;
    /// After which no win is left.
    int ruined = 0;
    /// Whose search ran out of budget before it found a win or tried every board.
    int undecided = 0;

    double ruinedShare() const { return moves ? static_cast<double>(ruined) / moves : 0; }
};

class FirstMoves {
  public:
    /// Plays each first move from the start and searches on from there, depth first with the moves that
    /// leave most planks gone tried first, at most `budget` simulated moves over all of them (shared out
    /// evenly, what one leaves over passing to the next).
    static FirstMoveFigures Judge(const LevelData& data, uint32_t seed, long budget);
};

}  // namespace pinwood
