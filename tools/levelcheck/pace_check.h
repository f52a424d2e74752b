#pragma once
// Plays moves at a player's pace rather than waiting for the board to settle: a stored solution must win and
// a stored trap end stuck however fast or slowly they are tapped (docs/level-tools.md).

#include <string>
#include <vector>

#include "game/level_data.h"
#include "tools/levelcheck/board_session.h"

namespace pinwood {

class PaceCheck {
  public:
    /// The slot tap follows its screw tap after this long.
    static constexpr float kSlotAfter = 0.3f;
    /// The quick pace, at which a slot tap that finds its slot blocked is tried once more kSlotAfter later.
    static constexpr float kQuickPace = 0.6f;
    /// Seconds from one screw tap to the next: 1, 1.5, ..., 6, then the quick pace.
    static std::vector<float> Paces();

    /// How `moves` end on a fresh board tapped at `pace`: a tap the board does not take is Refused, and
    /// `refused` (when given) says which move's tap it was.
    static BoardSession::End Play(const LevelData& data, const std::vector<Move>& moves, float pace,
                                  uint32_t seed, size_t* refused = nullptr);
    /// Every pace at which `moves` do not end as `expected`, paces of one outcome together, as "at 1.0 s and
    /// 1.5 s a move: stuck" or "at every pace: stuck"; empty when they end so at every pace.
    static std::string Check(const LevelData& data, const std::vector<Move>& moves,
                             BoardSession::End expected, uint32_t seed);
};

}  // namespace pinwood
