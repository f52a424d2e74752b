/*
 * Grades by fixed limits, inclusive for moves and exclusive for the stuck share: 3 moves are still
 * Easy, a share of 0.25 is already Medium.
 */
#include "game/difficulty_band.h"

#include <algorithm>

namespace pinwood {

DifficultyBand Difficulty::Band(int moves, double stuckShare) {
    auto byMoves = moves <= 3   ? DifficultyBand::Easy
                   : moves <= 5 ? DifficultyBand::Medium
                   : moves <= 8 ? DifficultyBand::Hard
                                : DifficultyBand::VeryHard;
    auto byStuck = stuckShare < 0.25   ? DifficultyBand::Easy
                   : stuckShare < 0.5  ? DifficultyBand::Medium
                   : stuckShare < 0.75 ? DifficultyBand::Hard
                                       : DifficultyBand::VeryHard;
    // Relies on the enumerators rising in difficulty: 4 moves (Medium) with a share of 0.5 (Hard)
    // give Hard.
    return std::max(byMoves, byStuck);
}

std::string_view Difficulty::Name(DifficultyBand band) {
    constexpr std::string_view names[] = {"easy", "medium", "hard", "very hard"};
    return names[static_cast<int>(band)];
}

}  // namespace pinwood
