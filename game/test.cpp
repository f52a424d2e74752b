/*
 * One query per touch returns a single collider, so several overlapping ones still give one line,
 * and no hit logs nothing.
 */
#include "game/test.h"

#include "engine/log/debug_log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/scene/game_object.h"

namespace pinwood {

void Test::OnPointerDown() {
    engine::Collider2D* hit =
        engine::Physics2D::OverlapCircle(transform().position().xy(), radius, LayerMask);
    if (hit) engine::Debug::LogError(hit->gameObject().name);
}

}  // namespace pinwood
