#pragma once
// The level's collectible item: it bobs a little above and below where it was placed, and the first
// "Player" piece to touch it during play collects it (its particle plays; it stays shown and stops bobbing).

#include "engine/math/vec.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"

namespace pinwood {

class Items : public engine::Component {
  public:
    bool isActivated = false;
    /// Played when the item is collected; may be absent.
    engine::Ref<engine::ParticleSystem> particle;
    /// The item was given a new resting point and stops bobbing.
    bool isTele = false;

    static constexpr float kBob = 0.02f;
    static constexpr float kSpeed = 0.3f;

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    /// Hooks for the scene; nothing in the game calls them.
    virtual void Active() {}
    virtual void Deactivate();
    void Tele(engine::Vec2 pos);

  private:
    bool isUp = true;
    engine::Vec2 up, down;
    float speed = kSpeed;
};

}  // namespace pinwood
