/*
 * Writes trace lines for screen changes and for objects being shown or hidden, and does the
 * showing and hiding itself.
 */
#include "ui/screen_trace.h"

#include <cmath>

#include "core/trace.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace pinwood {

void ScreenTrace::Screen(UIState state) {
    Trace::Emit("screen", {{"name", UIStateName(state)}});
}

// Compares the object's own flag, so a hidden parent does not count, and a call that changes
// nothing writes no line. Null is ignored.
void ScreenTrace::SetActive(engine::GameObject* object, bool active) {
    if (!object) return;
    bool changed = object->activeSelf() != active;
    object->SetActive(active);
    if (!changed) return;
    nlohmann::json line = {{"name", object->name}, {"active", active}};
    // Where its buttons are, so that a test driving the real window knows where to click.
    if (active && Trace::isOpen()) {
        nlohmann::json buttons = nlohmann::json::object();
        // Buttons are keyed by name: of two sharing one, the later position wins.
        for (engine::Selectable* button : object->GetComponentsInChildren<engine::Selectable>()) {
            engine::Vec2 at = engine::RectTransform::Of(button->gameObject()).ScreenBounds().center();
            buttons[button->gameObject().name] = {std::round(at.x), std::round(at.y)};
        }
        if (!buttons.empty()) line["buttons"] = buttons;
    }
    Trace::Emit("active", line);
}

}  // namespace pinwood
