/*
 * Turns pointer events into calls on UI handler components and supplies the focus system with the
 * controls a tap can reach. HandlePointer finds the topmost graphic under the pointer, then Press,
 * Move and Release carry one gesture from down to up, while Hover tracks enter and exit. A graphic
 * need not handle an event itself: the nearest suitable object at or above it does. The steps
 * share data_, which goes to every handler, and pressing_, which is set only by a down that hit a
 * graphic and decides whether later moves and ups belong to the UI.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {
namespace {

// The most recently enabled system; it changes in OnEnable and OnDisable.
Ref<EventSystem> g_current;

// The cast goes from component to handler interface, so any component type can take part. With
// several matches on one object, the first in component order wins.
template <class Handler>
Handler* HandlerOn(GameObject* object) {
    if (!object || !object->activeInHierarchy()) return nullptr;
    for (auto& c : object->components()) {
        if (auto* h = dynamic_cast<Handler*>(c.get()); h && c->isActiveAndEnabled()) return h;
    }
    return nullptr;
}

/// The first object at or above `object` with an active handler of that kind.
template <class Handler>
GameObject* FindHandlerObject(GameObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        if (HandlerOn<Handler>(&t->gameObject())) return &t->gameObject();
    }
    return nullptr;
}

// Delivers to the target alone, without climbing to its parents. The handler is looked up at each
// send, so one disabled halfway through a gesture gets no further calls.
template <class Handler, class Call>
void Send(const Ref<GameObject>& target, Call call) {
    if (auto* h = HandlerOn<Handler>(target.get())) call(*h);
}

}  // namespace

EventSystem* EventSystem::current() {
    return g_current.get();
}

void EventSystem::OnEnable() {
    g_current = this;
    Input::SetUiHandler(this);
    focusSource_ = Focus::AddSource(&CollectFocusTargets);
}

void EventSystem::OnDisable() {
    // Both checks matter when another system was enabled after this one: its registrations must
    // survive this one's end.
    if (Input::uiHandler() == this) Input::SetUiHandler(nullptr);
    if (g_current == this) g_current.Reset();
    pressing_ = false;
    Focus::RemoveSource(focusSource_);
}

GameObject* EventSystem::ClickTargetAt(Vec2 screen) {
    Graphic* hit = Raycast(screen);
    GameObject* target = FindHandlerObject<IPointerClickHandler>(hit ? &hit->gameObject() : nullptr);
    auto* control = target ? target->GetComponent<Selectable>() : nullptr;
    // A non-interactable control yields nothing; the search does not go on to a clickable parent.
    if (control && !control->IsInteractable()) return nullptr;
    return target;
}

void EventSystem::CollectFocusTargets(std::vector<FocusTarget>& out) {
    std::vector<GameObject*> controls;
    for (Canvas* canvas : Canvas::AllInDrawOrder()) {
        canvas->Visit([&](Graphic& graphic, const Canvas::VisitState& state) {
            if (!graphic.raycastTarget || !state.blocksRaycasts) return;
            GameObject* target = FindHandlerObject<IPointerClickHandler>(&graphic.gameObject());
            // A control with several graphics, such as a background and a label, is listed once.
            if (target && std::find(controls.begin(), controls.end(), target) == controls.end())
                controls.push_back(target);
        });
    }
    // After the walk, which must not nest: only what a tap at its centre reaches, so nothing a popup
    // covers, a mask clips away or that is switched off.
    for (GameObject* control : controls) {
        auto* rect = control->GetComponent<RectTransform>();
        if (!rect) continue;
        Rect bounds = rect->ScreenBounds();
        if (ClickTargetAt(bounds.center()) == control) out.push_back({bounds, control});
    }
}

Graphic* EventSystem::Raycast(Vec2 screen) {
    Graphic* top = nullptr;
    for (Canvas* canvas : Canvas::AllInDrawOrder()) {
        canvas->Visit([&](Graphic& graphic, const Canvas::VisitState& state) {
            if (!graphic.raycastTarget || !state.blocksRaycasts) return;
            if (state.clip && !state.clip->Contains(screen)) return;
            // The walk runs in drawing order, so a later hit lies on top and replaces the earlier
            // one.
            if (graphic.HitTest(screen)) top = &graphic;
        });
    }
    return top;
}

// Returns whether the UI took the event.
bool EventSystem::HandlePointer(const PointerEvent& event) {
    switch (event.kind) {
        case PointerEvent::Kind::Down: {
            Graphic* hit = Raycast(event.screen);
            Hover(hit ? &hit->gameObject() : nullptr);
            pressing_ = hit != nullptr;
            if (hit) Press(event.screen, &hit->gameObject());
            return pressing_;
        }
        case PointerEvent::Kind::Move:
            // Without a press on the UI, a move only updates the hover and is left to others.
            // During a press the hover stands still until Release.
            if (!pressing_) {
                Graphic* hit = Raycast(event.screen);
                Hover(hit ? &hit->gameObject() : nullptr);
                return false;
            }
            Move(event.screen);
            return true;
        case PointerEvent::Kind::Up:
            if (!pressing_) return false;
            Release(event.screen);
            return true;
        case PointerEvent::Kind::Scroll: {
            Graphic* hit = Raycast(event.screen);
            if (!hit) return false;
            data_.position = event.screen;
            data_.scrollDelta = event.scroll;
            if (auto* h = HandlerOn<IScrollHandler>(FindHandlerObject<IScrollHandler>(&hit->gameObject())))
                h->OnScroll(data_);
            // data_ is reused by later events, which must not carry this scroll.
            data_.scrollDelta = 0;
            return true;
        }
    }
    return false;
}

void EventSystem::Press(Vec2 screen, GameObject* hit) {
    data_.position = data_.pressPosition = screen;
    data_.delta = {};
    data_.dragging = false;
    data_.eligibleForClick = true;
    data_.rawPointerPress = hit;
    // A down handler anywhere up the chain is preferred over a nearer click handler. Release
    // clicks only if this object is also the click target found there.
    GameObject* press = FindHandlerObject<IPointerDownHandler>(hit);
    if (!press) press = FindHandlerObject<IPointerClickHandler>(hit);
    data_.pointerPress = press;
    data_.pointerDrag = FindHandlerObject<IDragHandler>(hit);
    Send<IPointerDownHandler>(data_.pointerPress, [&](auto& h) { h.OnPointerDown(data_); });
}

void EventSystem::Move(Vec2 screen) {
    data_.delta = screen - data_.position;
    data_.position = screen;
    if (!data_.pointerDrag) return;
    if (!data_.dragging) {
        // Measured from the press point, so slow movement adds up. With a threshold of 10 and a
        // press at x = 100, a move to 106 does nothing; one to 112 starts the drag with a delta of
        // 6, not 12.
        if (Vec2::Distance(screen, data_.pressPosition) < dragThreshold) return;
        data_.dragging = true;
        // A drag of something else (a list under a button) takes the press away from the button.
        if (data_.pointerPress && data_.pointerPress != data_.pointerDrag) {
            // Sent before the reset below, while the target is still known.
            Send<IPointerUpHandler>(data_.pointerPress, [&](auto& h) { h.OnPointerUp(data_); });
            data_.eligibleForClick = false;
            data_.pointerPress.Reset();
        }
        Send<IBeginDragHandler>(data_.pointerDrag, [&](auto& h) { h.OnBeginDrag(data_); });
    }
    Send<IDragHandler>(data_.pointerDrag, [&](auto& h) { h.OnDrag(data_); });
}

void EventSystem::Release(Vec2 screen) {
    data_.delta = screen - data_.position;
    data_.position = screen;
    Send<IPointerUpHandler>(data_.pointerPress, [&](auto& h) { h.OnPointerUp(data_); });
    Graphic* hit = Raycast(screen);
    GameObject* clickTarget = FindHandlerObject<IPointerClickHandler>(hit ? &hit->gameObject() : nullptr);
    // The click needs the pointer to be back over the pressed object, wherever it went in between.
    if (data_.eligibleForClick && data_.pointerPress && data_.pointerPress.get() == clickTarget)
        Send<IPointerClickHandler>(data_.pointerPress, [&](auto& h) { h.OnPointerClick(data_); });
    if (data_.dragging) Send<IEndDragHandler>(data_.pointerDrag, [&](auto& h) { h.OnEndDrag(data_); });
    pressing_ = false;
    data_.dragging = false;
    data_.eligibleForClick = false;
    data_.pointerPress.Reset();
    data_.pointerDrag.Reset();
    // Catches up with the moves made during the press.
    Hover(hit ? &hit->gameObject() : nullptr);
}

// Only the objects the pointer really left or entered hear of it, not the parents the two have in common.
void EventSystem::Hover(GameObject* hit) {
    if (data_.pointerEnter.get() == hit) return;
    Transform* left = data_.pointerEnter ? &data_.pointerEnter->transform() : nullptr;
    Transform* entered = hit ? &hit->transform() : nullptr;
    data_.pointerEnter = hit;
    // True if `t` is `chain` itself or one of its ancestors.
    auto within = [](Transform* t, Transform* chain) {
        return chain && (chain == t || chain->IsChildOf(*t));
    };
    // Going from Panel/A/Icon to Panel/B, Icon and A hear the exit, the walk stops at Panel, and
    // only B hears the enter. With nothing hit, the exits run up to the root.
    for (Transform* t = left; t && !within(t, entered); t = t->parent())
        Send<IPointerExitHandler>(&t->gameObject(), [&](auto& h) { h.OnPointerExit(data_); });
    for (Transform* t = entered; t && !within(t, left); t = t->parent())
        Send<IPointerEnterHandler>(&t->gameObject(), [&](auto& h) { h.OnPointerEnter(data_); });
}

}  // namespace engine
