#pragma once
// What the event system tells a UI handler about the pointer: where it is, where the press began and which
// objects are pressed, dragged and hovered. Screen pixels, origin top left, y down.

#include "engine/math/vec.h"
#include "engine/scene/game_object.h"

namespace engine {

struct PointerEventData {
    Vec2 position;                    ///< the pointer now
    Vec2 pressPosition;               ///< where the current press went down
    Vec2 delta;                       ///< movement since the previous event of this press
    float scrollDelta = 0;            ///< wheel steps of a scroll event, positive away from the user
    Ref<GameObject> pointerEnter;     ///< the object whose graphic is under the pointer
    Ref<GameObject> rawPointerPress;  ///< the object whose graphic the press hit
    Ref<GameObject> pointerPress;     ///< the object that took the press (down or click handler)
    Ref<GameObject> pointerDrag;      ///< the object that takes drags of this press
    bool dragging = false;
    bool eligibleForClick = false;  ///< cleared once a drag of another object begins
};

}  // namespace engine
