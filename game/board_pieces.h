#pragma once
// The pieces of a board as the editor handles them: one reference names any piece (a plank, slot, screw, key,
// lock, the item, a mover, spinner, rope or curve), and each can be found under a point, moved, turned and
// removed, the indices that point at it (screws at slots, keys at screws, the solution) kept right.

#include <optional>
#include <string_view>

#include "engine/math/vec.h"
#include "game/level_data.h"

namespace pinwood {

struct PieceRef {
    enum class Kind { Plank, Slot, Screw, Key, Lock, Item, Mover, Spinner, Rope, Curve };
    Kind kind = Kind::Plank;
    int index = 0;
    bool operator==(const PieceRef&) const = default;
};

class BoardPieces {
  public:
    /// How near (board units) a point must come to a slot, screw, key, lock or item, or a line, to pick it.
    static constexpr float kPickRadius = 0.32f;

    static std::string_view KindName(PieceRef::Kind kind);
    static bool Exists(const LevelData& level, PieceRef piece);
    /// The topmost piece under `at`: screws, then slots and the small pieces, then planks front to back.
    static std::optional<PieceRef> At(const LevelData& level, engine::Vec2 at);
    /// Where the piece is: its middle (a plank's outline's, a mover's start, a spinner's centre).
    static engine::Vec2 Centre(const LevelData& level, PieceRef piece);
    /// Moves every point of the piece by `delta`; a screw moves with its slot, so it is moved by re-seating.
    static void Translate(LevelData& level, PieceRef piece, engine::Vec2 delta);
    /// Turns the piece about its centre; pieces without a shape (slots, screws, the item) stay as they are.
    static void Rotate(LevelData& level, PieceRef piece, float radians);
    /// Removes the piece and what cannot stand without it: a slot's screw, a screw's key and lock, a key's
    /// lock (and the reverse); every index into the lists that follow is shifted down.
    static void Remove(LevelData& level, PieceRef piece);
    /// The screw seated in slot `slot`, or -1.
    static int ScrewIn(const LevelData& level, int slot);
};

}  // namespace pinwood
