#pragma once
// The checker's hint mode: a board the game wrote as it stands (game/board_file.h) is built again from its
// level, played up to where the player stands and set moving as it was; then a win is searched from there and
// printed as one JSON object (docs/level-tools.md).

#include <cstdint>
#include <string>

namespace pinwood {

class BoardSearch {
  public:
    /// Searches the board in `file`, playing at most `budget` moves. Prints {"found": true, "moves": [...]}
    /// or {"found": false, "reason": ...} and returns 0; a file that is not such a board is a line on
    /// standard error and status 2.
    static int Run(const std::string& file, long budget, uint32_t seed);
};

}  // namespace pinwood
