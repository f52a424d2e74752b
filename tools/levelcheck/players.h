#pragma once
// Players of different skill, each playing a level from the start over seeded playouts: how often each wins
// or gets stuck is what the difficulty curve is measured by (docs/level-tools.md defines them).

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/level_data.h"
#include "tools/levelcheck/board_session.h"

namespace pinwood {

enum class Player { Random, Novice, Greedy, Lookahead };
inline constexpr std::array<Player, 4> kPlayers{Player::Random, Player::Novice, Player::Greedy,
                                                Player::Lookahead};
std::string_view PlayerName(Player player);

struct PlayerShares {
    int playouts = 0, won = 0, stuck = 0;
    double meanMovesToStuck = 0;
    /// The moves of the first playout that ended stuck (a ready-made trap); empty when none did.
    std::vector<Move> firstStuck;
    /// The first move of every playout, in playout order.
    std::vector<Move> firstMoves;

    double wonShare() const { return playouts ? static_cast<double>(won) / playouts : 0; }
    double stuckShare() const { return playouts ? static_cast<double>(stuck) / playouts : 0; }
};

class Players {
  public:
    /// `playouts` games of `player` from the start, playout p seeded from `seed` and p, each at most
    /// `cap` moves. Wins and stuck boards are counted from a replay on a fresh board.
    static PlayerShares Play(Player player, const LevelData& data, uint32_t seed, int playouts, int cap);
    /// The seed of playout `p`.
    static uint32_t PlayoutSeed(uint32_t seed, int p);
    /// The moves the novice chooses among on `board`: a screw that holds wood into a slot that pins
    /// nothing; failing that, any move of a screw that holds wood; failing that, any move.
    static std::vector<Move> NoviceChoices(const BoardSession& board);
};

}  // namespace pinwood
