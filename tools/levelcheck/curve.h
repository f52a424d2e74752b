#pragma once
// The difficulty curve over the whole game, from every level's report: the novice's win share inside its
// band, a breather in every five levels, no big swing between neighbours, and the rules that make a level
// more than a pile from level 11 on; then the rules that count over all levels (docs/level-tools.md).

#include <string>
#include <vector>

#include "tools/levelcheck/level_check.h"

namespace pinwood {

class Curve {
  public:
    /// A novice win share of at least this makes a level a breather.
    static constexpr double kBreather = 0.85;
    /// Neighbours' novice shares may not differ by this much, except into or out of a breather.
    static constexpr double kSwing = 0.5;
    /// Fewer novice playouts than this say too little for the curve: it is not judged.
    static constexpr int kLeastPlayouts = 8;

    struct Band {
        int from, to;   ///< levels
        double lo, hi;  ///< novice win share
    };
    static const std::vector<Band>& Bands();
    static const Band* BandOf(int level);
    static bool Breather(const LevelReport& report);

    /// Adds every curve fault of each measured level to its report: a failure when "curve" is strict, a
    /// measure otherwise.
    static void Judge(std::vector<LevelReport>& reports, const CheckOptions& options);

    /// A rule over the whole game: its count, its limit and the levels it counts, as "3 levels have
    /// movers (at least 4): 12, 20, 61", and whether the levels break it.
    struct GameRule {
        std::string text;
        bool broken = false;
    };
    /// Every rule over the whole game, counted over all the reports, passing or not.
    static std::vector<GameRule> GameRules(const std::vector<LevelReport>& reports);
};

}  // namespace pinwood
