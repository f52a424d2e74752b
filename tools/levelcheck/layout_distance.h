#pragma once
// How alike two levels' layouts are: their planks matched one to one on position, size and shape, the
// second level also mirrored left to right, the cheaper match counting (docs/level-tools.md).

#include <string>
#include <vector>

#include "game/level_data.h"
#include "tools/levelcheck/level_check.h"

namespace pinwood {

class LayoutDistance {
  public:
    /// Two levels closer than this are near copies.
    static constexpr double kThreshold = 0.5;
    /// What a plank left without a partner costs.
    static constexpr double kUnmatched = 1.5;

    /// 0 for one layout; about kUnmatched for layouts with nothing in common.
    static double Between(const LevelData& a, const LevelData& b);
    /// Each report's nearest other level (by the files they came from); a fault of "variety" below the
    /// threshold, failing when that check is strict.
    static void Judge(std::vector<LevelReport>& reports, const CheckOptions& options);
};

}  // namespace pinwood
