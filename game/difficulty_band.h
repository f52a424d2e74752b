#pragma once
// How hard a board plays, in four bands, from the moves its shortest known win takes and the share of random
// players' games that end stuck (docs/level-tools.md states the rule): each figure gives a band, and the
// board takes the harder of the two.

#include <string_view>

namespace pinwood {

enum class DifficultyBand { Easy, Medium, Hard, VeryHard };

class Difficulty {
  public:
    static DifficultyBand Band(int moves, double stuckShare);
    /// "easy", "medium", "hard", "very hard".
    static std::string_view Name(DifficultyBand band);
};

}  // namespace pinwood
