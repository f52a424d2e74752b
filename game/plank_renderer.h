#pragma once
// Draws a plank from its outline: a soft shadow below and to the right, the outline in a darker shade of its
// colour, its layer's grain tiled at a fixed world size inside it and a rim over every hole. It is a sprite
// whose quad is the plank: `sprite` holds the grain (white with grey lines) and `color` is the plank's own
// colour, which tints and fades the whole plank, so every fade that works on sprites works on planks.

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/sprite_renderer.h"

namespace pinwood {

class PlankRenderer : public engine::SpriteRenderer {
  public:
    /// Grain patterns ("Board/wood_0".."7"), one per plank layer: a cue besides colour.
    static constexpr int kGrains = 8;
    /// World units one repeat of the grain covers.
    static constexpr float kGrainTile = 2.0f;
    /// The most grain tiles along either side of a plank's box; bounds the mesh whatever the outline says.
    static constexpr float kMaxTilesAcross = 16;
    /// Width of the edge stroke, world units.
    static constexpr float kEdgeWidth = 0.05f;

    /// Shared with the resource cache; none draws nothing for that part.
    std::shared_ptr<engine::Texture> rim, shadow;
    engine::Color edge = engine::Color::Hex(0x6b4a2b);
    /// World offset of the shadow; it stays below and to the right however the plank turns, and falls
    /// further the higher the plank's layer, so the plank on top looks on top.
    engine::Vec2 shadowOffset{0.07f, -0.1f};

    /// Drawn with a bright rim around it (the planks a raised screw alone holds).
    bool outlined = false;
    /// Width of that rim beyond the outline, world units.
    static constexpr float kRimWidth = 0.09f;
    static constexpr engine::Color kRimColor{1.0f, 0.93f, 0.55f, 1};

    /// The shadow's offset for a plank of `layer` (0..7).
    static engine::Vec2 ShadowOffset(int layer);

    /// Takes `color` as the plank's, loads the grain of `layer` and cuts the mesh. `outline` is convex, in
    /// the object's local units; `grainOrigin` is where the world origin lies in those units, so
    /// neighbouring planks of one layer continue each other's grain at load.
    void Build(engine::Color color, int layer, std::span<const engine::Vec2> outline,
               std::span<const engine::Vec2> holes, float rimDiameter, engine::Vec2 grainOrigin);
    int grain() const { return grain_; }
    std::span<const engine::Vec2> outline() const { return outline_; }

    void Draw(engine::RenderContext& context) override;

  private:
    int grain_ = 0;
    std::vector<engine::Vec2> outline_, holes_, rimOutline_;
    float rimDiameter_ = 0;
    engine::Vec2 shadowMin_, shadowMax_;
    // The grain: the inset outline cut into one convex piece per grain tile it covers.
    std::vector<engine::Vec2> points_, uvs_;
    std::vector<int> indices_;
};

}  // namespace pinwood
