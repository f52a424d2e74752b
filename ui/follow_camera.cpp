/*
 * Converts the pointer to world x and y at each Update and derives z from the camera: a camera at
 * z -10 gives 0.
 */
#include "ui/follow_camera.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"

namespace pinwood {

void followCamera::Update() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Vec2 world = camera->ScreenToWorldPoint(engine::Input::mousePosition());
    float depth = camera->transform().position().z + 10.0f;
    transform().SetPosition(engine::Vec3(world, depth));
}

}  // namespace pinwood
