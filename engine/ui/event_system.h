#pragma once
// Turns the pointer into UI events. Registered as the input's UI handler while enabled, so it sees every
// pointer event before the colliders do: it ray-casts the canvases for the topmost raycast-target graphic
// and sends enter/exit, down, up, click, begin-drag/drag/end-drag (once the press has moved dragThreshold
// pixels) and scroll to the first handler at or above the graphic's object. A press that began on the UI
// keeps all its events, wherever the pointer goes.

#include <vector>

#include "engine/input/focus.h"
#include "engine/input/ui_pointer_handler.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class Graphic;

class EventSystem : public Component, public UiPointerHandler {
  public:
    /// Screen pixels a press must move before it becomes a drag.
    float dragThreshold = 10;

    /// The enabled event system, or null.
    static EventSystem* current();
    /// The topmost graphic the pointer ray-cast hits at `screen`, or null: canvases by draw order, graphics
    /// by hierarchy order; skipping non-targets, inactive objects, groups that let the pointer through and
    /// the parts clipped away by masks.
    static Graphic* Raycast(Vec2 screen);

    /// The object a tap at `screen` would click: the click handler over the topmost graphic there, if it is
    /// not a control switched off. Null when none.
    static GameObject* ClickTargetAt(Vec2 screen);
    /// The focus ring's UI targets: every control a tap at its centre would click.
    static void CollectFocusTargets(std::vector<FocusTarget>& out);

    bool IsPointerOverUi(Vec2 screen) const override { return Raycast(screen) != nullptr; }
    bool HandlePointer(const PointerEvent& event) override;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Press(Vec2 screen, GameObject* hit);
    void Move(Vec2 screen);
    void Release(Vec2 screen);
    void Hover(GameObject* hit);

    PointerEventData data_;
    bool pressing_ = false;
    int focusSource_ = 0;
};

}  // namespace engine
