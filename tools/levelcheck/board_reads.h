#pragma once
// What a player must be able to read off a board: planks of one layer side by side, never more than two
// planks over one point, characters clear of slots and of the wood, and no loose plank left lying on the
// board unless the level names it as designed cover (docs/level-tools.md).

#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "game/level_data.h"

namespace pinwood {

class BoardSession;

class BoardReads {
  public:
    /// Two convex outlines count as overlapping from this much shared area (board units squared).
    static constexpr float kOverlapArea = 0.01f;
    /// A character's box at scale 0.8: feet at its position, this wide each side and this tall.
    static constexpr float kFigureHalfWidth = 0.45f, kFigureHeight = 1.2f, kFigureScale = 0.8f;
    /// A slot counts with the radius of its picture.
    static constexpr float kSlotRadius = 0.3f;
    /// A loose plank must have left the board this long after the start.
    static constexpr float kLeaveSeconds = 3;

    /// Every fault of the board as the file lays it out; empty when none.
    static std::vector<std::string> AtStart(const LevelData& data);
    /// Every fault of a settled board: a plank with no pin still on it (unless in `cover`), a plank over a
    /// character. Empty when none.
    static std::vector<std::string> Settled(const BoardSession& board, const LevelData& data,
                                            const std::vector<int>& cover);
    /// The area two convex polygons share.
    static float SharedArea(const std::vector<engine::Vec2>& a, const std::vector<engine::Vec2>& b);
};

}  // namespace pinwood
