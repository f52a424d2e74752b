#pragma once
// Trace lines for what the player sees: the screen shown ("screen") and the popups, the warning and the
// HUD appearing and going ("active"), and a popup that has grown in ("ready").

#include <string_view>

#include "engine/scene/game_object.h"

namespace pinwood {

class ScreenTrace {
  public:
    /// The screen now showing, by its name.
    static void Screen(std::string_view name);
    /// Sets the object's own active flag and traces it when it changed. A null object is skipped.
    static void SetActive(engine::GameObject* object, bool active);
    /// A popup has finished growing in ("ready"): its buttons where they are now, at full size.
    static void Ready(engine::GameObject& object);
};

}  // namespace pinwood
