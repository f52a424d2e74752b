#pragma once
// A slot: a fixed place on the board that holds at most one screw. A tap on a free slot drives the raised
// screw into it, unless a plank's solid wood covers it.

#include "engine/physics/physics_layers.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "game/board_piece.h"

namespace pinwood {

class Screw;

class Node : public engine::Component, public BoardPiece {
  public:
    /// The screw seated here; none when free.
    engine::Ref<Screw> screw;
    int nodeIndex = 0;
    /// Played when a tap finds the slot blocked; a child of the slot.
    engine::Ref<engine::ParticleSystem> particle;
    /// The layers whose colliders block this slot (every plank layer).
    engine::LayerMask layerMask = 0;
    /// Locked until the player watches a rewarded video (extra slot).
    bool isLockAds = false;
    /// The lock marker drawn over a locked slot; a child of the slot.
    engine::Ref<engine::GameObject> ads;
    /// Holds a screw; kept by LockUpdate and set at once when a screw is seated.
    bool hasSew = false;

    /// Radius factor of the blocking circle (times the board scale).
    static constexpr float kBlockRadius = 0.1f;

    void SetIndex(int id) { nodeIndex = id; }
    void LockUpdate();
    void RemoveScrew();
    void HideAds();
    /// Whether a screw could go in now: not locked, empty and no blocking collider over it.
    bool HaveDown(float radius) const;
    /// A blocking collider overlaps the circle of `radius` x board scale around the slot.
    bool IsBlocked(float radius) const;
    void ShowPopupAddNode();

    void Start() override { LockUpdate(); }
    void OnPointerDown() override;
};

}  // namespace pinwood
