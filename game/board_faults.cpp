/*
 * Checks a level's starting data for faults by geometry and colour, without building the board.
 * First runs its four checks in a fixed order and returns the first hit, so a board with several
 * faults shows the next one only after the earlier is mended. Each check walks the level's lists
 * in index order and keeps no state, so the same data gives the same answer.
 */
#include "game/board_faults.h"

#include "engine/math/polygon.h"
#include "game/plank_contrast.h"

namespace pinwood {

namespace {

using engine::Vec2;

// The outline drawn in towards its middle by `by`: what two planks laid edge to edge still keep apart.
std::vector<Vec2> Inset(const std::vector<Vec2>& outline, float by) {
    // The middle is the plain average of the corners. A corner no further than `by` from it lands
    // on the middle itself, which avoids overshooting to the far side and dividing by a zero
    // length.
    Vec2 middle;
    for (Vec2 p : outline)
        middle += p / static_cast<float>(outline.size());
    std::vector<Vec2> inset;
    for (Vec2 p : outline) {
        Vec2 d = middle - p;
        float length = d.Length();
        inset.push_back(length > by ? p + d * (by / length) : middle);
    }
    return inset;
}

std::optional<BoardFault> Holes(const LevelData& level) {
    for (size_t i = 0; i < level.planks.size(); ++i)
        for (Vec2 hole : level.planks[i].holes) {
            // The depth is compared with the hole's radius, so the whole circle must fit. With a
            // radius of 0.2, a depth of 0.15 is too near the edge, -0.1 is outside, and exactly
            // 0.2 passes.
            float depth = engine::InsideDepth(level.planks[i].outline, hole);
            if (depth < level.holeRadius)
                return BoardFault{
                    {PieceRef::Kind::Plank, static_cast<int>(i)},
                    depth <= 0 ? "a hole lies outside its plank" : "a hole is too near its plank's edge"};
        }
    return std::nullopt;
}

std::optional<BoardFault> UnderHud(const LevelData& level, const std::vector<engine::Rect>& hudBoxes) {
    // Slots are stored in board units and the boxes in world units, hence the scale: a slot at (2,
    // 3) with scale 0.5 is tested at (1, 1.5). Only its centre counts.
    for (size_t i = 0; i < level.slots.size(); ++i)
        for (const engine::Rect& box : hudBoxes)
            if (box.Contains(level.slots[i].position * level.scale))
                return BoardFault{{PieceRef::Kind::Slot, static_cast<int>(i)},
                                  "a slot lies under a HUD button"};
    return std::nullopt;
}

std::optional<BoardFault> LookAlike(const LevelData& level) {
    // Check alone decides whether there is a fault; the two searches below only find which pair to
    // mark. The colour distance is tried first, and the pair closest in lightness is blamed when
    // that distance is large enough.
    if (PlankContrast::Check(level).empty()) return std::nullopt;
    auto pair = PlankContrast::Closest(level);
    auto light = PlankContrast::ClosestLightness(level);
    int a = 0, b = 0;
    if (pair && pair->distance < PlankContrast::kMinDistance)
        a = pair->a, b = pair->b;
    else if (light)
        a = light->a, b = light->b;
    return BoardFault{{PieceRef::Kind::Plank, b},
                      "touching planks look alike: pick another colour",
                      PieceRef{PieceRef::Kind::Plank, a}};
}

}  // namespace

std::optional<BoardFault> BoardFaults::Overlap(const LevelData& level) {
    for (size_t i = 0; i < level.planks.size(); ++i)
        for (size_t j = i + 1; j < level.planks.size(); ++j) {
            const PlankData &a = level.planks[i], &b = level.planks[j];
            if (a.layer != b.layer) continue;
            // Two planks sharing an edge have no gap as drawn. Drawing both in first opens a small
            // one, so they pass, while a real crossing still leaves none.
            if (PlankContrast::Gap(Inset(a.outline, kOverlapSlack), Inset(b.outline, kOverlapSlack)) > 0)
                continue;
            return BoardFault{{PieceRef::Kind::Plank, static_cast<int>(j)},
                              "planks " + std::to_string(i) + " and " + std::to_string(j) + " (layer " +
                                  std::to_string(a.layer) + ") overlap",
                              PieceRef{PieceRef::Kind::Plank, static_cast<int>(i)}};
        }
    return std::nullopt;
}

std::optional<BoardFault> BoardFaults::First(const LevelData& level,
                                             const std::vector<engine::Rect>& hudBoxes) {
    if (auto fault = Holes(level)) return fault;
    if (auto fault = UnderHud(level, hudBoxes)) return fault;
    if (auto fault = Overlap(level)) return fault;
    return LookAlike(level);
}

}  // namespace pinwood
