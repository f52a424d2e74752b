/*
 * Ages a one-shot circle: Play restarts it from zero, even midway, Update adds game time, and Draw
 * paints it by the elapsed share of `duration`.
 */
#include "game/board_effect.h"

#include "engine/render/draw2d.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace pinwood {

void BoardEffect::Play() {
    ++plays;
    age_ = 0;
}

void BoardEffect::Update() {
    if (isPlaying()) age_ += engine::Time::deltaTime();
}

void BoardEffect::Draw(engine::RenderContext& context) {
    // Also keeps a zero `duration` away from the division below.
    if (!isPlaying()) return;
    float t = age_ / duration;
    float scale = transform().lossyScale().x;
    engine::Vec2 center = transform().position().xy();
    // At t = 0.5 the radius is 0.325 times the x scale and the alpha is 0.3.
    engine::Draw2D::WorldCircle(context, center, (0.2f + 0.25f * t) * scale, color.WithAlpha(0.6f * (1 - t)));
}

}  // namespace pinwood
