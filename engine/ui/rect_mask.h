#pragma once
// Clips the drawing and the pointer ray-cast of everything below this object to its rectangle (the
// screen-aligned box around it).

#include "engine/math/rect.h"
#include "engine/scene/component.h"

namespace engine {

class RectMask : public Component {
  public:
    Rect ScreenClipRect() const;
};

}  // namespace engine
