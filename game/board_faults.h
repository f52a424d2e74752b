#pragma once
// The first fault of a board a player could not see past, with the piece it lies on: a hole outside its
// plank (or too near its edge), a slot under a HUD button, two touching planks that look alike, two planks
// of one layer overlapping at the start. The workshop's editor marks it on the board as it is made; the level
// checker refuses a level for the same faults.

#include <optional>
#include <string>
#include <vector>

#include "engine/math/rect.h"
#include "game/board_pieces.h"
#include "game/level_data.h"

namespace pinwood {

struct BoardFault {
    PieceRef piece;
    std::string what;
    /// The other piece of a fault between two (overlapping or look-alike planks).
    std::optional<PieceRef> other = std::nullopt;
};

class BoardFaults {
  public:
    /// How deep (board units) two outlines of one layer may cross before they overlap: edges laid against
    /// each other touch, they do not overlap.
    static constexpr float kOverlapSlack = 0.02f;

    /// The first fault of `level`, or none; `hudBoxes` are the HUD buttons' world boxes (none: not checked).
    static std::optional<BoardFault> First(const LevelData& level, const std::vector<engine::Rect>& hudBoxes);
    /// The first two planks of one layer that overlap at the start, as "planks i and j (layer L) overlap".
    static std::optional<BoardFault> Overlap(const LevelData& level);
};

}  // namespace pinwood
