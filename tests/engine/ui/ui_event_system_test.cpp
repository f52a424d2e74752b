/*
 * Drives pointer input through the event system and checks which objects react, in what order and
 * how soon. The first tests ask the raycast directly for the graphic under a point. The later ones
 * send presses, moves and wheel turns through the fixture's helpers and read the outcome from
 * click counters, tints or a shared text log. Two table tests guard results that are kept between
 * frames: they first use the kept state, then make a single change, then demand the new answer.
 * Screen y runs down while anchored positions run up, so an object placed at y 300 is hit at the
 * centre minus 300.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "tests/support/ui_fixture.h"

using namespace engine;

namespace {

class UiEvents : public uitest::UiTest {};

/// Writes down every pointer event it gets.
class Listener : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
  public:
    // The log belongs to the test and is held by reference, so it must outlive any event sent to
    // this component.
    explicit Listener(std::vector<std::string>& log) : log_(log) {}
    void OnPointerEnter(const PointerEventData&) override { Add("enter"); }
    void OnPointerExit(const PointerEventData&) override { Add("exit"); }
    void OnPointerDown(const PointerEventData&) override { Add("down"); }
    void OnPointerUp(const PointerEventData&) override { Add("up"); }
    void OnPointerClick(const PointerEventData&) override { Add("click"); }
    void OnBeginDrag(const PointerEventData&) override { Add("begin"); }
    void OnDrag(const PointerEventData& data) override {
        Add("drag");
        // Keeps the latest movement only, which lets a test check a single step without logging
        // numbers for each drag.
        lastDelta = data.delta;
    }
    void OnEndDrag(const PointerEventData&) override { Add("end"); }
    void OnScroll(const PointerEventData& data) override {
        // The cast drops any fraction, so a delta of -2 is logged as "scroll -2".
        Add("scroll " + std::to_string(int(data.scrollDelta)));
    }
    Vec2 lastDelta;

  private:
    // The object's name goes in front, so several listeners can share one log and the test can
    // check the order of events across objects.
    void Add(const std::string& what) { log_.push_back(gameObject().name + " " + what); }
    std::vector<std::string>& log_;
};

/// Swells for a while before it clicks, as the game's press-effect buttons do.
class SlowButton : public Button {
  public:
    // In seconds of unscaled time, so a changed time scale does not stretch the wait.
    float delay = 0.2f;
    int taps = 0;

  protected:
    // Holds the click back instead of passing it on. The event is copied because it is needed
    // again in a later Update. A second tap during the wait replaces the stored event and starts
    // the delay afresh, so the two taps end in one click.
    void OnPointerClick(const PointerEventData& data) override {
        ++taps;
        pending_ = data;
        remaining_ = delay;
        waiting_ = true;
    }
    void Update() override {
        if (!waiting_) return;
        remaining_ -= Time::unscaledDeltaTime();
        if (remaining_ > 0) return;
        // Cleared before the click goes out, so one tap cannot fire again on the next frame, and a
        // tap made by a click listener would start a wait that stays set.
        waiting_ = false;
        // Calls the base version by name. A virtual call would land in the override above and
        // start another wait instead of clicking.
        Button::OnPointerClick(pending_);
    }

  private:
    PointerEventData pending_;
    float remaining_ = 0;
    bool waiting_ = false;
};

// The middle of the 1080 x 1920 screen, where an image placed with no offset is centred.
constexpr Vec2 kCentre{540, 960};

TEST_F(UiEvents, RaycastFindsTheTopmostTarget) {
    auto& back = ImageAt("back", {}, {400, 400});
    auto& front = ImageAt("front", {}, {200, 200});
    // From here on, the images are later in the order than front and would cover the centre, so
    // each one would win the raycast if its reason for being skipped were ignored.
    auto& decoration = ImageAt("decoration", {}, {100, 100});
    decoration.raycastTarget = false;
    auto& hidden = ImageAt("hidden", {}, {100, 100});
    hidden.gameObject().SetActive(false);
    auto& disabled = ImageAt("disabled", {}, {100, 100});
    disabled.SetEnabled(false);
    auto& passThrough = Box("passThrough", {0, 0}, {1, 1}, {});
    passThrough.AddComponent<CanvasGroup>().blocksRaycasts = false;
    ImageAt("ghost", {}, {100, 100}, &passThrough);
    // The mask sits 500 to the right and its child is moved 500 back to the left. The child's
    // rectangle therefore covers the centre, but none of it lies inside the mask.
    auto& viewport = Box("viewport", {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50}, {500, 0});
    viewport.AddComponent<RectMask>();
    ImageAt("clipped", {-500, 0}, {100, 100}, &viewport);

    // The back image reaches 200 from the centre and the front one 100. An offset of 150 therefore
    // hits only the back, and 250 misses both.
    struct Case {
        Vec2 at;
        Graphic* expected;
    } cases[] = {
        {kCentre, &front},
        {kCentre + Vec2{150, 0}, &back},
        {kCentre + Vec2{250, 0}, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EventSystem::Raycast(c.at), c.expected) << c.at.x;
        EXPECT_EQ(events->IsPointerOverUi(c.at), c.expected != nullptr);
    }

    // A canvas with a higher sort order lies over the first one.
    auto& overlay = GameObject::Create("overlay");
    overlay.AddComponent<Canvas>().sortOrder = 10;
    auto& popup = ImageAt("popup", {}, {600, 600}, &overlay);
    // The popup reaches 300 from the centre, so a point that was empty a moment ago now has a
    // target.
    EXPECT_EQ(EventSystem::Raycast(kCentre + Vec2{250, 0}), &popup);
    // Changing the order on a live canvas must count at once: at -10 the popup falls below the
    // first canvas, and front is on top again.
    overlay.GetComponent<Canvas>()->sortOrder = -10;
    EXPECT_EQ(EventSystem::Raycast(kCentre), &front);
}

// The canvas keeps its walk between raycasts: each kind of hierarchy change must reach the very next one.
TEST_F(UiEvents, RaycastSeesEachHierarchyChangeAtOnce) {
    struct Board {
        Image* back;
        Image* front;
        CanvasGroup* frontGroup;  // lets the pointer through once enabled
        Image* hidden;            // on top, inactive
    };
    struct Case {
        const char* change;
        std::function<Graphic*(Board&)> apply;  // returns what the next raycast must hit
    } cases[] = {
        {"deactivate",
         [](Board& b) {
             b.front->gameObject().SetActive(false);
             return b.back;
         }},
        {"activate",
         [](Board& b) {
             b.hidden->gameObject().SetActive(true);
             return b.hidden;
         }},
        {"reparent under an inactive object",
         [](Board& b) {
             // The front image keeps its own active flag, but its new parent is inactive, so it
             // must stop being a target.
             b.front->transform().SetParent(&b.hidden->transform());
             return b.back;
         }},
        {"reorder siblings",
         [](Board& b) {
             // As first sibling, front comes before the larger back image, which then covers it.
             b.front->transform().SetAsFirstSibling();
             return b.back;
         }},
        {"disable the graphic",
         [](Board& b) {
             b.front->SetEnabled(false);
             return b.back;
         }},
        {"enable a group",
         [](Board& b) {
             b.frontGroup->SetEnabled(true);
             return b.back;
         }},
        {"add a group",
         [](Board& b) {
             // Both images get a group that lets the pointer through, and the hidden one is
             // inactive, so nothing is left to hit. Front already carries a disabled group, so the
             // added one must count beside it.
             b.back->gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
             b.front->gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
             return nullptr;
         }},
        {"add a graphic",
         [this](Board&) {
             // No parent is given, so the image goes on the canvas itself, after the board, and
             // lies over all of it.
             return &ImageAt("new", {}, {50, 50});
         }},
        {"destroy the graphic",
         [](Board& b) {
             // No frame runs before the raycast here, so a component marked for destruction must
             // be ignored before it is swept.
             GameObject::Destroy(b.front);
             return b.back;
         }},
        {"destroy the object, swept",
         [this](Board& b) {
             GameObject::Destroy(&b.front->gameObject());
             // Here the frame sweeps the object first, so the raycast must not reach for something
             // that is gone.
             runtime.Frame(Runtime::kFrame);
             return b.back;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        auto& root = Box("board", {0, 0}, {1, 1}, {});
        Board b{&ImageAt("back", {}, {400, 400}, &root), &ImageAt("front", {}, {200, 200}, &root), nullptr,
                nullptr};
        // The group is set to let the pointer through but switched off, so it has no effect yet.
        // Enabling it is then the one change that the case tests.
        b.frontGroup = &b.front->gameObject().AddComponent<CanvasGroup>();
        b.frontGroup->blocksRaycasts = false;
        b.frontGroup->SetEnabled(false);
        b.hidden = &ImageAt("hidden", {}, {100, 100}, &root);
        b.hidden->gameObject().SetActive(false);
        // More than a check of the starting state: this raycast makes the canvas build the walk it
        // keeps. Without it, the next raycast would start fresh and a stale walk could go
        // unnoticed.
        ASSERT_EQ(EventSystem::Raycast(kCentre), b.front);
        Graphic* expected = c.apply(b);
        EXPECT_EQ(EventSystem::Raycast(kCentre), expected);
        // Clears whatever the case left on the canvas, including an image added outside the board.
        // The frame sweeps it, and the empty raycast below proves that the next case starts from
        // nothing.
        for (Transform* child : canvas->transform().children())
            GameObject::Destroy(&child->gameObject());
        runtime.Frame(Runtime::kFrame);
        ASSERT_EQ(EventSystem::Raycast(kCentre), nullptr);
    }
}

// A control keeps the groups above it between frames: each change to them must reach the very next frame's
// tint, and the very next tap.
TEST_F(UiEvents, ControlSeesEachGroupChangeAtOnce) {
    struct Board {
        GameObject* panel;
        CanvasGroup* gate;     // on the panel: allows or forbids as the case starts
        CanvasGroup* sleeper;  // on the button, forbidding once enabled
        GameObject* closed;    // beside the panel, under a forbidding group
        Button* button;
    };
    // The starting state is set through the gate. Half of the changes must take permission away
    // and others must give it back, so a control that is stuck either way fails.
    struct Case {
        const char* change;
        bool allowedBefore;
        std::function<void(Board&)> apply;
        bool allowedAfter;
    } cases[] = {
        {"the group above forbids", true, [](Board& b) { b.gate->interactable = false; }, false},
        {"the group above allows again", false, [](Board& b) { b.gate->interactable = true; }, true},
        {"enable a forbidding group", true, [](Board& b) { b.sleeper->SetEnabled(true); }, false},
        {"disable the forbidding group", false, [](Board& b) { b.gate->SetEnabled(false); }, true},
        {"add a forbidding group", true,
         [](Board& b) { b.panel->AddComponent<CanvasGroup>().interactable = false; }, false},
        {"destroy the forbidding group", false, [](Board& b) { GameObject::Destroy(b.gate); }, true},
        {"destroy the forbidding group, swept", false,
         [this](Board& b) {
             // The same change as the case before, but with an extra frame, so the group is really
             // gone and not just marked when the button looks again.
             GameObject::Destroy(b.gate);
             runtime.Frame(Runtime::kFrame);
         },
         true},
        {"reparent under a forbidding group", true,
         [](Board& b) { b.button->transform().SetParent(&b.closed->transform()); }, false},
        {"reparent out from under the forbidding group", false,
         [this](Board& b) { b.button->transform().SetParent(&canvas->transform()); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Board b{};
        // The panel and its closed neighbour both stretch over the whole canvas. A button moved
        // between them, or to the canvas, therefore stays under the centre, where the tap lands.
        b.panel = &Box("panel", {0, 0}, {1, 1}, {});
        b.gate = &b.panel->AddComponent<CanvasGroup>();
        b.gate->interactable = c.allowedBefore;
        b.closed = &Box("closed", {0, 0}, {1, 1}, {});
        b.closed->AddComponent<CanvasGroup>().interactable = false;
        b.closed->transform().SetAsFirstSibling();  // under the panel, so the button stays on top
        auto& image = ImageAt("button", {}, {200, 100}, b.panel);
        b.button = &image.gameObject().AddComponent<Button>();
        // Sits on the button's own object, since a group there counts as well as those above. It
        // stays disabled, so it forbids nothing until a case enables it.
        b.sleeper = &image.gameObject().AddComponent<CanvasGroup>();
        b.sleeper->interactable = false;
        b.sleeper->SetEnabled(false);
        int clicks = 0;
        b.button->onClick.AddListener([&] { ++clicks; });
        // Reads the colours from the button itself, so the test does not depend on their default
        // values.
        auto tint = [&](bool allowed) { return allowed ? b.button->normalColor : b.button->disabledColor; };
        // Lets the button gather its groups and set its first tint. The change below then meets
        // kept state and not a button that has yet to look.
        runtime.Frame(Runtime::kFrame);
        ASSERT_EQ(image.tint, tint(c.allowedBefore));

        c.apply(b);
        // Exactly one frame may pass before the tint has to match the new permission.
        runtime.Frame(Runtime::kFrame);
        EXPECT_EQ(image.tint, tint(c.allowedAfter));
        // The tint and the tap are checked separately, because a button could show the right
        // colour and still accept or refuse the click wrongly.
        Tap(kCentre);
        EXPECT_EQ(clicks, c.allowedAfter ? 1 : 0);

        for (Transform* child : canvas->transform().children())
            GameObject::Destroy(&child->gameObject());
        runtime.Frame(Runtime::kFrame);
    }
}

// The return value says whether the UI took the event. That is settled by where the press began: a
// press on the panel stays with the UI when it moves and lifts at (10, 10), while one that began
// outside is refused even when it lifts over the panel.
TEST_F(UiEvents, InputRoutesPressesThatBeginOnTheUi) {
    ImageAt("panel", {}, {200, 200});
    EXPECT_EQ(Input::uiHandler(), events);
    EXPECT_TRUE(events->HandlePointer({PointerEvent::Kind::Down, kCentre}));
    EXPECT_TRUE(events->HandlePointer({PointerEvent::Kind::Move, {10, 10}}));
    EXPECT_TRUE(events->HandlePointer({PointerEvent::Kind::Up, {10, 10}}));
    EXPECT_FALSE(events->HandlePointer({PointerEvent::Kind::Down, {10, 10}}));
    EXPECT_FALSE(events->HandlePointer({PointerEvent::Kind::Up, kCentre}));

    // Disabling the event system must withdraw it from the input and as the current one, so that
    // nothing is routed to it any more.
    events->SetEnabled(false);
    EXPECT_EQ(Input::uiHandler(), nullptr);
    EXPECT_EQ(EventSystem::current(), nullptr);
}

TEST_F(UiEvents, ButtonClicksOnDownAndUpOnItself) {
    auto& image = ImageAt("ok", {}, {200, 100});
    auto& button = image.gameObject().AddComponent<Button>();
    auto& other = ImageAt("other", {0, 300}, {200, 100}).gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    // Would add 100 to the count, so a removal that failed or took the wrong listener shows up at
    // the first tap.
    int removed = button.onClick.AddListener([&] { clicks += 100; });
    button.onClick.RemoveListener(removed);

    Tap(kCentre);
    EXPECT_EQ(clicks, 1);

    Down(kCentre);
    EXPECT_TRUE(button.isPressed());
    EXPECT_EQ(image.tint, button.pressedColor);
    // The other button is anchored 300 above the centre, which is minus 300 in screen y. A click
    // needs the press and the release on the same button, so neither this pair nor the reverse one
    // counts.
    Up(kCentre + Vec2{0, -300});  // released over the other button
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.isPressed());
    Down(kCentre + Vec2{0, -300});
    Up(kCentre);  // pressed on the other one
    EXPECT_EQ(clicks, 1);
    (void)other;

    button.interactable = false;
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    runtime.Frame(Runtime::kFrame);
    EXPECT_EQ(image.tint, button.disabledColor);

    button.interactable = true;
    // The button's own flag is back on, so the group on the same object is now the sole reason for
    // the refusal.
    auto& group = image.gameObject().AddComponent<CanvasGroup>();
    group.interactable = false;
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    group.interactable = true;
    Tap(kCentre);
    EXPECT_EQ(clicks, 2);

    button.SetEnabled(false);
    Tap(kCentre);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiEvents, ButtonFoundAboveTheHitGraphic) {
    auto& frame = ImageAt("frame", {}, {300, 300});
    auto& button = frame.gameObject().AddComponent<Button>();
    // The label is on top and takes the hit but has no click handler, so the search has to climb
    // to the frame.
    ImageAt("label", {}, {100, 50}, &frame.gameObject());
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Tap(kCentre);  // hits the label, clicks its parent
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEvents, DerivedButtonDelaysItsClick) {
    auto& image = ImageAt("slow", {}, {200, 100});
    auto& button = image.gameObject().AddComponent<SlowButton>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Tap(kCentre);
    EXPECT_EQ(button.taps, 1);
    // The tap has reached the override, which shows in taps, but the listeners have heard nothing
    // yet.
    EXPECT_EQ(clicks, 0);
    runtime.Advance(0.1f);
    EXPECT_EQ(clicks, 0);
    // 0.1 + 0.15 = 0.25 seconds passes the delay of 0.2, so the click goes out now.
    runtime.Advance(0.15f);
    EXPECT_EQ(clicks, 1);

    // Turned non-interactable while it swells: the late click is refused by the standard checks.
    Tap(kCentre);
    // Set after the tap was accepted, so taps still rises to 2. The base click checks again when
    // the delay runs out, and clicks stays at 1.
    button.interactable = false;
    runtime.Advance(0.3f);
    EXPECT_EQ(button.taps, 2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEvents, DragBeginsOnlyPastTheThreshold) {
    std::vector<std::string> log;
    auto& image = ImageAt("pad", {}, {400, 400});
    auto& pad = image.gameObject().AddComponent<Listener>(log);
    Down(kCentre);
    MoveTo(kCentre + Vec2{6, 0});
    // The distance is measured from the point of the press. By now the pointer has travelled 6 +
    // 10 = 16 units but is just 8 away from the start, and no drag may begin.
    MoveTo(kCentre + Vec2{0, 8});
    EXPECT_EQ(log, (std::vector<std::string>{"pad enter", "pad down"}));
    // At 12 units the threshold is passed, and this one move gives both the begin and the first
    // drag event.
    MoveTo(kCentre + Vec2{0, 12});
    MoveTo(kCentre + Vec2{0, 20});
    // The delta is the step since the previous move, 20 - 12 = 8, and not the distance from the
    // press.
    EXPECT_EQ(pad.lastDelta, (Vec2{0, 8}));
    Up(kCentre + Vec2{0, 20});
    // Dragging the object that took the press still clicks it when released over it.
    EXPECT_EQ(log, (std::vector<std::string>{"pad enter", "pad down", "pad begin", "pad drag", "pad drag",
                                             "pad up", "pad click", "pad end"}));
}

// The button takes the press but does not handle drags, while the list above it does. Once the
// drag begins, the button must let go, so that scrolling a list by its cells does not click them.
TEST_F(UiEvents, DragOfAParentTakesThePressFromAButton) {
    std::vector<std::string> log;
    auto& list = ImageAt("list", {}, {600, 600});
    list.gameObject().AddComponent<Listener>(log);
    auto& cell = ImageAt("cell", {}, {200, 200}, &list.gameObject());
    auto& button = cell.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    Down(kCentre);
    EXPECT_TRUE(button.isPressed());
    DragPath(kCentre, kCentre + Vec2{0, -40}, 4);
    EXPECT_FALSE(button.isPressed());
    Up(kCentre + Vec2{0, -40});
    EXPECT_EQ(clicks, 0);
    // The list gets no down, up or click, because the press belonged to the button.
    EXPECT_EQ(log, (std::vector<std::string>{"list enter", "list begin", "list drag", "list drag",
                                             "list drag", "list drag", "list end"}));
}

TEST_F(UiEvents, WheelReachesTheScrollHandlerUnderThePointer) {
    std::vector<std::string> log;
    auto& list = ImageAt("list", {}, {600, 600});
    list.gameObject().AddComponent<Listener>(log);
    ImageAt("cell", {}, {200, 200}, &list.gameObject());
    // The cell under the pointer has no scroll handler, so the event climbs to the list. The
    // second turn at (10, 10) is outside the list, whose left edge is at x 240, and must not be
    // logged.
    Pointer(PointerEvent::Kind::Scroll, kCentre, -2);
    Pointer(PointerEvent::Kind::Scroll, {10, 10}, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"list scroll -2"}));
}

// Entering runs from the object under the pointer up to its ancestors. Moving from one child to
// the other must not touch the panel, since the pointer never left it, so the panel gets one enter
// and one exit in all.
TEST_F(UiEvents, EnterAndExitOnlyWhereThePointerCrossed) {
    std::vector<std::string> log;
    auto& panel = ImageAt("panel", {}, {600, 600});
    panel.gameObject().AddComponent<Listener>(log);
    auto& a = ImageAt("a", {-150, 0}, {200, 200}, &panel.gameObject());
    a.gameObject().AddComponent<Listener>(log);
    auto& b = ImageAt("b", {150, 0}, {200, 200}, &panel.gameObject());
    b.gameObject().AddComponent<Listener>(log);
    MoveTo(kCentre + Vec2{-150, 0});
    MoveTo(kCentre + Vec2{150, 0});
    MoveTo({5, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"a enter", "panel enter", "a exit", "b enter", "b exit",
                                             "panel exit"}));
}

TEST_F(UiEvents, TogglesAndTheirGroup) {
    auto& group = GameObject::Create("group").AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<Image*> checks;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        auto& box = ImageAt("toggle" + std::to_string(i), {-300.0f + 300 * i, 0}, {200, 200});
        auto& check = ImageAt("check", {}, {50, 50}, &box.gameObject());
        // The mark lies over the middle of its box, so the taps must pass through it to reach the
        // toggle's own image.
        check.raycastTarget = false;
        auto& toggle = box.gameObject().AddComponent<Toggle>();
        toggle.graphic = &check;
        toggle.SetGroup(&group);
        // The index is copied because the loop variable is gone when the listener runs. The shared
        // list is held by reference, so the order across toggles is kept.
        toggle.onValueChanged.AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? " on" : " off")); });
        toggles.push_back(&toggle);
        checks.push_back(&check);
    }
    runtime.Frame(Runtime::kFrame);  // the group starts: one must be on
    EXPECT_EQ(group.ActiveToggle(), toggles[0]);
    EXPECT_TRUE(checks[0]->enabled());
    EXPECT_FALSE(checks[1]->enabled());

    // Turning one on turns the other off. The log below has "0 off" before "2 on", so the old
    // toggle is reported first.
    Tap(kCentre + Vec2{300, 0});
    EXPECT_EQ(group.ActiveToggle(), toggles[2]);
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_FALSE(checks[0]->enabled());
    EXPECT_TRUE(checks[2]->enabled());

    Tap(kCentre + Vec2{300, 0});  // the last one on stays on
    EXPECT_TRUE(toggles[2]->isOn());

    // Now the group may be left with none on, so the same tap that was refused a moment ago
    // succeeds. The refused one left no entry in the list of changes.
    group.allowSwitchOff = true;
    Tap(kCentre + Vec2{300, 0});
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"0 on", "0 off", "2 on", "2 off"}));

    // Without a group a toggle simply flips; a silent change tells nobody.
    toggles[1]->SetGroup(nullptr);
    // The second argument asks for silence. The toggle is on after this without an "1 on" entry,
    // and the tap then turns it off and reports it.
    toggles[1]->SetIsOn(true, false);
    Tap(kCentre);
    EXPECT_FALSE(toggles[1]->isOn());
    EXPECT_EQ(changes.back(), "1 off");
}

}  // namespace
