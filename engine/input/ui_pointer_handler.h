#pragma once
// The UI's side of touch routing: input asks it first whether a point lies over a UI element and lets it
// take the event; only what the UI leaves goes on to the colliders.

#include "engine/input/pointer_event.h"

namespace engine {

class UiPointerHandler {
  public:
    virtual ~UiPointerHandler() = default;
    /// True when an interactive-or-blocking UI element lies under `screen`.
    virtual bool IsPointerOverUi(Vec2 screen) const = 0;
    /// Delivers the event to the UI; true when the UI took it (a Down over a UI element, or the rest of a
    /// press that began on one).
    virtual bool HandlePointer(const PointerEvent& event) = 0;
};

}  // namespace engine
