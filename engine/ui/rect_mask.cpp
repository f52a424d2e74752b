/*
 * Clips to the RectTransform's screen bounds; a rotated mask therefore clips to a larger box.
 */
#include "engine/ui/rect_mask.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Rect RectMask::ScreenClipRect() const {
    return RectTransform::Of(gameObject()).ScreenBounds();
}

}  // namespace engine
