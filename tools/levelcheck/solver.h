#pragma once
// Finds a winning move list for a board through the real rules and physics: greedy with one move of
// look-ahead, each candidate played from the saved board the moves so far led to. For the level generator; it
// proves a layout solvable, it does not find the shortest way.

#include <cstdint>
#include <optional>
#include <vector>

#include "game/level_data.h"
#include "tools/levelcheck/board_session.h"

namespace pinwood {

class Solver {
  public:
    /// A winning move list, or none after `attempts` tries (each later try breaks ties at random).
    static std::optional<std::vector<Move>> Solve(const LevelData& data, uint32_t seed, int attempts = 3);
    /// How promising a board is: planks gone count most, then joints still pinned, then room to move; a won
    /// board is infinite, a stuck one minus infinite.
    static double Score(BoardSession& board);
};

}  // namespace pinwood
