/*
 * Turns pointer, button and keyboard input into edits of one workshop board, and keeps the
 * picture, the checker and the saved file in step with it. Handlers change the BoardEdits model
 * and report on the status line; they do not redraw. Update then runs Refresh, which compares
 * version numbers to decide whether the view must be rebuilt and the board checked again. Replays
 * and solver runs answer later through callbacks, which carry the version they were started for so
 * that an outdated answer is turned down. Open has to succeed first, since without a model there
 * is nothing to edit.
 */
#include "ui/editor_screen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/trace.h"
#include "engine/input/input.h"
#include "engine/log/debug_log.h"
#include "game/level_parser.h"
#include "game/level_writer.h"
#include "game/plank_palette.h"
#include "game/workshop_boards.h"
#include "ui/hud_safe_area.h"
#include "ui/ui_controller.h"

namespace pinwood {

namespace {

using engine::Vec2;
using Tool = BoardEdits::Tool;
using ToolKind = BoardEdits::Tool::Kind;

// How far above a piece's centre its turn handle sits, and a bar's end handles past its end holes, in
// board units.
constexpr float kHandleReach = 1.0f, kEndReach = 0.55f;

Tool PlankTool(PlankKind kind) {
    return {ToolKind::Plank, kind};
}

}  // namespace

// The position in this list is an entry's identity: Arm, PlaceAt and the palette buttons all pass
// it as an index, and the grid is laid out in this order. The first string also becomes part of
// the button's object name.
const std::vector<EditorScreen::PaletteEntry>& EditorScreen::Palette() {
    static const std::vector<PaletteEntry> entries = {
        {"Bar1", "BAR 1", PlankTool(PlankKind::Bar1)},
        {"Bar2", "BAR 2", PlankTool(PlankKind::Bar2)},
        {"Bar3", "BAR 3", PlankTool(PlankKind::Bar3)},
        {"Long", "LONG", PlankTool(PlankKind::LongBar)},
        {"Triangle", "TRI", PlankTool(PlankKind::Triangle)},
        {"Disc", "DISC", PlankTool(PlankKind::Disc)},
        {"Octagon", "OCT", PlankTool(PlankKind::Octagon)},
        {"Screw", "SCREW", {ToolKind::Screw}},
        {"Slot", "SLOT", {ToolKind::Slot}},
        {"Locked", "LOCKED", {ToolKind::LockedSlot}},
        {"Key", "KEY", {ToolKind::Key}},
        {"Item", "ITEM", {ToolKind::Item}},
        {"Player", "PLAYER", {ToolKind::PlayerTag}},
        {"Wall", "WALL", {ToolKind::WallTag}},
        {"Mover", "MOVER", {ToolKind::Mover}},
        {"Spinner", "SPIN", {ToolKind::Spinner}},
        {"Rope", "ROPE", {ToolKind::Rope}},
        {"Curve", "CURVE", {ToolKind::Curve}},
    };
    return entries;
}

// Loads board `n` of `folder` and starts a fresh editing session on it. On failure it reports the
// reason and returns before touching any member but the status text, so a board opened earlier
// stays as it was.
bool EditorScreen::Open(const std::filesystem::path& folder, int n) {
    std::string why;
    std::optional<WorkshopBoards::Opened> opened = WorkshopBoards(folder).Open(n, why);
    if (!opened) {
        Say("Cannot edit: " + why + ".");
        return false;
    }
    folder_ = folder;
    number_ = n;
    // Kept for Save, which hands it to LevelWriter together with the edited level.
    file_ = std::move(opened->file);
    edits_ = std::make_unique<BoardEdits>(
        BoardEdits::Board{std::move(opened->level), std::move(opened->name), std::move(opened->author)});
    // Made once and reused for later boards; it needs the marks layer, so without one the editor
    // runs with no view.
    if (!view_ && marks) view_ = std::make_unique<EditorBoardView>(*marks.get());
    // Read anew on each opening. The same boxes are shaded on the canvas and passed to the
    // checker, so what is shown and what is judged agree.
    hudBoxes_.clear();
    if (UIController* ui = UIController::Instance())
        for (const HudSafeArea::Area& area : HudSafeArea::ButtonAreas(*ui))
            hudBoxes_.push_back(area.world);
    if (view_) view_->ShadeHud(hudBoxes_);
    engine::Ref<EditorScreen> self(this);
    // The callback holds a reference and not a bare `this`, so a verdict that comes after the
    // screen is gone is dropped.
    checker_ = std::make_unique<EditorVerdict>([self](const EditorVerdict::Shown& shown) {
        EditorScreen* s = self.get();
        if (!s) return;
        s->verdict_ = shown.line;
        if (s->verdictLabel) s->verdictLabel->text = shown.line;
        engine::Debug::Log("editor: verdict: " + shown.line);
        if (s->view_ && s->edits_) {
            s->view_->MarkPiece(EditorBoardView::Mark::Fault, s->edits_->level(), shown.marked);
            s->view_->MarkPiece(EditorBoardView::Mark::OtherFault, s->edits_->level(), shown.alsoMarked);
        }
    });
    // -1 means that no version has been checked or shown yet, which makes the Refresh below build
    // the view and start a check straight away.
    checkedVersion_ = -1;
    armed_.reset();
    field_ = Field::None;
    shownVersion_ = -1;
    // A board just opened counts as saved, so leaving without a change writes nothing.
    savedVersion_ = edits_->version();
    Refresh();
    Say("Editing board " + std::to_string(n) + ": drag a piece from below onto the board.");
    return true;
}

// The line is kept in said_ even when there is no status label. An empty line clears the label
// without a log entry.
void EditorScreen::Say(const std::string& line) {
    said_ = line;
    if (status) status->text = line;
    if (!line.empty()) engine::Debug::Log("editor: " + line);
}

// `why` is the middle of a sentence, without a capital or full stop: "nothing to undo" becomes
// "Cannot: nothing to undo."
void EditorScreen::Refuse(const std::string& why) {
    Say("Cannot: " + why + ".");
}

// Without a view there is no scale to map by, and each screen point gives the board's origin.
Vec2 EditorScreen::BoardAt(Vec2 screen) const {
    return view_ ? view_->BoardAt(screen) : Vec2{};
}

// Runs on each Update, so the costly parts, rebuilding the view and starting a check, wait for a
// new version. Marks, handles and labels are set again each time.
void EditorScreen::Refresh() {
    if (!edits_) return;
    const LevelData& level = edits_->level();
    if (view_ && shownVersion_ != edits_->version()) {
        view_->Show(level);
        shownVersion_ = edits_->version();
        TracePieces();
    }
    // A drag is judged once it ends: the board under the finger is still changing.
    if (checker_ && checkedVersion_ != edits_->version() && !edits_->dragging()) {
        // Noted only when a check really starts. During a drag the old number stays, so the first
        // Refresh after the drag ends sees the difference and sends the final board.
        checkedVersion_ = edits_->version();
        // The number goes onto a copy, so the level being edited is left alone.
        LevelData numbered = level;
        numbered.number = number_;
        checker_->Changed(numbered, hudBoxes_);
    }
    std::optional<PieceRef> selected = edits_->selected();
    if (view_) view_->MarkPiece(EditorBoardView::Mark::Selection, level, selected);
    if (engine::GameObject* handle = turnHandle.get()) {
        // Slots, screws, items, keys and locks get no turn handle; the other kinds do.
        bool turns = selected && selected->kind != PieceRef::Kind::Slot &&
                     selected->kind != PieceRef::Kind::Screw && selected->kind != PieceRef::Kind::Item &&
                     selected->kind != PieceRef::Kind::Key && selected->kind != PieceRef::Kind::Lock;
        handle->SetActive(turns);
        if (turns && view_ && marks) {
            // Two steps: board to screen through the view, then screen to the marks layer, the
            // handle's parent. A piece centred at (2, 3) has its handle at board point (2, 4).
            Vec2 at = view_->ScreenAt(BoardPieces::Centre(level, *selected) + Vec2{0, kHandleReach});
            auto& rect = engine::RectTransform::Of(*handle);
            rect.SetAnchoredPosition(engine::RectTransform::Of(*marks.get()).ScreenToLocal(at));
        }
    }
    // A bar's ends, where its first and last holes are.
    const PlankData* bar = selected && selected->kind == PieceRef::Kind::Plank
                               ? &level.planks[static_cast<size_t>(selected->index)]
                               : nullptr;
    // Only a plank with a four-point outline and at least two holes has ends to pull; an outline
    // of three or eight points gets no end handles.
    bool stretches = bar && bar->outline.size() == 4 && bar->holes.size() >= 2;
    for (int end = 0; end < 2; ++end) {
        engine::GameObject* handle = endHandles[end].get();
        if (!handle) continue;
        handle->SetActive(stretches);
        if (stretches && view_ && marks) {
            // Just past the end, clear of the end hole, where a screw may be dropped.
            Vec2 axis = bar->holes.back() - bar->holes.front();
            // The lower bound prevents a division by zero when both holes share a point; the axis
            // is then zero and both handles sit on the hole. Otherwise, holes at (0, 0) and (2, 0)
            // give the axis (1, 0) and handles at (-0.55, 0) and (2.55, 0).
            axis = axis / std::max(axis.Length(), 1e-4f);
            Vec2 at = view_->ScreenAt(end == 0 ? bar->holes.front() - axis * kEndReach
                                               : bar->holes.back() + axis * kEndReach);
            engine::RectTransform::Of(*handle).SetAnchoredPosition(
                engine::RectTransform::Of(*marks.get()).ScreenToLocal(at));
        }
    }
    // An empty value shows as "-", and the field being typed in ends with "_" as a cursor: "NAME:
    // Maze_".
    auto field = [&](engine::Ref<engine::Text>& label, const char* title, const std::string& value, Field f) {
        if (!label) return;
        std::string text = title + (value.empty() ? std::string("-") : value);
        if (field_ == f) text += "_";
        label->text = text;
    };
    field(nameLabel, "NAME: ", edits_->board().name, Field::Name);
    field(authorLabel, "BY: ", edits_->board().author, Field::Author);
}

// Where the pieces are on the screen, for scripts that drive the editor with the pointer.
void EditorScreen::TracePieces() const {
    // Called from Refresh after a rebuild, so a script gets one event for each version shown.
    if (!Trace::isOpen() || !edits_ || !view_) return;
    const LevelData& level = edits_->level();
    auto point = [this](Vec2 board) {
        Vec2 at = view_->ScreenAt(board);
        return nlohmann::json::array({std::round(at.x), std::round(at.y)});
    };
    nlohmann::json slots = nlohmann::json::array(), screws = nlohmann::json::array(),
                   planks = nlohmann::json::array();
    for (const SlotData& slot : level.slots)
        slots.push_back(point(slot.position));
    for (size_t i = 0; i < level.screws.size(); ++i)
        screws.push_back(point(BoardPieces::Centre(level, {PieceRef::Kind::Screw, static_cast<int>(i)})));
    for (size_t i = 0; i < level.planks.size(); ++i)
        planks.push_back(point(BoardPieces::Centre(level, {PieceRef::Kind::Plank, static_cast<int>(i)})));
    // `origin` and `unit` let a script work out the screen place of other board points. Both come
    // from rounded points: with the origin at x 270 and board point (1, 0) at x 318, the unit is
    // 48.
    Trace::Emit("editor", {{"version", edits_->version()},
                           {"slots", slots},
                           {"screws", screws},
                           {"planks", planks},
                           {"origin", point({0, 0})},
                           {"unit", point({1, 0})[0].get<double>() - point({0, 0})[0].get<double>()}});
}

// The order matters: typed text goes in first so that Refresh shows it in the same frame, and
// Refresh hands over a changed board before the checker gets its turn.
void EditorScreen::Update() {
    if (field_ != Field::None) Type(engine::Input::TakeText());
    Refresh();
    if (checker_) checker_->Update();
}

// The model is kept, so the edits are still there when the screen comes back from a test play.
// Only the view is cleared, and resetting shownVersion_ makes the next Refresh build it again.
void EditorScreen::OnDisable() {
    engine::Input::SetTextEntry(false);
    field_ = Field::None;
    if (view_) view_->Clear();
    shownVersion_ = -1;
    // Checked again on return; a replay or a solver's answer still on its way is taken then.
    checkedVersion_ = -1;
}

// Gives a numbered copy of the board for a test play, or nothing after telling the user why.
// Typing is ended first so that the keyboard is no longer held by a name field.
std::optional<LevelData> EditorScreen::Playable() {
    if (!edits_) return std::nullopt;
    Edit(Field::None);
    LevelData board = edits_->level();
    board.number = number_;
    if (std::string fault = LevelParser::Validate(board, LevelParser::Accept::Draft); !fault.empty()) {
        Refuse("this board cannot be played yet (" + fault + ")");
        return std::nullopt;
    }
    Say("Test play: win it to make your moves its solution.");
    return board;
}

void EditorScreen::OnPlay() {
    UIController* ui = UIController::Instance();
    std::optional<LevelData> board = Playable();
    if (!ui || !board) return;
    // The callback runs when the fade calls it, so it carries its own copy of the board and looks
    // the controller up again.
    ui->StartFadeScreen([board = *board] {
        if (UIController* c = UIController::Instance()) c->OpenTestPlay(board);
    });
}

// The same as OnPlay without the fade: the test play opens before this returns.
void EditorScreen::PlayNow() {
    UIController* ui = UIController::Instance();
    if (std::optional<LevelData> board = Playable(); ui && board) ui->OpenTestPlay(*board);
}

// The one place where a found win becomes the board's solution, both for the player's replayed
// moves and for the solver's. `version` is the one the taps were made for; any other means that
// they may not fit the present board.
void EditorScreen::TakeSolution(std::vector<TapData> taps, int version, const std::string& how) {
    if (!edits_) return;
    if (edits_->version() != version) {
        Say("The board changed meanwhile: " + how + " was for the board before.");
        return;
    }
    // A move is two taps, so 6 taps count as 3 moves. Counted before the vector is moved from on
    // the next line.
    int moves = static_cast<int>(taps.size() / 2);
    edits_->SetSolution(std::move(taps));
    Say(how + " (" + std::to_string(moves) + (moves == 1 ? " move" : " moves") +
        ") is the board's solution now: SAVE keeps it.");
}

// Takes the result of a test play. A win is not stored directly: its moves must first win again in
// the checker's replay, and TakeSolution stores the taps that come back.
void EditorScreen::TestPlayOver(const TestPlayEnd& end) {
    if (!edits_ || !checker_) return;
    if (!end.won) {
        Say("Back from test play: not won, nothing changed.");
        return;
    }
    if (!end.moves) {
        Say("Won, but with a screw taken out (a revive or the skill): no taps replay that, so it is not "
            "kept.");
        return;
    }
    // The moves are put into a copy, so a failed replay leaves the board's present solution in
    // place.
    LevelData replay = edits_->level();
    replay.number = number_;
    replay.solution = *end.moves;
    int version = edits_->version();
    engine::Ref<EditorScreen> self(this);
    Say("Won! The checker replays your moves from a fresh board...");
    checker_->Replay(
        replay, [self, version](std::optional<std::vector<TapData>> taps, const std::string& why) {
            EditorScreen* s = self.get();
            if (!s) return;
            if (!taps) {
                s->Say("Your win did not replay from a fresh board (" + why + "): not kept as the solution.");
                return;
            }
            s->TakeSolution(std::move(*taps), version, "Your win");
        });
}

// Validates first, as Playable does, then lets the checker search. The answer goes through
// TakeSolution, so editing during the search is allowed but makes the result void.
void EditorScreen::OnFindSolution() {
    if (!edits_ || !checker_) return;
    LevelData board = edits_->level();
    board.number = number_;
    if (std::string fault = LevelParser::Validate(board, LevelParser::Accept::Draft); !fault.empty()) {
        Refuse("this board cannot be solved yet (" + fault + ")");
        return;
    }
    int version = edits_->version();
    engine::Ref<EditorScreen> self(this);
    Say("The solver looks for a win...");
    checker_->Solve(board, [self, version](std::optional<std::vector<TapData>> taps, const std::string& why) {
        EditorScreen* s = self.get();
        if (!s) return;
        if (!taps) {
            s->Say("No solution: " + why + ".");
            return;
        }
        s->TakeSolution(std::move(*taps), version, "The solver's win");
    });
}

// Remembers the entry for the next press on the board, replacing one armed before. An index
// outside the palette is ignored.
void EditorScreen::Arm(int entry) {
    if (entry < 0 || entry >= static_cast<int>(Palette().size())) return;
    Edit(Field::None);
    armed_ = entry;
    Say(std::string("Tap the board to place a ") + Palette()[static_cast<size_t>(entry)].label +
        ", or drag it there.");
}

// Shared by the tap on the board and the drag from the palette. The model decides whether the
// piece may go there, and its reason for refusing is shown to the user.
bool EditorScreen::PlaceAt(int entry, Vec2 board) {
    if (!edits_ || entry < 0 || entry >= static_cast<int>(Palette().size())) return false;
    const PaletteEntry& e = Palette()[static_cast<size_t>(entry)];
    std::string why;
    if (!edits_->Place(e.tool, board, why)) {
        Refuse(why);
        return false;
    }
    Say(std::string(e.label) + " placed.");
    return true;
}

// A press ends typing, then either places the armed piece or selects what lies under the pointer.
void EditorScreen::OnPointerDown(const engine::PointerEventData& data) {
    if (!edits_) return;
    Edit(Field::None);
    Vec2 at = BoardAt(data.position);
    if (armed_) {
        int entry = *armed_;
        // Disarmed before placing, so one tap uses up the choice even when the place is refused.
        armed_.reset();
        PlaceAt(entry, at);
        return;
    }
    // True while a piece is held; OnDrag and OnPointerUp do nothing otherwise. The press point
    // stays fixed for the whole drag.
    pressed_ = edits_->SelectAt(at).has_value();
    pressBoard_ = at;
    if (pressed_) {
        edits_->BeginDrag();
        Say(std::string("Selected: ") + std::string(BoardPieces::KindName(edits_->selected()->kind)) + " " +
            std::to_string(edits_->selected()->index + 1) + ".");
    }
}

void EditorScreen::OnDrag(const engine::PointerEventData& data) {
    if (!edits_ || !pressed_) return;
    // The offset is counted from the press and not from the last event: pressed at (2, 3) with the
    // pointer now at (5, 1), it is (3, -2).
    edits_->DragBy(BoardAt(data.position) - pressBoard_);
}

void EditorScreen::OnPointerUp(const engine::PointerEventData&) {
    if (!edits_ || !pressed_) return;
    pressed_ = false;
    edits_->EndDrag();
}

// The drag is begun on the first call, because the handle reports no separate start. Each later
// call passes the whole turn since the press, and the last one only closes the drag.
void EditorScreen::TurnDrag(Vec2 pressScreen, Vec2 screen, bool ended) {
    if (!edits_ || !edits_->selected()) return;
    if (!edits_->dragging()) edits_->BeginDrag();
    Vec2 centre = BoardPieces::Centre(edits_->level(), *edits_->selected());
    if (edits_->dragging() && !ended) {
        // The handle's start and the pointer, seen from the piece's centre on the board as it began.
        Vec2 from = BoardAt(pressScreen) - centre, to = BoardAt(screen) - centre;
        // The signed angle between the two directions, in radians from -pi to pi. From (0, 1) to
        // (1, 0) the cross product is -1 and the dot product 0, which gives -pi/2.
        float turn = std::atan2(Vec2::Cross(from, to), Vec2::Dot(from, to));
        edits_->TurnBy(turn, engine::Input::shiftHeld());
    }
    if (ended) edits_->EndDrag();
}

// Pulls one end of the selected plank, 0 for its first hole and 1 for its last. A refused position
// is reported but does not end the drag, so the user can move on to one that fits.
void EditorScreen::StretchDrag(int end, Vec2 pressScreen, Vec2 screen, bool ended) {
    if (!edits_ || !edits_->selected() || edits_->selected()->kind != PieceRef::Kind::Plank) return;
    if (!edits_->dragging()) {
        // The end hole keeps its distance from the finger: the handle lies past it.
        const PlankData& bar = edits_->level().planks[static_cast<size_t>(edits_->selected()->index)];
        if (bar.holes.empty()) return;
        // Taken once, at the first call, while the hole is still where it began. With the hole at
        // (2, 0) and the press at (2.55, 0) the offset is 0.55, so a pointer at (4.55, 0) asks for
        // the hole at (4, 0).
        stretchOffset_ = BoardAt(pressScreen) - (end == 0 ? bar.holes.front() : bar.holes.back());
        edits_->BeginDrag();
    }
    std::string why;
    if (!ended && !edits_->StretchTo(end, BoardAt(screen) - stretchOffset_, engine::Input::shiftHeld(), why))
        Refuse(why);
    if (ended) edits_->EndDrag();
}

void EditorScreen::OnUndo() {
    if (edits_ && edits_->Undo())
        Say("Undone.");
    else
        Refuse("nothing to undo");
}

void EditorScreen::OnRedo() {
    if (edits_ && edits_->Redo())
        Say("Redone.");
    else
        Refuse("nothing to redo");
}

// Writes the board under its number. One without a solution is saved too, but as a draft.
bool EditorScreen::Save() {
    if (!edits_) return false;
    const BoardEdits::Board& board = edits_->board();
    bool finished = !board.level.solution.empty();
    std::string text = LevelWriter::Write(board.level, board.name, board.author, file_).dump(1);
    std::string why;
    if (!WorkshopBoards(folder_).Save(number_, text, finished, why)) {
        Refuse(why);
        return false;
    }
    // Set only after a successful write, so that a failed save still counts as unsaved when the
    // user leaves.
    savedVersion_ = edits_->version();
    Say(finished ? "Saved board " + std::to_string(number_) + "."
                 : "Saved board " + std::to_string(number_) + " as a draft: it has no solution yet.");
    return true;
}

// While a name is being typed, the first press just ends the typing. Otherwise a changed board is
// saved, and if that fails the screen stays open with the reason shown.
void EditorScreen::OnBack() {
    if (field_ != Field::None) {
        Edit(Field::None);
        return;
    }
    // Nothing made is lost: leaving saves what changed.
    if (edits_ && edits_->version() != savedVersion_ && !Save()) return;
    UIController* ui = UIController::Instance();
    if (!ui) return;
    // Captures nothing of this screen, so the callback does not depend on it still being there.
    ui->StartFadeScreen([] {
        if (UIController* c = UIController::Instance()) c->OpenWorkshop();
    });
}

void EditorScreen::OnTurn(float degrees) {
    std::string why;
    // Without a model Rotate is not called and `why` stays empty, which is when "no board" is
    // shown. The handlers below use the same pattern.
    if (!edits_ || !edits_->Rotate(degrees, why)) Refuse(why.empty() ? "no board" : why);
}

// Reading the layer back relies on Layer succeeding only with a plank selected, since the selected
// index is used directly in `planks`.
void EditorScreen::OnLayer(int step) {
    std::string why;
    if (!edits_ || !edits_->Layer(step, why))
        Refuse(why.empty() ? "no board" : why);
    else
        Say("Layer " +
            std::to_string(edits_->level().planks[static_cast<size_t>(edits_->selected()->index)].layer) +
            ".");
}

void EditorScreen::OnDelete() {
    std::string why;
    if (!edits_ || !edits_->Delete(why))
        Refuse(why.empty() ? "no board" : why);
    else
        Say("Deleted.");
}

void EditorScreen::OnColour(int index) {
    const auto& colours = PlankPalette::Colours();
    // Checked before use because the index comes from the swatch buttons and is read from the
    // colour list twice below.
    if (index < 0 || index >= static_cast<int>(colours.size())) return;
    std::string why;
    if (!edits_ || !edits_->Colour(colours[static_cast<size_t>(index)].color, why))
        Refuse(why.empty() ? "no board" : why);
    else
        Say("Colour: " + colours[static_cast<size_t>(index)].name + ".");
}

// Switches typing to `field`, or off with None. Asking for the present field changes nothing, so a
// second tap on it keeps the typing going, and other handlers can call Edit(Field::None) freely.
void EditorScreen::Edit(Field field) {
    if (field_ == field) return;
    field_ = field;
    engine::Input::TakeText();  // nothing typed before counts
    engine::Input::SetTextEntry(field != Field::None);
    if (field != Field::None)
        Say(field == Field::Name ? "Type the board's name; Return ends." : "Type your name; Return ends.");
}

// Applies a batch of typed characters to the field's value and stores the result once. On an empty
// name, "ab", a backspace, "c" and Return leave "ac" and end the typing.
void EditorScreen::Type(const std::string& text) {
    if (!edits_ || field_ == Field::None || text.empty()) return;
    const BoardEdits::Board& board = edits_->board();
    std::string value = field_ == Field::Name ? board.name : board.author;
    bool done = false;
    for (char c : text) {
        if (c == '\b') {
            if (!value.empty()) value.pop_back();
        } else if (c == '\n') {
            done = true;
        } else {
            value += c;
        }
    }
    if (field_ == Field::Name)
        edits_->SetName(value);
    else
        edits_->SetAuthor(value);
    // Left until the value is stored: Edit resets field_, and the choice above between name and
    // author still needs it.
    if (done) Edit(Field::None);
}

}  // namespace pinwood
