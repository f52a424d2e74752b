/*
 * Converts the locally stored shapes to world space at each draw, so moving the object needs no
 * change to them.
 */
#include "game/shape_renderer.h"

#include "engine/render/draw2d.h"
#include "engine/scene/game_object.h"

namespace pinwood {

void ShapeRenderer::Draw(engine::RenderContext& context) {
    if (alpha <= 0) return;
    engine::Affine2 toWorld = transform().LocalToWorld();
    for (const Polygon& p : polygons)
        engine::Draw2D::WorldPolygon(context, toWorld, p.points, p.color.WithAlpha(p.color.a * alpha));
    // A radius takes only the x scale, so discs stay round under uneven scaling.
    float scale = transform().lossyScale().x;
    for (const Disc& d : discs)
        engine::Draw2D::WorldCircle(context, toWorld.Apply(d.center), d.radius * scale,
                                    d.color.WithAlpha(d.color.a * alpha));
}

}  // namespace pinwood
