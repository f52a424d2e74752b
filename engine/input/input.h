#pragma once
// Pointer state and the event queue. The window (or the automation driver) queues events at any time; the
// runtime routes them at the start of the next frame: UI first (UiPointerHandler), then the collider under
// the point. Pointer state reads like a single touch; a key reads as pressed in the frame it arrived.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/input/pointer_event.h"

namespace engine {

class UiPointerHandler;

class Input {
  public:
    static void QueueEvent(const PointerEvent& event);
    /// A key press (or the keyboard's repeat of a held key) for the next frame. The focus keys move the
    /// ring (see Focus) as they are routed; a press taps the ringed target after the frame's pointer events.
    static void QueueKey(KeyCode key);
    /// Routes the queued events and updates the pointer state (runtime only, once per frame).
    static void DispatchQueued();
    static void Reset();

    /// The UI that sees every event first; null when there is none. Not owned.
    static void SetUiHandler(UiPointerHandler* handler);
    static UiPointerHandler* uiHandler();

    /// Pointer state of the current frame.
    static bool GetMouseButtonDown() { return state().downThisFrame; }
    static bool GetMouseButton() { return state().pressed; }
    static bool GetMouseButtonUp() { return state().upThisFrame; }
    static Vec2 mousePosition() { return state().position; }
    static int touchCount() { return state().pressed ? 1 : 0; }
    /// The key was pressed in this frame.
    static bool GetKeyDown(KeyCode key);

    /// Whether Shift is held now (the window keeps it current).
    static bool shiftHeld() { return state().shift; }
    static void SetShiftHeld(bool held) { state().shift = held; }

    /// Text entry: while it is on, the window queues the text typed (shortcut letters do nothing), "\b" for
    /// a deleted character and "\n" for Return; whoever edits text takes it.
    static void SetTextEntry(bool on) { state().textEntry = on; }
    static bool textEntry() { return state().textEntry; }
    static void QueueText(const std::string& text) { state().text += text; }
    static std::string TakeText() { return std::exchange(state().text, {}); }

  private:
    struct State {
        std::vector<PointerEvent> queue;
        std::vector<KeyCode> keyQueue, keysDown;
        UiPointerHandler* ui = nullptr;
        bool pressed = false, downThisFrame = false, upThisFrame = false;
        bool shift = false, textEntry = false;
        std::string text;
        Vec2 position;
    };
    static State& state();
    static void Route(const PointerEvent& event);
    /// Hands a focus key to the ring; the screen point a press taps, if it taps.
    static std::optional<Vec2> FocusKey(KeyCode key);
    /// A Down the UI left: OnPointerDown to the object of the collider nearest the camera under it.
    static void PickCollider(Vec2 screen);
};

}  // namespace engine
