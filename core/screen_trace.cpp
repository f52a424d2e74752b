/*
 * Writes trace lines about screens and popups, adding the click points of their buttons. SetActive
 * also performs the switch itself, so callers go through it to have a change traced. Both it and
 * Ready gather the points through ButtonPoints, and only while the trace is open.
 */
#include "core/screen_trace.h"

#include <cmath>

#include "core/trace.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace pinwood {
namespace {

// Where the object's buttons are, so that a test driving the real window knows where to click.
nlohmann::json ButtonPoints(engine::GameObject& object) {
    nlohmann::json buttons = nlohmann::json::object();
    for (engine::Selectable* button : object.GetComponentsInChildren<engine::Selectable>()) {
        engine::Vec2 at = engine::RectTransform::Of(button->gameObject()).ScreenBounds().center();
        // Keyed by object name: of two buttons with the same name, the later one's point replaces
        // the earlier.
        buttons[button->gameObject().name] = {std::round(at.x), std::round(at.y)};
    }
    return buttons;
}

}  // namespace

void ScreenTrace::Screen(std::string_view name) {
    Trace::Emit("screen", {{"name", name}});
}

void ScreenTrace::SetActive(engine::GameObject* object, bool active) {
    if (!object) return;
    // Compared before the switch, since afterwards the flag would always match.
    bool changed = object->activeSelf() != active;
    object->SetActive(active);
    if (!changed) return;
    nlohmann::json line = {{"name", object->name}, {"active", active}};
    if (active && Trace::isOpen()) {
        nlohmann::json buttons = ButtonPoints(*object);
        if (!buttons.empty()) line["buttons"] = buttons;
    }
    Trace::Emit("active", line);
}

void ScreenTrace::Ready(engine::GameObject& object) {
    if (Trace::isOpen()) Trace::Emit("ready", {{"name", object.name}, {"buttons", ButtonPoints(object)}});
}

}  // namespace pinwood
