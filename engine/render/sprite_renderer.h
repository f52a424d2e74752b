#pragma once
// Draws a texture as a quad centred on its object, through the object's world transform.

#include <memory>
#include <optional>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

class SpriteRenderer : public Renderer {
  public:
    /// Shared with the resource cache and other renderers; nothing is drawn while it is null.
    std::shared_ptr<Texture> sprite;
    Color color = Color::White();
    bool flipX = false, flipY = false;
    /// Size in world units before the transform's scale; unset means texture size / pixelsPerUnit.
    std::optional<Vec2> size;

    /// The size the quad has in local units (zero without a sprite).
    Vec2 localSize() const;
    void Draw(RenderContext& context) override;
};

}  // namespace engine
