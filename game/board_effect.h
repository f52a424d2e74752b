#pragma once
// A short ring that grows and fades where a slot is blocked or a screw moves: the board's particle effect
// until the engine has particles.

#include "engine/math/color.h"
#include "engine/render/renderer.h"

namespace pinwood {

class BoardEffect : public engine::Renderer {
  public:
    engine::Color color = engine::Color::Hex(0xff5a3c);
    float duration = 0.35f;
    /// Times the effect was played since creation.
    int plays = 0;

    void Play();
    bool isPlaying() const { return age_ < duration; }

    void Update() override;
    void Draw(engine::RenderContext& context) override;

  private:
    float age_ = 1e9f;
};

}  // namespace pinwood
