#include "engine/input/input.h"

#include "engine/input/ui_pointer_handler.h"

namespace engine {

Input::State& Input::state() {
    static State s;
    return s;
}

void Input::QueueEvent(const PointerEvent& event) {
    state().queue.push_back(event);
}

void Input::Reset() {
    state() = {};
}

void Input::SetUiHandler(UiPointerHandler* handler) {
    state().ui = handler;
}

UiPointerHandler* Input::uiHandler() {
    return state().ui;
}

void Input::DispatchQueued() {
    State& s = state();
    s.downThisFrame = s.upThisFrame = false;
    auto events = std::move(s.queue);
    s.queue.clear();
    for (const PointerEvent& e : events) {
        if (e.kind != PointerEvent::Kind::Scroll) s.position = e.screen;
        if (e.kind == PointerEvent::Kind::Down) s.pressed = s.downThisFrame = true;
        if (e.kind == PointerEvent::Kind::Up) {
            s.pressed = false;
            s.upThisFrame = true;
        }
        Route(e);
    }
}

void Input::Route(const PointerEvent& event) {
    if (state().ui && state().ui->HandlePointer(event)) return;
    // Collider picking joins here (nearest collider under the point gets OnPointerDown).
}

}  // namespace engine
