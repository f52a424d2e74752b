#pragma once
// Draws a plank from its outline: a soft shadow below and to the right, the outline in its wood's edge
// colour, the wood's grain tiled at a fixed world size inside it and a rim over every hole. It is a sprite
// whose quad is the plank: `sprite` holds the grain and `color` tints and fades the whole plank, so every
// fade that works on sprites works on planks.

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/sprite_renderer.h"

namespace pinwood {

class PlankRenderer : public engine::SpriteRenderer {
  public:
    /// Base colours of the six woods ("Board/wood_0".."5"), in texture order.
    static const std::array<engine::Color, 6> kWoodColors;
    /// World units one repeat of the grain covers.
    static constexpr float kGrainTile = 2.0f;
    /// The most grain tiles along either side of a plank's box; bounds the mesh whatever the outline says.
    static constexpr float kMaxTilesAcross = 16;
    /// Width of the edge stroke, world units.
    static constexpr float kEdgeWidth = 0.05f;

    /// The wood whose base colour lies nearest `color` (RGB distance).
    static int NearestWood(engine::Color color);

    /// Shared with the resource cache; none draws nothing for that part.
    std::shared_ptr<engine::Texture> rim, shadow;
    engine::Color edge = engine::Color::Hex(0x6b4a2b);
    /// World offset of the shadow; it stays below and to the right however the plank turns.
    engine::Vec2 shadowOffset{0.07f, -0.1f};

    /// Picks the wood nearest `color`, loads its pictures and cuts the mesh. `outline` is convex, in the
    /// object's local units; `grainOrigin` is where the world origin lies in those units, so neighbouring
    /// planks of one wood continue each other's grain at load.
    void Build(engine::Color color, std::span<const engine::Vec2> outline,
               std::span<const engine::Vec2> holes, float rimDiameter, engine::Vec2 grainOrigin);
    int wood() const { return wood_; }

    void Draw(engine::RenderContext& context) override;

  private:
    int wood_ = 0;
    std::vector<engine::Vec2> outline_, holes_;
    float rimDiameter_ = 0;
    engine::Vec2 shadowMin_, shadowMax_;
    // The grain: the inset outline cut into one convex piece per grain tile it covers.
    std::vector<engine::Vec2> points_, uvs_;
    std::vector<int> indices_;
};

}  // namespace pinwood
