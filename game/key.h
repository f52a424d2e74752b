#pragma once
// A key piece: the first plank to touch it frees its screw and breaks its lock, then the key hides. It asks
// nothing of the play state, so a plank falling onto it during the win sequence still opens the lock.

#include "engine/scene/component.h"
#include "game/board_piece.h"

namespace pinwood {

class Screw;
class Lock;

class Key : public engine::Component, public BoardPiece {
  public:
    /// The screw this key frees.
    engine::Ref<Screw> screw;
    /// The lock this key breaks.
    engine::Ref<Lock> ic_lock;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace pinwood
