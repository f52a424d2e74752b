#pragma once
// One pointer (mouse or single touch) event as the window or the automation driver reports it; queued and
// routed by engine/input at the start of the next frame.

#include "engine/math/vec.h"

namespace engine {

struct PointerEvent {
    enum class Kind { Down, Move, Up, Scroll };
    Kind kind = Kind::Down;
    Vec2 screen;       ///< pixels, origin top left, y down
    float scroll = 0;  ///< wheel steps for Scroll, positive away from the user
};

}  // namespace engine
