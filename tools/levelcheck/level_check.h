#pragma once
// Checks one level file: its structure once built, its stored solution and trap through the real rules and
// physics, and how hard it is (random playouts and a bounded search for a shorter win).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/level_data.h"
#include "tools/levelcheck/hud_areas.h"
#include "tools/levelcheck/players.h"

namespace pinwood {

struct CheckOptions {
    /// Playouts of each player.
    int playouts = 20;
    /// The players that play them (the others' figures stay empty).
    std::vector<Player> players{kPlayers.begin(), kPlayers.end()};
    uint32_t seed = 1;
    /// Pruning the stored solution, then the breadth-first search, stop after this many simulated moves.
    int searchMoves = 150;
    /// The HUD buttons at each screen shape; no slot may lie under one. Empty: not checked.
    std::vector<ShapeAreas> hud;
};

/// How one player fared over its playouts.
struct PlayerFigures {
    int playouts = 0, won = 0, stuck = 0;
    double meanMovesToStuck = 0;

    double wonShare() const { return playouts ? static_cast<double>(won) / playouts : 0; }
    double stuckShare() const { return playouts ? static_cast<double>(stuck) / playouts : 0; }
};

struct LevelReport {
    std::string file;
    int number = 0;
    bool passed = false;
    std::string reason;  ///< why it failed; empty when it passed
    int planks = 0, screws = 0, slots = 0, lockedSlots = 0;
    int solutionMoves = 0;
    /// How alike the two most alike touching planks look, and for which vision; empty when none touch.
    std::string contrast;
    /// The touching pair closest in CIE L*, as "21.0 (planks 0 and 3)"; empty when none touch.
    std::string lightness;
    /// The random player's figures (the first of `players`), kept under their old names for the generator.
    int playouts = 0, stuck = 0, won = 0;
    double meanMovesToStuck = 0;
    /// Each player's figures, in the order of kPlayers (random, novice, greedy, look-ahead).
    std::array<PlayerFigures, 4> players;
    /// Shortest win the search and the pruning of the stored solution found; solutionMoves when none.
    int shortestFound = 0;
    /// Depth to which every move sequence was tried (no shorter win there).
    int searchedDepth = 0;
    /// The search tried every board up to one move short of the stored solution and found no win.
    bool minimal = false;
    bool trapShown = false;  ///< a stored trap or a playout ended stuck
    /// The moves of the first playout that ended stuck, as taps (a ready-made trap for the file).
    std::vector<TapData> stuckPlayout;

    double stuckShare() const { return playouts ? static_cast<double>(stuck) / playouts : 0; }
};

class LevelCheck {
  public:
    /// `number` is the level's number (from its file name); 0 when the name carries none.
    static LevelReport Run(const std::string& file, int number, const CheckOptions& options);
};

}  // namespace pinwood
