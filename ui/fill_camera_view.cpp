/*
 * Resizes and recentres the sprite in LateUpdate from the main camera's current size, aspect and
 * position, so camera changes made in Update are already included.
 */
#include "ui/fill_camera_view.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"

namespace pinwood {

void FillCameraView::LateUpdate() {
    engine::Camera* camera = engine::Camera::main();
    auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!camera || !sprite || !sprite->sprite || sprite->sprite->height() == 0) return;
    float viewHeight = 2 * camera->orthographicSize;
    float viewWidth = viewHeight * camera->aspect();
    float pictureAspect =
        static_cast<float>(sprite->sprite->width()) / static_cast<float>(sprite->sprite->height());
    // The larger height covers both directions. With a square picture, a view 5 wide and 10 high
    // gives 10 x 10, and a view 20 wide and 10 high gives 20 x 20.
    float height = std::max(viewHeight, viewWidth / pictureAspect);
    sprite->size = engine::Vec2(height * pictureAspect, height);
    engine::Vec3 cameraPosition = camera->transform().position();
    transform().SetPosition(engine::Vec3(cameraPosition.x, cameraPosition.y, transform().position().z));
}

}  // namespace pinwood
