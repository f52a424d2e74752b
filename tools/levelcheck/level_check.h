#pragma once
// Checks one level file: its structure once built, its stored solution and trap through the real rules and
// physics, and how hard it is (random playouts and a bounded search for a shorter win).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/level_data.h"
#include "tools/levelcheck/first_moves.h"
#include "tools/levelcheck/hud_areas.h"
#include "tools/levelcheck/players.h"

namespace pinwood {

struct CheckOptions {
    /// Playouts of each player.
    int playouts = 8;
    /// The players that play them (the others' figures stay empty).
    std::vector<Player> players{kPlayers.begin(), kPlayers.end()};
    uint32_t seed = 1;
    /// Pruning the stored solution, then the breadth-first search, stop after this many simulated moves.
    int searchMoves = 30000;
    /// The HUD buttons at each screen shape; no slot may lie under one. Empty: not checked.
    std::vector<ShapeAreas> hud;
    /// The measured checks whose faults fail a level; the others' faults are only reported.
    std::vector<std::string> strict = kStrictByDefault;
    /// Whether a fault of `check` fails a level.
    bool Strict(const std::string& check) const;
    /// Only the checks that need neither the players nor the search (the test suite's run): "minimal" and
    /// the curve are not judged, and only a stored trap shows that a board can jam.
    bool quick = false;
    /// A board being made in the workshop: one without a solution (a draft) is checked with the solver's
    /// win, and a board with no trap is reported, not failed.
    bool draft = false;

    /// The checks that are measured on every level: "design" (an idea, size, solution and trap length),
    /// "trap" (from level 4 on the file stores its designed mistake),
    /// "minimal" (the search proves the solution shortest), "pace" (the solution wins and the trap ends
    /// stuck at every pace), "reads" (physics a player can read), "curve" (the novice's band and its
    /// neighbours, over all levels), "variety" (layout distance, over all levels).
    static const std::vector<std::string> kMeasures;
    static const std::vector<std::string> kStrictByDefault;
};

/// How one player fared over its playouts.
struct PlayerFigures {
    int playouts = 0, won = 0, stuck = 0;
    double meanMovesToStuck = 0;

    double wonShare() const { return playouts ? static_cast<double>(won) / playouts : 0; }
    double stuckShare() const { return playouts ? static_cast<double>(stuck) / playouts : 0; }
    /// Why the level failed: the fault that stopped the check, or every strict fault.
    std::string Failure() const;
    /// Adds a fault of `check`: to `faults` (failing the level) when `options` hold this level to the
    /// check, to `measures` otherwise. An empty `what` is no fault.
    void Measure(const CheckOptions& options, const std::string& check, const std::string& what);
};

struct LevelReport {
    std::string file;
    int number = 0;
    bool passed = false;
    /// A fault that stopped the check (the file is refused, its solution does not win, ...); empty when
    /// none did.
    std::string reason;
    /// Every fault of a strict measured check, each "check: what"; any one fails the level.
    std::vector<std::string> faults;
    /// The check ran to its end: every figure below was measured, even when a strict check failed.
    bool measured = false;
    std::string idea;
    std::vector<std::string> mechanics;
    bool walkthrough = false;
    int planks = 0, screws = 0, slots = 0, lockedSlots = 0;
    /// Pieces beyond planks and screws: keys (with their locks), movers, spinners, ropes and curves, the
    /// item.
    int keys = 0, movers = 0, spinners = 0, lines = 0;
    bool item = false;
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
    /// Faults of the measured checks that do not fail this level, each "check: what".
    std::vector<std::string> measures;
    /// Free slots at the start (the opening).
    int openingSlots = 0;
    /// Steps of the solution after the first that start with exactly one free slot.
    int oneFreeSteps = 0;
    /// The solution moves every screw exactly once.
    bool everyScrewOnce = false;
    /// The solution parks a screw (puts it where it pins nothing, then moves it again) or uses a slot that
    /// wood covers at the start.
    bool parks = false, hiddenSlot = false;
    int trapMoves = 0;
    /// How many of the novice's distinct first moves leave no win (when the novice plays).
    FirstMoveFigures firstMoves;
    /// The level whose layout is nearest this one's (0: none compared) and how near (LayoutDistance).
    int nearest = 0;
    double nearestDistance = 0;
    /// The moves of the first playout that ended stuck, as taps (a ready-made trap for the file).
    std::vector<TapData> stuckPlayout;
    /// The solution checked: the file's, or for a draft the solver's win.
    std::vector<TapData> solution;

    double stuckShare() const { return playouts ? static_cast<double>(stuck) / playouts : 0; }
    /// Why the level failed: the fault that stopped the check, or every strict fault.
    std::string Failure() const;
    /// Adds a fault of `check`: to `faults` (failing the level) when `options` hold this level to the
    /// check, to `measures` otherwise. An empty `what` is no fault.
    void Measure(const CheckOptions& options, const std::string& check, const std::string& what);
};

class LevelCheck {
  public:
    /// `number` is the level's number (from its file name); 0 when the name carries none.
    static LevelReport Run(const std::string& file, int number, const CheckOptions& options);
};

}  // namespace pinwood
