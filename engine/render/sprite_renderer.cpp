/*
 * Sizes the sprite's quad in local units, centres it on the origin and passes it to Draw2D with
 * the object's world matrix.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/draw2d.h"
#include "engine/scene/transform.h"

namespace engine {

Vec2 SpriteRenderer::localSize() const {
    if (size) return *size;
    if (!sprite || sprite->pixelsPerUnit <= 0) return {};
    // A 200x100 texture at 100 pixels per unit measures 2x1.
    return Vec2(static_cast<float>(sprite->width()), static_cast<float>(sprite->height())) /
           sprite->pixelsPerUnit;
}

void SpriteRenderer::Draw(RenderContext& context) {
    if (!sprite) return;
    Vec2 extent = localSize();
    Rect local{-extent.x / 2, -extent.y / 2, extent.x, extent.y};
    Draw2D::WorldQuad(context, sprite.get(), transform().LocalToWorld(), local, color, flipX, flipY);
}

}  // namespace engine
