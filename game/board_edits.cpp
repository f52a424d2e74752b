/*
 * Changes a level under construction and keeps its undo history as whole-board copies. One-shot
 * changes go through Edit, which saves the board, applies a callback and calls Changed. Drags run
 * BeginDrag, then DragBy, TurnBy or StretchTo as often as needed, then EndDrag, and become a
 * single undo step; Move and Rotate reuse that path. Undo and Redo pass boards between the two
 * stacks. Changes to the layout clear the stored solution, while names and colours leave it.
 * Refused operations return false, with a reason in `why` where they take one.
 */
#include "game/board_edits.h"

#include <cmath>
#include <numbers>

#include "game/plank_palette.h"

namespace pinwood {

namespace {

using engine::Vec2;
using Kind = PieceRef::Kind;

constexpr float kDegrees = std::numbers::pi_v<float> / 180;

// The free slot (no screw, not locked) nearest `at` within `reach`, or -1.
int FreeSlotNear(const LevelData& level, Vec2 at, float reach) {
    int best = -1;
    for (size_t i = 0; i < level.slots.size(); ++i) {
        // `reach` shrinks to the best distance so far. With a reach of 0.5 and free slots at 0.4
        // and 0.3, both are accepted in turn and the second wins; at equal distances the later
        // slot wins.
        float d = Vec2::Distance(level.slots[i].position, at);
        if (d <= reach && !level.slots[i].locked && BoardPieces::ScrewIn(level, static_cast<int>(i)) < 0)
            best = static_cast<int>(i), reach = d;
    }
    return best;
}

int AddSlot(LevelData& level, Vec2 at, bool locked) {
    level.slots.push_back({at, locked});
    return static_cast<int>(level.slots.size()) - 1;
}

// A square way-marker's outline, a spinner's bar.
std::vector<Vec2> Box(float halfWidth, float halfHeight) {
    return {{-halfWidth, -halfHeight},
            {halfWidth, -halfHeight},
            {halfWidth, halfHeight},
            {-halfWidth, halfHeight}};
}

}  // namespace

// Keeps printable ASCII only, byte by byte, up to kMaxNameChars: "Zoë" in UTF-8 becomes "Zo".
std::string BoardEdits::Printable(const std::string& text) {
    std::string kept;
    for (char c : text)
        if (c >= ' ' && c <= '~' && kept.size() < kMaxNameChars) kept += c;
    return kept;
}

void BoardEdits::Select(std::optional<PieceRef> piece) {
    selected_ = piece && BoardPieces::Exists(board_.level, *piece) ? piece : std::nullopt;
}

std::optional<PieceRef> BoardEdits::SelectAt(Vec2 at) {
    Select(BoardPieces::At(board_.level, at));
    return selected_;
}

void BoardEdits::Changed() {
    ++version_;
    // An undo, redo or edit may leave no piece at the selected index, and later code indexes the
    // lists with it unchecked.
    if (selected_ && !BoardPieces::Exists(board_.level, *selected_)) selected_.reset();
}

// Records an undo step even if the callback changes nothing, so callers refuse bad requests before
// calling it. A new edit makes the undone boards unreachable, hence the cleared redo stack.
template <class Change>
void BoardEdits::Edit(Change change) {
    undo_.push_back(board_);
    redo_.clear();
    change(board_);
    Changed();
}

bool BoardEdits::NeedSelection(std::string& why) const {
    if (selected_) return true;
    why = "select a piece first";
    return false;
}

// Checks the tool against the piece under the point before Edit, so a refusal leaves no undo step
// and the callback may rely on `under`.
bool BoardEdits::Place(const Tool& tool, Vec2 at, std::string& why) {
    const LevelData& level = board_.level;
    std::optional<PieceRef> under = BoardPieces::At(level, at);
    switch (tool.kind) {
        case Tool::Kind::Key:
            if (!under || under->kind != Kind::Screw) {
                why = "drop a key on the screw it frees";
                return false;
            }
            break;
        case Tool::Kind::PlayerTag:
        case Tool::Kind::WallTag:
            if (!under || under->kind != Kind::Plank) {
                why = "drop a tag on the plank it marks";
                return false;
            }
            break;
        case Tool::Kind::Item:
            if (level.item) {
                why = "a board has one item: move the one there is";
                return false;
            }
            break;
        default:
            break;
    }
    PieceRef placed;
    Edit([&](Board& board) {
        LevelData& l = board.level;
        l.solution.clear();
        auto last = [](const auto& list) { return static_cast<int>(list.size()) - 1; };
        switch (tool.kind) {
            case Tool::Kind::Plank: {
                PlankData plank = PlankKinds::Make(tool.plank, at);
                const auto& colours = PlankPalette::Colours();
                // Colours go round the palette by plank count: with 5 colours, planks 0 to 4 take
                // them in turn and plank 5 starts again at the first.
                plank.color = colours[l.planks.size() % colours.size()].color;
                l.planks.push_back(std::move(plank));
                placed = {Kind::Plank, last(l.planks)};
                break;
            }
            case Tool::Kind::Screw: {
                int slot = FreeSlotNear(l, at, kSnap);
                if (slot < 0) slot = AddSlot(l, at, false);
                l.screws.push_back({slot});
                placed = {Kind::Screw, last(l.screws)};
                break;
            }
            case Tool::Kind::Slot:
            case Tool::Kind::LockedSlot:
                placed = {Kind::Slot, AddSlot(l, at, tool.kind == Tool::Kind::LockedSlot)};
                break;
            case Tool::Kind::Key: {
                Vec2 screwAt = BoardPieces::Centre(l, *under);
                l.keys.push_back({screwAt + Vec2{0.8f, -0.6f}, under->index});
                l.locks.push_back({screwAt});
                placed = {Kind::Key, last(l.keys)};
                break;
            }
            case Tool::Kind::Item:
                l.item = at;
                placed = {Kind::Item, 0};
                break;
            case Tool::Kind::PlayerTag:
            case Tool::Kind::WallTag: {
                std::string& tag = l.planks[static_cast<size_t>(under->index)].tag;
                std::string wanted = tool.kind == Tool::Kind::PlayerTag ? "Player" : "Wall";
                // Dropping the same tag again takes it off: a plank tagged "Wall" goes back to
                // "Wood".
                tag = tag == wanted ? "Wood" : wanted;
                placed = *under;
                break;
            }
            case Tool::Kind::Mover: {
                MoverData mover;
                mover.outline = Box(0.25f, 0.25f);
                mover.path = {at, at + Vec2{1.5f, 0}};
                l.movers.push_back(std::move(mover));
                placed = {Kind::Mover, last(l.movers)};
                break;
            }
            case Tool::Kind::Spinner: {
                SpinnerData spinner;
                spinner.outline = Box(0.6f, 0.1f);
                spinner.position = at;
                l.spinners.push_back(std::move(spinner));
                placed = {Kind::Spinner, last(l.spinners)};
                break;
            }
            case Tool::Kind::Rope:
                l.ropes.push_back({at - Vec2{0.8f, 0}, at + Vec2{0.8f, 0}});
                placed = {Kind::Rope, last(l.ropes)};
                break;
            case Tool::Kind::Curve: {
                CurveData curve;
                curve.points = {at + Vec2{-0.8f, 0}, at + Vec2{0, 0.4f}, at + Vec2{0.8f, 0}};
                l.curves.push_back(std::move(curve));
                placed = {Kind::Curve, last(l.curves)};
                break;
            }
        }
    });
    // Set only after Edit, which has just checked the old selection. The snap that follows is
    // covered by the undo copy Edit took.
    selected_ = placed;
    if (placed.kind == Kind::Plank) Snap();
    return true;
}

void BoardEdits::BeginDrag() {
    if (!selected_) return;
    dragStart_ = board_;
    dragChanged_ = false;
}

// `delta` counts from the start of the drag, because each call starts again from the saved board:
// (1, 0) followed by (2, 0) leaves the piece 2 from its start, not 3.
void BoardEdits::DragBy(Vec2 delta) {
    if (!dragStart_ || !selected_) return;
    board_ = *dragStart_;
    PieceRef piece = *selected_;
    // A screw is dragged with its slot; dropped near a free slot it moves there instead (EndDrag).
    if (piece.kind == Kind::Screw)
        piece = {Kind::Slot, board_.level.screws[static_cast<size_t>(piece.index)].slot};
    BoardPieces::Translate(board_.level, piece, delta);
    // Stays set once the piece has moved, even if it comes back; a press without movement records
    // nothing in EndDrag.
    dragChanged_ = dragChanged_ || delta.SqrLength() > 0;
    ++version_;
}

void BoardEdits::TurnBy(float radians, bool free) {
    if (!dragStart_ || !selected_) return;
    board_ = *dragStart_;
    // Rounds to the nearest multiple of the step. If the step were 15 degrees, 22 would turn the
    // piece 15 and 23 would turn it 30.
    if (!free) radians = std::round(radians / (kTurnStepDegrees * kDegrees)) * kTurnStepDegrees * kDegrees;
    BoardPieces::Rotate(board_.level, *selected_, radians);
    dragChanged_ = dragChanged_ || radians != 0;
    ++version_;
}

bool BoardEdits::StretchTo(int end, Vec2 at, bool free, std::string& why) {
    if (!dragStart_ || !selected_ || selected_->kind != Kind::Plank) {
        why = "select a bar first";
        return false;
    }
    const PlankData& before = dragStart_->level.planks[static_cast<size_t>(selected_->index)];
    if (before.outline.size() != 4 || before.holes.size() < 2) {
        why = "only a bar with two holes or more stretches";
        return false;
    }
    // End 0 moves the first hole and pins the last; any other value does the opposite.
    Vec2 fixed = end == 0 ? before.holes.back() : before.holes.front();
    Vec2 reach = at - fixed;
    // With the fixed hole at (0, 0) and `at` at (3, 4), the reach is 5 and the angle about 53
    // degrees; a 15-degree step would round it to 60 and put the moved hole near (2.5, 4.3). A
    // pointer closer than kShortestBar still gives a bar of that length.
    float length = std::max(reach.Length(), kShortestBar);
    float angle = std::atan2(reach.y, reach.x);
    if (!free) angle = std::round(angle / (kTurnStepDegrees * kDegrees)) * kTurnStepDegrees * kDegrees;
    Vec2 moved = fixed + Vec2{std::cos(angle), std::sin(angle)} * length;
    float width = Vec2::Distance(before.outline[0], before.outline[1]);
    PlankData bar = end == 0
                        ? PlankKinds::BarBetween(moved, fixed, static_cast<int>(before.holes.size()), width)
                        : PlankKinds::BarBetween(fixed, moved, static_cast<int>(before.holes.size()), width);
    bar.layer = before.layer;
    bar.color = before.color;
    bar.tag = before.tag;
    board_ = *dragStart_;
    board_.level.planks[static_cast<size_t>(selected_->index)] = std::move(bar);
    dragChanged_ = true;
    ++version_;
    return true;
}

void BoardEdits::EndDrag() {
    if (!dragStart_) return;
    if (dragChanged_) {
        // The board from before the drag becomes the undo step. Snapping comes before Changed so
        // that the new version number covers it, and dragStart_ is cleared last because Snap still
        // reads it.
        undo_.push_back(*dragStart_);
        redo_.clear();
        board_.level.solution.clear();
        Snap();
        Changed();
    }
    dragStart_.reset();
}

void BoardEdits::Snap() {
    if (!selected_) return;
    LevelData& l = board_.level;
    if (selected_->kind == Kind::Plank) {
        PlankData& plank = l.planks[static_cast<size_t>(selected_->index)];
        std::optional<Vec2> best;
        float reach = kSnap;
        // Tries each hole against each slot, taken or locked ones included, and shifts the whole
        // plank by the smallest offset found within kSnap.
        for (Vec2 hole : plank.holes)
            for (const SlotData& slot : l.slots)
                if (float d = Vec2::Distance(hole, slot.position); d <= reach)
                    best = slot.position - hole, reach = d;
        if (best) BoardPieces::Translate(l, *selected_, *best);
    } else if (selected_->kind == Kind::Screw) {
        ScrewData& screw = l.screws[static_cast<size_t>(selected_->index)];
        // The dragged slot went with the screw: put it back and seat the screw in the free slot it came to.
        Vec2 at = l.slots[static_cast<size_t>(screw.slot)].position;
        // The screw's own slot counts as taken, so the search never returns it. With no other free
        // slot near, the slot stays where it was dragged.
        int target = FreeSlotNear(l, at, kSnap);
        if (target >= 0 && dragStart_) {
            l.slots[static_cast<size_t>(screw.slot)] =
                dragStart_->level.slots[static_cast<size_t>(screw.slot)];
            screw.slot = target;
        }
    }
}

bool BoardEdits::Move(Vec2 delta, std::string& why) {
    if (!NeedSelection(why)) return false;
    BeginDrag();
    DragBy(delta);
    EndDrag();
    return true;
}

bool BoardEdits::Rotate(float degrees, std::string& why) {
    if (!NeedSelection(why)) return false;
    Kind kind = selected_->kind;
    if (kind == Kind::Slot || kind == Kind::Screw || kind == Kind::Item || kind == Kind::Key ||
        kind == Kind::Lock) {
        why = "a " + std::string(BoardPieces::KindName(kind)) + " is round: it does not turn";
        return false;
    }
    BeginDrag();
    // `free` is set, so the exact angle is used; EndDrag may then shift a plank to bring a hole
    // onto a slot.
    TurnBy(degrees * kDegrees, true);
    EndDrag();
    return true;
}

bool BoardEdits::Delete(std::string& why) {
    if (!NeedSelection(why)) return false;
    PieceRef gone = *selected_;
    Edit([&](Board& board) {
        board.level.solution.clear();
        BoardPieces::Remove(board.level, gone);
    });
    // After a removal the old index may name a different piece, which would pass the check in
    // Changed, so the selection is dropped outright.
    selected_.reset();
    return true;
}

bool BoardEdits::Layer(int step, std::string& why) {
    if (!NeedSelection(why)) return false;
    if (selected_->kind != Kind::Plank) {
        why = "only planks lie on layers";
        return false;
    }
    // Layers run from 0 to 7: a plank on 7 with a step of 1 would reach 8 and is refused.
    int layer = board_.level.planks[static_cast<size_t>(selected_->index)].layer + step;
    if (layer < 0 || layer > 7) {
        why = layer < 0 ? "already on the lowest layer" : "already on the highest layer";
        return false;
    }
    int index = selected_->index;
    Edit([&](Board& board) {
        board.level.solution.clear();
        board.level.planks[static_cast<size_t>(index)].layer = layer;
    });
    return true;
}

bool BoardEdits::Colour(engine::Color color, std::string& why) {
    if (!NeedSelection(why)) return false;
    if (selected_->kind != Kind::Plank) {
        why = "only planks take a colour from the palette";
        return false;
    }
    int index = selected_->index;
    // Only the look changes, so the stored solution is kept.
    Edit([&](Board& board) { board.level.planks[static_cast<size_t>(index)].color = color; });
    return true;
}

void BoardEdits::SetName(const std::string& name) {
    std::string kept = Printable(name);
    // Compared after filtering, so typing a character that is dropped leaves no undo step.
    if (kept != board_.name) Edit([&](Board& board) { board.name = kept; });
}

void BoardEdits::SetAuthor(const std::string& author) {
    std::string kept = Printable(author);
    if (kept != board_.author) Edit([&](Board& board) { board.author = kept; });
}

void BoardEdits::SetSolution(std::vector<TapData> solution) {
    Edit([&](Board& board) { board.level.solution = std::move(solution); });
}

bool BoardEdits::Undo() {
    if (undo_.empty()) return false;
    // Boards are moved, not copied, between the stacks. Changed still raises the version, so
    // returning to an earlier board counts as a new state.
    redo_.push_back(std::move(board_));
    board_ = std::move(undo_.back());
    undo_.pop_back();
    Changed();
    return true;
}

bool BoardEdits::Redo() {
    if (redo_.empty()) return false;
    undo_.push_back(std::move(board_));
    board_ = std::move(redo_.back());
    redo_.pop_back();
    Changed();
    return true;
}

}  // namespace pinwood
