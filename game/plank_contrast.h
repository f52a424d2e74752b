#pragma once
// Whether a level's planks can be told apart: every two planks that overlap or touch at the start must look
// different enough in colour for normal vision and for each simulated colour-vision deficiency, and differ in
// lightness, which is what a grey-scale view, a dim screen or sunlight leaves of a colour.

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/color_vision.h"
#include "game/level_data.h"

namespace pinwood {

class PlankContrast {
  public:
    /// The least delta E two touching planks may show in any vision (docs/levels.md).
    static constexpr float kMinDistance = 25;
    /// The least CIE L* difference two touching planks may show (docs/levels.md).
    static constexpr float kMinLightness = 20;
    /// Outlines this close (board units) count as touching.
    static constexpr float kTouch = 0.12f;

    struct Pair {
        int a = 0, b = 0;
        float distance = 0;
        engine::Vision vision = engine::Vision::Normal;
    };

    /// The planks (i < j) whose outlines overlap or come within kTouch at the start.
    static std::vector<std::pair<int, int>> TouchingPairs(const LevelData& level);
    /// 0 when the convex outlines overlap, else the distance between them.
    static float Gap(std::span<const engine::Vec2> a, std::span<const engine::Vec2> b);
    struct LightnessPair {
        int a = 0, b = 0;
        float lightnessA = 0, lightnessB = 0;
        float Difference() const;
    };

    /// The touching pair that looks most alike, and in which vision; none when no two planks touch.
    static std::optional<Pair> Closest(const LevelData& level);
    /// The touching pair closest in lightness; none when no two planks touch.
    static std::optional<LightnessPair> ClosestLightness(const LevelData& level);
    /// Why the level's colours fail, or empty when every touching pair is far enough apart.
    static std::string Check(const LevelData& level);
};

}  // namespace pinwood
