#pragma once
// One level running headless on the virtual clock, driven by real taps through the input routing: the
// checker's way of playing a board. Exactly one session lives at a time (it owns the runtime).

#include <memory>
#include <string>
#include <vector>

#include "engine/app/runtime.h"
#include "game/level_data.h"
#include "game/log_step.h"

namespace pinwood {

class GameController;
class Level;

/// A move: raise `screw`, drive it into `slot`.
struct Move {
    int screw = 0;
    int slot = 0;
    bool operator==(const Move&) const = default;
};

/// A moment of a settled board to come back to: the undo record of its pieces, and what an undo leaves out
/// because it puts planks back at rest: how each plank moves, whether it fell out of the simulation, and
/// where the moving obstacles are on their way.
struct BoardState {
    struct Motion {
        engine::Vec2 velocity;
        float spin = 0;  ///< degrees per second
    };
    struct Plank {
        Motion motion;
        bool simulated = true;
    };
    struct Mover {
        engine::Vec3 position;
        float rotation = 0;
        Motion motion;
        int index = 0;  ///< the way-point walk, for a mover that walks
        bool forward = true, moving = false;
        engine::Vec2 target;
    };
    LogStep pieces;
    std::vector<Plank> planks;
    std::vector<Mover> movers;
};

class BoardSession {
  public:
    /// Builds `data` (which must have passed LevelParser::Validate) and runs its first frames; the runtime's
    /// random generator is seeded with `seed`.
    BoardSession(const LevelData& data, uint32_t seed);
    ~BoardSession();

    Level& level() const;
    /// The level's win has been decided (the controller left play).
    bool Won() const;
    /// No slot could take a screw and the board is not won.
    bool Stuck() const;
    /// Every move the rules would accept now, screws and slots in list order.
    std::vector<Move> LegalMoves() const;
    /// Taps the screw, then the slot, then lets the board settle. Empty, or what went wrong.
    std::string Play(const Move& move);
    /// One tap of a stored solution; a slot tap also lets the board settle. Empty, or what went wrong.
    std::string Tap(const TapData& tap);
    /// One tap and one frame, no waiting: whether the board took it (the screw rose, or the raised screw
    /// set off for the slot). For play at a fixed pace.
    bool Press(const TapData& tap);
    /// Runs the clock `seconds` on.
    void Wait(float seconds) { Advance(seconds); }
    /// Runs the clock until the board is at rest (see docs/level-tools.md), at most kSettleMax.
    void Settle();
    /// Which slots hold a screw, which planks are gone and which locks are open, as one comparable key.
    /// Screws are alike (any screw in a slot pins the same holes), so which screw sits where is left out.
    std::string StateKey() const;
    /// How many planks have fallen below the win line.
    int PlanksGone() const;
    /// Whether screw `screw` pins some plank now.
    bool Holds(int screw) const;
    /// Whether a screw seated in slot `slot` would pin no plank (no hole lies over it).
    bool PinsNothing(int slot) const;
    /// The board now, between moves (no screw raised).
    BoardState Save() const;
    /// Puts the board back as `state`, saved of this session, has it. Not once the win is decided: the
    /// controller has left play, so a won board is built afresh instead.
    void Restore(const BoardState& state);
    enum class End { Won, Stuck, Open, Refused };
    /// How `moves` end when played from the start on a fresh board (a win ends them early); no other session
    /// may live meanwhile. A board met through restored states parts a little from the replayed one, so
    /// what is found through them is confirmed this way.
    static End Replayed(const LevelData& data, const std::vector<Move>& moves, uint32_t seed);
    /// Simulated seconds so far.
    double seconds() const { return seconds_; }

    /// A move that changes nothing physical is seated within this; the board then rests within kSettleMax.
    static constexpr float kSettleStep = 0.1f;
    static constexpr float kSettleMax = 4.0f;
    /// Frame length of the virtual clock while settling: three physics steps a frame.
    static constexpr float kFrame = 0.06f;

  private:
    void TapAt(engine::Vec2 world);
    void Advance(float seconds);
    bool Resting() const;
    bool WinPending() const;

    std::unique_ptr<engine::Runtime> runtime_;
    GameController* controller_ = nullptr;
    double seconds_ = 0;
};

}  // namespace pinwood
