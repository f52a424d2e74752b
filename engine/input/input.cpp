/*
 * Collects pointer events and keys in queues and works them off in DispatchQueued, one call making
 * one frame of input. Keys go through FocusKey first, which may turn a press into a tap; then
 * every pointer event updates the shared state and is routed. Route offers it to the UI handler,
 * and a Down that the UI leaves goes to the nearest collider's object.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/input/focus.h"
#include "engine/input/ui_pointer_handler.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"

namespace engine {

Input::State& Input::state() {
    static State s;
    return s;
}

void Input::QueueEvent(const PointerEvent& event) {
    state().queue.push_back(event);
}

void Input::QueueKey(KeyCode key) {
    state().keyQueue.push_back(key);
}

bool Input::GetKeyDown(KeyCode key) {
    const auto& down = state().keysDown;
    return std::find(down.begin(), down.end(), key) != down.end();
}

void Input::Reset() {
    // Forgets the UI handler too, so it has to be set again. The focus ring is only hidden; its
    // sources stay registered.
    state() = {};
    Focus::Hide();
}

void Input::SetUiHandler(UiPointerHandler* handler) {
    // Kept as a plain pointer and not owned: clear it before the handler dies. With null, every
    // Down goes straight to the colliders.
    state().ui = handler;
}

UiPointerHandler* Input::uiHandler() {
    return state().ui;
}

void Input::DispatchQueued() {
    State& s = state();
    s.downThisFrame = s.upThisFrame = false;
    // Replaces the last call's keys, so GetKeyDown is true for a key during one dispatch period
    // only.
    s.keysDown = std::move(s.keyQueue);
    s.keyQueue.clear();
    // Taken out of the state first, so an event queued by a handler waits for the next call and
    // cannot disturb the loop below.
    auto events = std::move(s.queue);
    s.queue.clear();
    // The focus keys first: a press is a tap at the ringed target, routed like any other.
    for (KeyCode key : s.keysDown) {
        if (auto tap = FocusKey(key)) {
            // Appended behind the pointer events already waiting, so the tap is routed after them.
            events.push_back({PointerEvent::Kind::Down, *tap});
            events.push_back({PointerEvent::Kind::Up, *tap});
        }
    }
    for (const PointerEvent& e : events) {
        if (e.kind != PointerEvent::Kind::Scroll) s.position = e.screen;
        if (e.kind == PointerEvent::Kind::Down) s.pressed = s.downThisFrame = true;
        // A Down and Up in one call leave pressed false but both frame flags true, so a quick tap
        // shows only in the flags.
        if (e.kind == PointerEvent::Kind::Up) {
            s.pressed = false;
            s.upThisFrame = true;
        }
        Route(e);
    }
}

std::optional<Vec2> Input::FocusKey(KeyCode key) {
    switch (key) {
        case KeyCode::Left:
            // Screen y grows downwards, so Up is -1 and Down is 1.
            Focus::Move(-1, 0);
            break;
        case KeyCode::Right:
            Focus::Move(1, 0);
            break;
        case KeyCode::Up:
            Focus::Move(0, -1);
            break;
        case KeyCode::Down:
            Focus::Move(0, 1);
            break;
        case KeyCode::Next:
            Focus::Cycle(1);
            break;
        case KeyCode::Previous:
            Focus::Cycle(-1);
            break;
        case KeyCode::Press:
            return Focus::Press();
        default:
            break;
    }
    return std::nullopt;
}

void Input::Route(const PointerEvent& event) {
    if (state().ui && state().ui->HandlePointer(event)) return;
    if (event.kind == PointerEvent::Kind::Down) PickCollider(event.screen);
}

void Input::PickCollider(Vec2 screen) {
    Camera* camera = Camera::main();
    if (!camera) return;
    // Nearest the camera is the smallest world z; the query's fixed order breaks ties.
    GameObject* nearest = nullptr;
    float nearestZ = 0;
    for (Collider2D* c : Physics2D::OverlapPointAll(camera->ScreenToWorldPoint(screen))) {
        float z = c->transform().position().z;
        // The strict comparison keeps the first of two at equal z.
        if (!nearest || z < nearestZ) {
            nearest = &c->gameObject();
            nearestZ = z;
        }
    }
    if (!nearest) return;
    // Index loop: a handler may add components to its own object.
    for (size_t i = 0; i < nearest->components().size(); ++i) {
        Component& c = *nearest->components()[i];
        // Every active component of the object is told, not just the collider's; once a handler
        // starts destroying the object, the rest are skipped.
        if (c.isActiveAndEnabled() && !nearest->isDestroying()) c.OnPointerDown();
    }
}

}  // namespace engine
