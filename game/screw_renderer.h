#pragma once
// Draws a screw head from its screw's pose: seated flush, raised lifted with a shadow under it.

#include "engine/render/renderer.h"

namespace pinwood {

class Screw;

class ScrewRenderer : public engine::Renderer {
  public:
    float alpha = 1;
    void Draw(engine::RenderContext& context) override;
};

}  // namespace pinwood
