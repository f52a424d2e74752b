#pragma once
// Whether a level's planks can be told apart: every two planks that overlap or touch at the start must look
// different enough in colour for normal vision and for each simulated colour-vision deficiency.

#include <optional>
#include <span>
#include <string>

#include "engine/math/color_vision.h"
#include "game/level_data.h"

namespace pinwood {

class PlankContrast {
  public:
    /// The least delta E two touching planks may show in any vision (docs/levels.md).
    static constexpr float kMinDistance = 25;
    /// Outlines this close (board units) count as touching.
    static constexpr float kTouch = 0.12f;

    struct Pair {
        int a = 0, b = 0;
        float distance = 0;
        engine::Vision vision = engine::Vision::Normal;
    };

    /// 0 when the convex outlines overlap, else the distance between them.
    static float Gap(std::span<const engine::Vec2> a, std::span<const engine::Vec2> b);
    /// The touching pair that looks most alike, and in which vision; none when no two planks touch.
    static std::optional<Pair> Closest(const LevelData& level);
    /// Why the level's colours fail, or empty when every touching pair is far enough apart.
    static std::string Check(const LevelData& level);
};

}  // namespace pinwood
