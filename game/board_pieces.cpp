/*
 * Looks up and edits a level's pieces in place, each one named by its kind and its position in
 * that kind's list. Pieces refer to one another by such positions too: a screw holds its slot's, a
 * key its screw's, a spinner its key's, while a lock belongs to the key at the same position. So a
 * removal runs through helpers that erase the dependants first and then renumber what is left. The
 * helpers trust their index; the public calls that take a reference and touch the lists check it
 * with Exists first. A reference kept across a removal may name another piece afterwards.
 */
#include "game/board_pieces.h"

#include <algorithm>

#include "engine/math/polygon.h"
#include "game/plank_kinds.h"

namespace pinwood {

namespace {

using engine::Vec2;
using Kind = PieceRef::Kind;

// The plain average of the corners, not the centre of area, so corners crowded on one side pull it
// that way. Corners (0,0), (4,0), (4,2), (0,2) give (2,1). An empty list skips the division by
// zero.
Vec2 Middle(const std::vector<Vec2>& points) {
    Vec2 sum;
    for (Vec2 p : points)
        sum += p;
    return points.empty() ? sum : sum / static_cast<float>(points.size());
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 edge = b - a;
    // How far along the edge the closest point lies, held to 0..1 so it stays between the ends.
    // From (0,0) to (4,0), the point (6,1) gives 24/16 = 1.5, held to 1, and is measured from
    // (4,0). An edge of no length would divide by zero, so it counts as the point a.
    float t = edge.SqrLength() > 0 ? std::clamp(Vec2::Dot(p - a, edge) / edge.SqrLength(), 0.0f, 1.0f) : 0;
    return Vec2::Distance(p, a + edge * t);
}

float PolylineDistance(Vec2 p, const std::vector<Vec2>& points) {
    // Stays this large when there are fewer than two points, which puts such a curve out of reach
    // of any pick.
    float best = 1e9f;
    // Written as i + 1 < size because size() - 1 would wrap around to a huge number on an empty
    // list.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        best = std::min(best, SegmentDistance(p, points[i], points[i + 1]));
    return best;
}

void Move(std::vector<Vec2>& points, Vec2 delta) {
    for (Vec2& p : points)
        p += delta;
}

void Turn(std::vector<Vec2>& points, Vec2 pivot, float radians) {
    for (Vec2& p : points)
        p = PlankKinds::Turn(p, pivot, radians);
}

// No bounds check: the index must name an existing entry.
template <class T>
void Erase(std::vector<T>& list, int index) {
    list.erase(list.begin() + index);
}

// After list entry `gone` is removed, an index past it moves down; one at it is gone too (-1).
int Shifted(int index, int gone) {
    // With entry 2 gone, 1 stays 1, 2 becomes -1 and 5 becomes 4. A reference that is already -1
    // stays -1.
    return index == gone ? -1 : index > gone ? index - 1 : index;
}

// The solution's taps on a removed screw or slot go, and the later ones are renumbered.
void ShiftTaps(LevelData& level, TapData::Target target, int gone) {
    // Erased before the renumbering below: the other way round, a tap on the next entry would
    // already carry the removed number and be lost with it.
    std::erase_if(level.solution,
                  [&](const TapData& tap) { return tap.target == target && tap.index == gone; });
    for (TapData& tap : level.solution)
        if (tap.target == target) tap.index = Shifted(tap.index, gone);
}

// Takes the lock at the same position along, so the later keys and locks stay paired. The lock
// list may be shorter than the key list, hence the size check. A spinner tied to this key is left
// with -1.
void RemoveKey(LevelData& level, int key) {
    Erase(level.keys, key);
    if (key < static_cast<int>(level.locks.size())) Erase(level.locks, key);
    for (SpinnerData& spinner : level.spinners)
        spinner.key = Shifted(spinner.key, key);
}

void RemoveScrew(LevelData& level, int screw) {
    // Runs backwards because each RemoveKey moves the later keys down; those have been looked at
    // already, so none is skipped. It must also come before the screw is erased, while the keys
    // still hold the old screw numbers.
    for (int k = static_cast<int>(level.keys.size()) - 1; k >= 0; --k)
        if (level.keys[static_cast<size_t>(k)].screw == screw) RemoveKey(level, k);
    Erase(level.screws, screw);
    for (KeyData& key : level.keys)
        key.screw = Shifted(key.screw, screw);
    ShiftTaps(level, TapData::Target::Screw, screw);
}

void RemoveSlot(LevelData& level, int slot) {
    // The screw goes while the slots still have their old numbers, since ScrewIn looks it up by
    // slot. RemoveScrew also settles its keys, its locks and the solution's screw taps, leaving
    // only slot numbers to mend here.
    if (int screw = BoardPieces::ScrewIn(level, slot); screw >= 0) RemoveScrew(level, screw);
    Erase(level.slots, slot);
    for (ScrewData& screw : level.screws)
        screw.slot = Shifted(screw.slot, slot);
    ShiftTaps(level, TapData::Target::Slot, slot);
}

}  // namespace

std::string_view BoardPieces::KindName(Kind kind) {
    // Indexed by the enum's value, so the order must match the enumerators of Kind.
    constexpr std::string_view names[] = {"plank", "slot",  "screw",   "key",  "lock",
                                          "item",  "mover", "spinner", "rope", "curve"};
    return names[static_cast<int>(kind)];
}

bool BoardPieces::Exists(const LevelData& level, PieceRef piece) {
    auto within = [&](size_t count) { return piece.index >= 0 && piece.index < static_cast<int>(count); };
    switch (piece.kind) {
        case Kind::Plank:
            return within(level.planks.size());
        case Kind::Slot:
            return within(level.slots.size());
        case Kind::Screw:
            return within(level.screws.size());
        case Kind::Key:
            return within(level.keys.size());
        case Kind::Lock:
            return within(level.locks.size());
        case Kind::Item:
            // There is at most one item, held as an optional instead of a list, so 0 is its only
            // valid index.
            return piece.index == 0 && level.item.has_value();
        case Kind::Mover:
            return within(level.movers.size());
        case Kind::Spinner:
            return within(level.spinners.size());
        case Kind::Rope:
            return within(level.ropes.size());
        case Kind::Curve:
            return within(level.curves.size());
    }
    return false;
}

int BoardPieces::ScrewIn(const LevelData& level, int slot) {
    for (size_t i = 0; i < level.screws.size(); ++i)
        if (level.screws[i].slot == slot) return static_cast<int>(i);
    return -1;
}

std::optional<PieceRef> BoardPieces::At(const LevelData& level, Vec2 at) {
    // The nearest small piece within reach, the little ones drawn over the planks first.
    std::optional<PieceRef> best;
    // Starting at the radius rejects anything farther away. An equal distance replaces the earlier
    // find, so in a tie the piece considered later wins: a key lying exactly on a screw is picked
    // before the screw.
    float bestDistance = kPickRadius;
    auto consider = [&](Kind kind, int index, float distance) {
        if (distance <= bestDistance) best = PieceRef{kind, index}, bestDistance = distance;
    };
    for (size_t i = 0; i < level.slots.size(); ++i) {
        // A filled slot is offered as its screw, so the slot itself can be picked only while it is
        // empty.
        int screw = ScrewIn(level, static_cast<int>(i));
        float d = Vec2::Distance(at, level.slots[i].position);
        if (screw >= 0)
            consider(Kind::Screw, screw, d);
        else
            consider(Kind::Slot, static_cast<int>(i), d);
    }
    for (size_t i = 0; i < level.keys.size(); ++i)
        consider(Kind::Key, static_cast<int>(i), Vec2::Distance(at, level.keys[i].position));
    for (size_t i = 0; i < level.locks.size(); ++i)
        if (level.locks[i].position)
            consider(Kind::Lock, static_cast<int>(i), Vec2::Distance(at, *level.locks[i].position));
    if (level.item) consider(Kind::Item, 0, Vec2::Distance(at, *level.item));
    for (size_t i = 0; i < level.ropes.size(); ++i)
        consider(Kind::Rope, static_cast<int>(i),
                 SegmentDistance(at, level.ropes[i].from, level.ropes[i].to));
    for (size_t i = 0; i < level.curves.size(); ++i)
        consider(Kind::Curve, static_cast<int>(i), PolylineDistance(at, level.curves[i].points));
    // Anything found so far wins over movers, spinners and planks, even when the point is well
    // inside one of those.
    if (best) return best;
    for (size_t i = 0; i < level.movers.size(); ++i) {
        // The outline is stored around the mover's own origin, so a copy is shifted to the start
        // of the path before the test. Where movers overlap, the first in the list is taken.
        std::vector<Vec2> outline = level.movers[i].outline;
        Move(outline, level.movers[i].path.empty() ? Vec2{} : level.movers[i].path.front());
        if (engine::InsideDepth(outline, at) >= 0) return PieceRef{Kind::Mover, static_cast<int>(i)};
    }
    for (size_t i = 0; i < level.spinners.size(); ++i) {
        std::vector<Vec2> outline = level.spinners[i].outline;
        Move(outline, level.spinners[i].position);
        if (engine::InsideDepth(outline, at) >= 0) return PieceRef{Kind::Spinner, static_cast<int>(i)};
    }
    // Planks front to back: the highest layer, and within a layer the later one, is drawn in front.
    std::optional<PieceRef> plank;
    // Below layer 0, so a plank there can still match. With layers 0, 2, 2, 1 all under the point,
    // the third plank is picked.
    int layer = -1;
    for (size_t i = 0; i < level.planks.size(); ++i)
        if (level.planks[i].layer >= layer && engine::InsideDepth(level.planks[i].outline, at) >= 0)
            plank = PieceRef{Kind::Plank, static_cast<int>(i)}, layer = level.planks[i].layer;
    return plank;
}

Vec2 BoardPieces::Centre(const LevelData& level, PieceRef piece) {
    if (!Exists(level, piece)) return {};
    auto i = static_cast<size_t>(piece.index);
    switch (piece.kind) {
        case Kind::Plank:
            return Middle(level.planks[i].outline);
        case Kind::Slot:
            return level.slots[i].position;
        case Kind::Screw: {
            // A screw has no position of its own and takes its slot's. The range check covers a
            // screw without a valid slot, such as one holding -1.
            int slot = level.screws[i].slot;
            return slot >= 0 && slot < static_cast<int>(level.slots.size())
                       ? level.slots[static_cast<size_t>(slot)].position
                       : Vec2{};
        }
        case Kind::Key:
            return level.keys[i].position;
        case Kind::Lock:
            return level.locks[i].position.value_or(Vec2{});
        case Kind::Item:
            return *level.item;
        case Kind::Mover:
            return level.movers[i].path.empty() ? Vec2{} : level.movers[i].path.front();
        case Kind::Spinner:
            return level.spinners[i].position;
        case Kind::Rope:
            return (level.ropes[i].from + level.ropes[i].to) / 2;
        case Kind::Curve:
            return Middle(level.curves[i].points);
    }
    return {};
}

void BoardPieces::Translate(LevelData& level, PieceRef piece, Vec2 delta) {
    if (!Exists(level, piece)) return;
    auto i = static_cast<size_t>(piece.index);
    switch (piece.kind) {
        case Kind::Plank:
            // Outline and holes are both stored in board coordinates, so they must move together
            // or the holes would slide across the plank.
            Move(level.planks[i].outline, delta);
            Move(level.planks[i].holes, delta);
            break;
        case Kind::Slot:
            level.slots[i].position += delta;
            break;
        case Kind::Screw:
            break;
        case Kind::Key:
            level.keys[i].position += delta;
            break;
        case Kind::Lock:
            if (level.locks[i].position) *level.locks[i].position += delta;
            break;
        case Kind::Item:
            *level.item += delta;
            break;
        case Kind::Mover:
            // Only the path moves: the outline is relative to it, and shifting both would count
            // the move twice.
            Move(level.movers[i].path, delta);
            break;
        case Kind::Spinner:
            level.spinners[i].position += delta;
            break;
        case Kind::Rope:
            level.ropes[i].from += delta;
            level.ropes[i].to += delta;
            break;
        case Kind::Curve:
            Move(level.curves[i].points, delta);
            break;
    }
}

void BoardPieces::Rotate(LevelData& level, PieceRef piece, float radians) {
    if (!Exists(level, piece)) return;
    auto i = static_cast<size_t>(piece.index);
    // Taken once, before any point is turned. A rope's middle read again after its first end had
    // turned would be a different pivot for the second end.
    Vec2 pivot = Centre(level, piece);
    switch (piece.kind) {
        case Kind::Plank:
            Turn(level.planks[i].outline, pivot, radians);
            Turn(level.planks[i].holes, pivot, radians);
            break;
        case Kind::Mover:
            // Turned about the origin, because this outline is relative to the mover's position;
            // the path keeps its direction.
            Turn(level.movers[i].outline, {}, radians);
            break;
        case Kind::Spinner:
            Turn(level.spinners[i].outline, {}, radians);
            break;
        case Kind::Rope:
            level.ropes[i].from = PlankKinds::Turn(level.ropes[i].from, pivot, radians);
            level.ropes[i].to = PlankKinds::Turn(level.ropes[i].to, pivot, radians);
            break;
        case Kind::Curve:
            Turn(level.curves[i].points, pivot, radians);
            break;
        // Slots, screws, keys, locks and the item have no outline or line to turn.
        default:
            break;
    }
}

void BoardPieces::Remove(LevelData& level, PieceRef piece) {
    if (!Exists(level, piece)) return;
    switch (piece.kind) {
        case Kind::Plank:
            Erase(level.planks, piece.index);
            break;
        case Kind::Slot:
            RemoveSlot(level, piece.index);
            break;
        case Kind::Screw:
            RemoveScrew(level, piece.index);
            break;
        // Key and lock share one index, so removing either takes both.
        case Kind::Key:
        case Kind::Lock:
            RemoveKey(level, piece.index);
            break;
        case Kind::Item:
            level.item.reset();
            break;
        case Kind::Mover:
            Erase(level.movers, piece.index);
            break;
        case Kind::Spinner:
            Erase(level.spinners, piece.index);
            break;
        case Kind::Rope:
            Erase(level.ropes, piece.index);
            break;
        case Kind::Curve:
            Erase(level.curves, piece.index);
            break;
    }
}

}  // namespace pinwood
