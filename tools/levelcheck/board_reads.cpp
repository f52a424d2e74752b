/*
 * Finds what is hard to read on a board and returns each fault as a sentence, either from the
 * level data alone or from a running board that has settled. Both ways bring plank outlines into
 * board units, wind them counter-clockwise, cut one convex shape by another and compare the area
 * left with kOverlapArea. AtStart takes the planks as laid out, while Settled first moves each
 * outline to where its body is now, matching planks to the level's Woods by index.
 */
#include "tools/levelcheck/board_reads.h"

#include <algorithm>
#include <cmath>

#include "engine/math/polygon.h"
#include "game/level.h"
#include "game/wood.h"
#include "tools/levelcheck/board_session.h"

namespace pinwood {

using engine::Vec2;

namespace {

using Polygon = std::vector<Vec2>;

// Clip takes the left of each edge as inside, so a clockwise outline would cut everything away; a
// negative signed area is what marks one.
Polygon CounterClockwise(Polygon p) {
    if (engine::SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    return p;
}

// The part of `subject` inside the convex, counter-clockwise `clip` (Sutherland and Hodgman).
Polygon Clip(const Polygon& subject, const Polygon& clip) {
    Polygon out = subject;
    for (size_t e = 0; e < clip.size() && !out.empty(); ++e) {
        Vec2 a = clip[e], b = clip[(e + 1) % clip.size()];
        // A point on the edge counts as inside, so shapes that only touch may leave a sliver;
        // callers drop it by its area.
        auto inside = [&](Vec2 p) { return Vec2::Cross(b - a, p - a) >= 0; };
        Polygon in = std::move(out);
        out.clear();
        for (size_t i = 0; i < in.size(); ++i) {
            Vec2 p = in[i], q = in[(i + 1) % in.size()];
            bool pin = inside(p), qin = inside(q);
            if (pin) out.push_back(p);
            if (pin != qin) {
                // One of dp and dq is negative and the other is not, so the divisor cannot be
                // zero. With dp = 3 and dq = -1 the crossing lies 3/4 of the way from p to q.
                float dp = Vec2::Cross(b - a, p - a), dq = Vec2::Cross(b - a, q - a);
                out.push_back(p + (q - p) * (dp / (dp - dq)));
            }
        }
    }
    return out;
}

Polygon Scaled(const std::vector<Vec2>& outline, float scale) {
    Polygon p;
    for (Vec2 v : outline)
        p.push_back(v * scale);
    return CounterClockwise(std::move(p));
}

// `from` and `to` are fractions of the height above the feet. The board's scale moves the feet but
// does not resize the box; a character of scale 1.6 gets s = 2, so 0.9 to each side and 2.4 tall.
// Corners run counter-clockwise from the lower left, which Clip and the slot test in AtStart both
// rely on.
Polygon FigureBox(const CharacterData& c, float scale, float from, float to) {
    float s = c.scale / BoardReads::kFigureScale;
    Vec2 feet = c.position * scale;
    float w = BoardReads::kFigureHalfWidth * s, h = BoardReads::kFigureHeight * s;
    return {{feet.x - w, feet.y + h * from},
            {feet.x + w, feet.y + h * from},
            {feet.x + w, feet.y + h * to},
            {feet.x - w, feet.y + h * to}};
}

// Where plank `i` lies now: its outline about the centre the loader put its body at, turned and moved.
Polygon PlankNow(const Wood& wood, const PlankData& plank, float scale) {
    Polygon p = Scaled(plank.outline, scale);
    // This is the mean of the corners, not the centroid by area. It has to be the point the body's
    // position stands for, or the plank would be read shifted.
    Vec2 centroid;
    for (Vec2 v : plank.outline)
        centroid += v * scale;
    centroid = centroid / static_cast<float>(plank.outline.size());
    float turn = wood.transform().rotation() * 3.14159265f / 180;
    float c = std::cos(turn), s = std::sin(turn);
    Vec2 at = wood.transform().position().xy();
    for (Vec2& v : p) {
        Vec2 local = v - centroid;
        // A quarter turn (c = 0, s = 1) takes local (1, 0) to (0, 1). Turning and moving keep the
        // winding, so the result can go straight to Clip.
        v = at + Vec2{c * local.x - s * local.y, s * local.x + c * local.y};
    }
    return p;
}

std::string Plank(size_t i) {
    return "plank " + std::to_string(i);
}

}  // namespace

float BoardReads::SharedArea(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    Polygon shared = Clip(CounterClockwise(a), CounterClockwise(b));
    return shared.size() < 3 ? 0 : std::abs(engine::SignedArea(shared));
}

std::vector<std::string> BoardReads::AtStart(const LevelData& data) {
    std::vector<std::string> faults;
    std::vector<Polygon> planks;
    for (const PlankData& p : data.planks)
        planks.push_back(Scaled(p.outline, data.scale));
    for (size_t i = 0; i < planks.size(); ++i)
        for (size_t j = i + 1; j < planks.size(); ++j) {
            Polygon ij = Clip(planks[i], planks[j]);
            // Leaving here also skips the search for a third plank, which loses nothing: three
            // planks cannot share more area than two of them do.
            if (ij.size() < 3 || std::abs(engine::SignedArea(ij)) < kOverlapArea) continue;
            if (data.planks[i].layer == data.planks[j].layer)
                faults.push_back(Plank(i) + " and " + Plank(j) + " overlap in layer " +
                                 std::to_string(data.planks[i].layer));
            for (size_t k = j + 1; k < planks.size(); ++k) {
                Polygon ijk = Clip(ij, planks[k]);
                if (ijk.size() >= 3 && std::abs(engine::SignedArea(ijk)) >= kOverlapArea)
                    faults.push_back(Plank(i) + ", " + Plank(j) + " and " + Plank(k) + " lie over one point");
            }
        }
    for (const CharacterData& c : data.characters) {
        Polygon head = FigureBox(c, data.scale, 0.5f, 1), body = FigureBox(c, data.scale, 0, 1);
        for (size_t s = 0; s < data.slots.size(); ++s) {
            Vec2 at = data.slots[s].position * data.scale;
            // The slot is tested as a square of half-side kSlotRadius against the upper half of
            // the figure, and merely touching it is no fault.
            if (at.x + kSlotRadius > head[0].x && at.x - kSlotRadius < head[1].x &&
                at.y + kSlotRadius > head[0].y && at.y - kSlotRadius < head[2].y)
                faults.push_back("slot " + std::to_string(s) + " lies over " + c.name + "'s head");
        }
        for (size_t i = 0; i < planks.size(); ++i)
            if (SharedArea(planks[i], body) >= kOverlapArea)
                faults.push_back(Plank(i) + " lies over " + c.name);
    }
    return faults;
}

std::vector<std::string> BoardReads::Settled(const BoardSession& board, const LevelData& data,
                                             const std::vector<int>& cover) {
    std::vector<std::string> faults;
    const Level& level = board.level();
    for (size_t i = 0; i < level.Woods.size() && i < data.planks.size(); ++i) {
        const Wood* w = level.Woods[i].get();
        if (!w || w->transform().position().y <= Level::kGoneBelowY) continue;
        // Being named as cover excuses only the missing pin; the plank is still checked against
        // the characters below.
        bool designed = std::find(cover.begin(), cover.end(), static_cast<int>(i)) != cover.end();
        if (!w->Pinned() && !designed) faults.push_back(Plank(i) + " has no pin but stays on the board");
        Polygon now = PlankNow(*w, data.planks[i], data.scale);
        for (const CharacterData& c : data.characters)
            if (SharedArea(now, FigureBox(c, data.scale, 0, 1)) >= kOverlapArea)
                faults.push_back(Plank(i) + " rests over " + c.name);
    }
    return faults;
}

}  // namespace pinwood
