#pragma once
// A board being made in the workshop's editor: its level data, name and author, the piece selected, and every
// edit undoable and redoable (kept whole, so limited only by memory). Pieces are placed from the palette,
// dragged, turned and removed through here; a hole dropped near a slot snaps onto it and a screw always sits
// in a slot. Any change to the board itself drops the stored solution: it was found for the old board.

#include <optional>
#include <string>
#include <vector>

#include "game/board_pieces.h"
#include "game/level_data.h"
#include "game/plank_kinds.h"

namespace pinwood {

class BoardEdits {
  public:
    /// What the palette places: a plank of a shipped kind or one of the other pieces.
    struct Tool {
        enum class Kind {
            Plank,
            Screw,
            Slot,
            LockedSlot,
            Key,
            Item,
            PlayerTag,
            WallTag,
            Mover,
            Spinner,
            Rope,
            Curve
        };
        Kind kind = Kind::Plank;
        PlankKind plank = PlankKind::Bar2;
    };
    /// How near (board units) a dropped hole or screw comes to a slot to be put into it.
    static constexpr float kSnap = 0.3f;
    /// Turns snap to this many degrees unless free turning is asked.
    static constexpr float kTurnStepDegrees = 15;
    static constexpr size_t kMaxNameChars = 32;

    struct Board {
        LevelData level;
        std::string name, author;
    };

    explicit BoardEdits(Board board) : board_(std::move(board)) {}

    const Board& board() const { return board_; }
    const LevelData& level() const { return board_.level; }
    std::optional<PieceRef> selected() const { return selected_; }
    void Select(std::optional<PieceRef> piece);
    /// Selects what lies under `at`; nothing when nothing does.
    std::optional<PieceRef> SelectAt(engine::Vec2 at);

    /// Places a piece of `tool` at `at` and selects it; false with `why` set when it cannot go there (a key
    /// needs the screw it frees under it, a tag the plank it marks).
    bool Place(const Tool& tool, engine::Vec2 at, std::string& why);

    /// A drag of the selected piece: the board as it was when it began, the piece moved by the whole `delta`
    /// (or turned by the whole `radians`) at each step, and one undo step for all of it at the end.
    void BeginDrag();
    void DragBy(engine::Vec2 delta);
    /// Turns to `radians` from the start of the drag, in steps of kTurnStepDegrees unless `free`.
    void TurnBy(float radians, bool free);
    void EndDrag();
    /// Stretches the selected bar: its end `end` (0 the first hole, 1 the last) goes to `at`, the other end
    /// staying, the angle in steps of kTurnStepDegrees unless `free`, the length at least kShortestBar; its
    /// holes stay spread evenly between the ends. Part of a drag, as DragBy. False (with `why`) for a piece
    /// that is not a bar with two holes or more.
    bool StretchTo(int end, engine::Vec2 at, bool free, std::string& why);
    static constexpr float kShortestBar = 0.6f;
    bool dragging() const { return dragStart_.has_value(); }

    /// One-step edits of the selected piece; false with `why` when there is none or it cannot.
    bool Move(engine::Vec2 delta, std::string& why);
    bool Rotate(float degrees, std::string& why);
    bool Delete(std::string& why);
    /// A plank one layer up (+1) or down (-1), within 0..7.
    bool Layer(int step, std::string& why);
    bool Colour(engine::Color color, std::string& why);
    /// The name or author, printable characters only, cut at kMaxNameChars.
    void SetName(const std::string& name);
    void SetAuthor(const std::string& author);
    /// A solution found for this very board (a test play's win that replays, or the solver's).
    void SetSolution(std::vector<TapData> solution);

    bool Undo();
    bool Redo();
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    /// Counts every change made, undo and redo included: a view rebuilds when it moves on.
    int version() const { return version_; }

    /// Keeps only the characters a board's name may hold.
    static std::string Printable(const std::string& text);

  private:
    /// Records the board for undo, then changes it.
    template <class Change>
    void Edit(Change change);
    void Changed();
    /// Puts the selected plank's nearest hole onto a slot within kSnap, or the selected screw into one.
    void Snap();
    bool NeedSelection(std::string& why) const;

    Board board_;
    std::optional<PieceRef> selected_;
    std::vector<Board> undo_, redo_;
    std::optional<Board> dragStart_;
    bool dragChanged_ = false;
    int version_ = 0;
};

}  // namespace pinwood
