// A level's stored solution played as a player who lets the board settle plays it: a screw tap, the
// screw's rise, a slot tap, the screw's travel into it, then frames until every plank is at rest (the
// game's own rest, which the level checker uses too) or 4 s have passed; a locked screw waits for its key.
// The waits are measured on the game itself, so a replay at a fixed pace cannot tap before a falling plank
// has freed what the next move needs. Where a player's quick pace loses a board whose planks must fall in
// one order, the checker's pace is tried.

#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "bench/headless_game.h"
#include "engine/resources/resources.h"
#include "game/board_rest.h"
#include "game/node.h"
#include "game/screw.h"

namespace bench {

struct PacedTap {
    bool screw = false;
    int index = 0;
    double waitAfter = 0;  ///< game seconds from the tap's frame to the next tap
};

struct PacedSolution {
    std::vector<PacedTap> taps;
    bool won = false;  ///< whether it won when it was paced
    /// The game seconds the taps take, a frame each and their waits.
    double seconds() const {
        double total = 0;
        for (const PacedTap& tap : taps)
            total += engine::Runtime::kFrame + tap.waitAfter;
        return total;
    }
};

/// Runs frames of `game` while `busy()` holds, at most 4 s of them; the seconds run.
template <typename Busy>
double FramesWhile(HeadlessGame& game, Busy busy) {
    constexpr int kMostFrames = static_cast<int>(4 / engine::Runtime::kFrame);
    int frames = 0;
    for (; frames < kMostFrames && busy(); ++frames)
        game.runtime.Frame(engine::Runtime::kFrame);
    return frames * static_cast<double>(engine::Runtime::kFrame);
}

/// How a player plays: the wait for a raised screw before its slot, and how long the board must have been
/// still after a move.
struct Pace {
    float riseSeconds = 0.3f;
    int stillFrames = pinwood::BoardRest::kRestFrames;
};

/// Plays level n's stored solution once on `game` at `pace`, measuring each wait.
inline PacedSolution PaceSolution(HeadlessGame& game, int n, Pace pace) {
    const float kRiseSeconds = pace.riseSeconds;
    std::ifstream file(engine::Resources::root() / "Levels" / ("Level_" + std::to_string(n) + ".json"));
    nlohmann::json solution = nlohmann::json::parse(file, nullptr, false)["solution"];
    PacedSolution paced;
    if (!solution.is_array()) return paced;
    pinwood::Level& level = game.Load(n);
    for (const auto& step : solution) {
        PacedTap tap;
        tap.screw = step.contains("screw");
        tap.index = step.value(tap.screw ? "screw" : "slot", -1);
        const size_t pieces = tap.screw ? level.Screws.size() : level.Nodes.size();
        if (tap.index < 0 || static_cast<size_t>(tap.index) >= pieces) return paced;
        if (tap.screw) {
            // A locked screw waits for the plank that frees its key, as a player watching it would.
            pinwood::Screw& screw = *level.Screws[tap.index];
            double locked = FramesWhile(game, [&] { return screw.isLocks; });
            if (!paced.taps.empty()) paced.taps.back().waitAfter += locked;
            game.Tap(screw);
            game.runtime.Advance(kRiseSeconds);
            tap.waitAfter = kRiseSeconds;
        } else {
            game.Tap(*level.Nodes[tap.index]);
            // The screw travels into the slot before anything it lets go can move.
            game.runtime.Advance(pinwood::Screw::kTravelSeconds);
            pinwood::BoardRest rest;
            rest.Arm(level.Woods);
            int still = 0;
            tap.waitAfter = pinwood::Screw::kTravelSeconds + FramesWhile(game, [&] {
                                rest.Step();
                                still = rest.armed() ? 0 : still + 1;
                                return still < pace.stillFrames - pinwood::BoardRest::kRestFrames + 1;
                            });
        }
        paced.taps.push_back(tap);
    }
    game.runtime.Advance(4);  // as a replay ends: the win's delay and its popup
    paced.won = game.controller->currentState != pinwood::GameController::State::Playing;
    return paced;
}

/// Level n's solution at the first of a few paces that wins it, each tried on a game of its own (a level
/// played again in one game can take another course): a player's quick pace, then the level checker's
/// (the slot tapped at once, the board still for 0.18 s after each move).
inline PacedSolution PaceSolution(int n, bool device) {
    PacedSolution paced;
    for (Pace pace : {Pace{}, Pace{engine::Runtime::kFrame, 11}, Pace{0.3f, 11}}) {
        HeadlessGame game(device);
        if (paced = PaceSolution(game, n, pace); paced.won) break;
    }
    return paced;
}

}  // namespace bench
