#include "ui/screen_trace.h"

#include "core/trace.h"

namespace pinwood {

void ScreenTrace::Screen(UIState state) {
    Trace::Emit("screen", {{"name", UIStateName(state)}});
}

void ScreenTrace::SetActive(engine::GameObject* object, bool active) {
    if (!object) return;
    bool changed = object->activeSelf() != active;
    object->SetActive(active);
    if (changed) Trace::Emit("active", {{"name", object->name}, {"active", active}});
}

}  // namespace pinwood
