// The editor screen's layout: actions and the name fields along the top, the palette, the selected piece's
// buttons and the colours along the bottom, where the game's HUD sits; the board between them.

#include "core/ui_factory.h"
#include "engine/ui/rect_transform.h"
#include "game/plank_palette.h"
#include "ui/base_button.h"
#include "ui/editor_screen.h"

namespace pinwood {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Anchors as fractions of the parent: the middle of its top edge and the middle of its bottom
// edge. Offsets from kTop therefore go down with a negative y, and offsets from kBottom go up with
// a positive one.
constexpr Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0};
const Color kPaletteColour = Color::Hex(0x6a3f1c, 0.9f), kFieldColour = Color::Hex(0x1a120c, 0.6f);

// Drags a piece from its palette button onto the board; a tap arms it instead.
class PaletteDrag : public engine::Component,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
  public:
    // Set by BuildEditorScreen right after the component is added. `entry` is an index into
    // EditorScreen::Palette(), the same number that a tap on the button passes to Arm.
    engine::Ref<EditorScreen> screen;
    int entry = 0;
    // Nothing follows the pointer during the drag; only the point where it is let go counts.
    void OnBeginDrag(const engine::PointerEventData&) override {}
    void OnDrag(const engine::PointerEventData&) override {}
    void OnEndDrag(const engine::PointerEventData& data) override {
        // Dropped back on the bars, nothing is placed.
        for (auto& bar : bars)
            if (bar && engine::RectTransform::Of(*bar.get()).ContainsScreenPoint(data.position)) return;
        // PlaceAt takes the entry directly, so a drag neither needs an armed piece nor disarms
        // one.
        if (EditorScreen* s = screen.get()) s->PlaceAt(entry, s->BoardAt(data.position));
    }
    // The top and bottom bars. A drop inside either box counts as a change of mind, even between
    // two buttons.
    std::vector<engine::Ref<GameObject>> bars;
};

// A handle of the selected piece (its turn, a bar's end): a drag of it goes to `drag`.
class Handle : public engine::Component,
               public engine::IPointerDownHandler,
               public engine::IBeginDragHandler,
               public engine::IDragHandler,
               public engine::IEndDragHandler {
  public:
    // `press` stays where the pointer went down and `at` is where it is now, so each call carries
    // the whole drag so far and not a step. `ended` is true only in the call that closes the drag.
    std::function<void(engine::Vec2 press, engine::Vec2 at, bool ended)> drag;
    // Taken here, so the press does not select what lies under the handle.
    void OnPointerDown(const engine::PointerEventData&) override {}
    void OnBeginDrag(const engine::PointerEventData&) override {}
    void OnDrag(const engine::PointerEventData& data) override {
        if (drag) drag(data.pressPosition, data.position, false);
    }
    void OnEndDrag(const engine::PointerEventData& data) override {
        if (drag) drag(data.pressPosition, data.position, true);
    }
};

// References to objects that belong to the scene; the struct itself owns nothing.
struct Labelled {
    GameObject& button;
    engine::Text& label;
};

// The returned label lets the caller restyle the text or keep it for later changes, as the name
// fields do; other callers use just the button or neither.
Labelled SmallButton(GameObject& root, const std::string& name, UiFactory::Place place, const char* label,
                     int size, std::function<void()> onClick, Color colour = kPaletteColour) {
    auto& button =
        UiFactory::Button<BaseButton>(name, root, place, "UI/button_wide_wood", std::move(onClick));
    button.gameObject().GetComponent<engine::Image>()->color = colour;
    return {button.gameObject(), UiFactory::Label(button.gameObject(), label, size)};
}

}  // namespace

// Adds the EditorScreen to `root` and hands it what it later writes to or moves: the marks layer,
// the labels and the three handles. No board is loaded here, so the screen has nothing to edit
// until its Open succeeds.
EditorScreen& BuildEditorScreen(GameObject& root) {
    // The screen itself catches what lands on the board; its buttons lie over it.
    UiFactory::AddImage(root, "", Color::Clear());
    auto& screen = root.AddComponent<EditorScreen>();
    // The callbacks below hold this reference and test it before each call, so a button pressed
    // after the screen is gone does nothing.
    engine::Ref<EditorScreen> s(screen);
    auto& marks = UiFactory::Fill("EditorMarks", root);
    screen.marks = marks;

    // The centre lies 72 below the top edge and the bar is 144 high, so it reaches from the edge
    // down to 144. The rows placed on it must stay within that.
    auto& top = UiFactory::Rect("EditorTopBar", root, {kTop, {0, -72}, {540, 144}});
    UiFactory::AddImage(top, "", Color::Hex(0x2b1d14, 0.75f));
    auto& bottom = UiFactory::Rect("EditorPalette", root, {kBottom, {0, 80}, {540, 160}});
    UiFactory::AddImage(bottom, "", Color::Hex(0x2b1d14, 0.55f));

    UiFactory::Button<BaseButton>("ButtonEditorBack", root, {{0, 1}, {34, -28}, {52, 52}}, "UI/button_back",
                                  [s] {
                                      if (s) s->OnBack();
                                  });
    // One button of a row as data; used for the top row here and for the selected piece's buttons
    // further down.
    struct Action {
        const char* name;
        const char* label;
        std::function<void()> run;
    };
    const Action actions[] = {
        {"ButtonEditorUndo", "UNDO",
         [s] {
             if (s) s->OnUndo();
         }},
        {"ButtonEditorRedo", "REDO",
         [s] {
             if (s) s->OnRedo();
         }},
        {"ButtonEditorSave", "SAVE",
         [s] {
             if (s) s->Save();
         }},
        {"ButtonEditorPlay", "PLAY",
         [s] {
             if (s) s->OnPlay();
         }},
        {"ButtonEditorSolve", "SOLVE",
         [s] {
             if (s) s->OnFindSolution();
         }},
    };
    // Five buttons, 84 wide at a step of 90, leave gaps of 6: their centres are -176, -86, 4, 94
    // and 184.
    float x = -176;
    for (const Action& action : actions) {
        SmallButton(root, action.name, {kTop, {x, -28}, {84, 44}}, action.label, 18, action.run,
                    Color::Hex(0x2f5e22, 0.95f));
        x += 90;
    }
    // A name field is a button whose tap starts typing. Its label is empty here because
    // EditorScreen::Refresh writes the title and value into it.
    auto field = [&](const char* name, float fx, EditorScreen::Field which) -> engine::Text& {
        auto& text = SmallButton(
                         root, name, {kTop, {fx, -74}, {250, 36}}, "", 16,
                         [s, which] {
                             if (s) s->Edit(which);
                         },
                         kFieldColour)
                         .label;
        text.alignment = engine::Text::Alignment::MiddleLeft;
        text.ellipsis = true;
        return text;
    };
    screen.nameLabel = field("ButtonEditorName", -131, EditorScreen::Field::Name);
    screen.authorLabel = field("ButtonEditorAuthor", 131, EditorScreen::Field::Author);
    // The two lines are 24 high with centres 24 apart, so they touch without overlapping: 92 to
    // 116 and 116 to 140 below the top edge.
    auto line = [&](const char* name, float y) -> engine::Text& {
        auto& words = UiFactory::Rect(name, root, {kTop, {0, y}, {530, 24}});
        auto& text = UiFactory::Label(words, "", 14);
        text.ellipsis = true;
        return text;
    };
    screen.status = line("EditorStatus", -104);
    screen.verdictLabel = line("EditorVerdict", -128);

    // The palette: two rows of seven and one of four, then the selected piece's buttons and the colours.
    constexpr float kPaletteTop = 160;
    const auto& palette = EditorScreen::Palette();
    for (size_t i = 0; i < palette.size(); ++i) {
        // Cells are counted along rows of seven. Entry 9 falls in row 1, column 2, so its centre
        // is x = -231 + 154 = -77 and y = 160 - 20 - 38 = 102. The steps of 77 and 38 leave 4
        // between buttons of 73 by 34.
        int row = static_cast<int>(i) / 7, column = static_cast<int>(i) % 7;
        Vec2 at{-231 + column * 77.0f, kPaletteTop - 20 - row * 38.0f};
        int entry = static_cast<int>(i);
        GameObject& button = SmallButton(root, std::string("ButtonEditor") + palette[i].name,
                                         {kBottom, at, {73, 34}}, palette[i].label, 14,
                                         [s, entry] {
                                             if (s) s->Arm(entry);
                                         })
                                 .button;
        // The same button serves both ways of placing: its click arms the entry, while this
        // component places it where a drag ends.
        auto& drag = button.AddComponent<PaletteDrag>();
        drag.screen = s;
        drag.entry = entry;
        drag.bars = {engine::Ref<GameObject>(top), engine::Ref<GameObject>(bottom)};
    }
    // After the four line and moving pieces, the selected piece's buttons; the last row the colours.
    const Action tools[] = {
        {"ButtonEditorTurnLeft", "TURN <",
         [s] {
             if (s) s->OnTurn(15);
         }},
        {"ButtonEditorTurnRight", "TURN >",
         [s] {
             if (s) s->OnTurn(-15);
         }},
        {"ButtonEditorDelete", "DELETE",
         [s] {
             if (s) s->OnDelete();
         }},
        {"ButtonEditorLayerUp", "UP",
         [s] {
             if (s) s->OnLayer(1);
         }},
        {"ButtonEditorLayerDown", "DOWN",
         [s] {
             if (s) s->OnLayer(-1);
         }},
    };
    for (size_t i = 0; i < std::size(tools); ++i) {
        // The count runs on from the palette, so these buttons move along if an entry is added.
        // With 18 entries they take cells 18 to 22: three at the end of row 2, then UP and DOWN at
        // the start of row 3.
        size_t cell = palette.size() + i;
        Vec2 at{-231 + static_cast<float>(cell % 7) * 77,
                kPaletteTop - 20 - static_cast<float>(cell / 7) * 38};
        SmallButton(root, tools[i].name, {kBottom, at, {73, 34}}, tools[i].label, 13, tools[i].run,
                    Color::Hex(0x3b4f7a, 0.95f));
    }
    const auto& colours = PlankPalette::Colours();
    for (size_t i = 0; i < colours.size(); ++i) {
        int index = static_cast<int>(i);
        // The swatches begin after the two tool cells of row 3. The first centre is -231 + 154 -
        // 18 = -95, clear of the DOWN button, which ends at -117.5. Eleven fit in the 540 wide
        // bar; another tool or palette entry would run into them.
        Vec2 at{-231 + 2 * 77 - 18 + index * 34.0f, kPaletteTop - 20 - 3 * 38};
        auto& swatch = UiFactory::Button<BaseButton>("ButtonEditorColour" + std::to_string(i + 1), root,
                                                     {kBottom, at, {30, 34}}, "", [s, index] {
                                                         if (s) s->OnColour(index);
                                                     });
        swatch.gameObject().GetComponent<engine::Image>()->color = colours[i].color;
    }

    // Handles are children of the marks layer because Refresh sets their positions in that layer's
    // local coordinates. They start hidden, and Refresh shows them when the selected piece can be
    // turned or stretched.
    auto handle = [&](const char* name, const char* label, Color colour,
                      std::function<void(Vec2, Vec2, bool)> drag) -> GameObject& {
        auto& object = UiFactory::Rect(name, marks, {{0.5f, 0.5f}, {}, {36, 36}});
        UiFactory::AddImage(object, "", colour);
        UiFactory::Label(object, label, 22);
        object.AddComponent<Handle>().drag = std::move(drag);
        object.SetActive(false);
        return object;
    };
    screen.turnHandle =
        handle("EditorTurnHandle", "@", Color::Hex(0xffd040, 0.9f), [s](Vec2 press, Vec2 at, bool ended) {
            if (s) s->TurnDrag(press, at, ended);
        });
    // End 0 is the bar's first hole and end 1 its last, as StretchDrag and Refresh read them.
    // `end` is captured by value so that each handle keeps its own.
    for (int end = 0; end < 2; ++end)
        screen.endHandles[end] =
            handle(end == 0 ? "EditorEndHandle1" : "EditorEndHandle2", "<>", Color::Hex(0x40d0ff, 0.9f),
                   [s, end](Vec2 press, Vec2 at, bool ended) {
                       if (s) s->StretchDrag(end, press, at, ended);
                   });
    return screen;
}

}  // namespace pinwood
