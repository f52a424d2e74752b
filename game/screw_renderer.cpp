/*
 * Paints one screw as flat shapes from back to front, reading pose and lock state afresh from the
 * Screw on the same object, so nothing has to be kept in step when they change.
 */
#include "game/screw_renderer.h"

#include <array>
#include <cmath>

#include "engine/render/draw2d.h"
#include "engine/scene/game_object.h"
#include "game/screw.h"

namespace pinwood {

using engine::Color;
using engine::Vec2;

void ScrewRenderer::Draw(engine::RenderContext& context) {
    Screw* screw = gameObject().GetComponent<Screw>();
    if (!screw || alpha <= 0) return;
    Vec2 scale = transform().lossyScale();
    float r = 0.2f * scale.x;
    Vec2 center = transform().position().xy();
    bool raised = !screw->isOff;
    // At scale 1 the radius is 0.2 and a raised head is drawn 0.18 above the object's position,
    // while the shadow stays on it.
    Vec2 head = center + Vec2(0, raised ? 0.18f * scale.y : 0);
    if (raised)
        engine::Draw2D::WorldCircle(context, center, r * 0.9f, Color::Black().WithAlpha(0.35f * alpha));
    Color rim = screw->isLocks ? Color::Hex(0x7a7f88) : Color::Hex(0x8e949c);
    engine::Draw2D::WorldCircle(context, head, r, rim.WithAlpha(alpha));
    engine::Draw2D::WorldCircle(context, head, r * 0.8f,
                                Color::Hex(raised ? 0xe9edf2 : 0xc9cfd6).WithAlpha(alpha));
    // The cross of the head.
    float a = 0.8f * r, b = 0.14f * r;
    std::array<Vec2, 4> bar{Vec2{-a, -b}, Vec2{a, -b}, Vec2{a, b}, Vec2{-a, b}};
    std::array<Vec2, 4> upright{Vec2{-b, -a}, Vec2{b, -a}, Vec2{b, a}, Vec2{-b, a}};
    // The bars are already sized from r, so the transform only turns and places them.
    engine::Affine2 at = engine::Affine2::TRS(head, 20, {1, 1});
    Color slit = Color::Hex(0x4a4f57).WithAlpha(alpha);
    engine::Draw2D::WorldPolygon(context, at, bar, slit);
    engine::Draw2D::WorldPolygon(context, at, upright, slit);
}

}  // namespace pinwood
