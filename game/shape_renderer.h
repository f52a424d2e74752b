#pragma once
// Draws filled polygons and discs in its object's local space: the board's planks, slots, screws and markers
// until their sprites exist. `alpha` multiplies every colour (fades).

#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/render/renderer.h"

namespace pinwood {

class ShapeRenderer : public engine::Renderer {
  public:
    struct Polygon {
        std::vector<engine::Vec2> points;
        engine::Color color;
    };
    struct Disc {
        engine::Vec2 center;
        float radius = 0.1f;
        engine::Color color;
    };
    /// Drawn in order: polygons first, then discs.
    std::vector<Polygon> polygons;
    std::vector<Disc> discs;
    float alpha = 1;

    void Draw(engine::RenderContext& context) override;
};

}  // namespace pinwood
