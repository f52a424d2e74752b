/*
 * Searches for a winning move list by playing every candidate from a saved board, ranking the
 * results with Score and keeping the best. Solve repeats that step until the board is won, nothing
 * playable is left or the move cap is reached. A win found this way is returned only after a
 * replay from the start also wins; otherwise the next attempt begins on a fresh session.
 */
#include "tools/levelcheck/solver.h"

#include <limits>
#include <random>

#include "game/level.h"
#include "game/screw.h"
#include "game/wood.h"

namespace pinwood {

double Solver::Score(BoardSession& board) {
    if (board.Won()) return std::numeric_limits<double>::infinity();
    if (board.Stuck()) return -std::numeric_limits<double>::infinity();
    const Level& level = board.level();
    int pins = 0, gone = 0;
    for (const auto& s : level.Screws)
        if (s) pins += static_cast<int>(s->hingeJoints.size());
    // An empty slot counts as gone, just like a plank that has fallen to the threshold or below.
    for (const auto& w : level.Woods)
        if (!w || w->transform().position().y <= Level::kGoneBelowY) ++gone;
    // Two planks gone, three joints pinned and eight legal moves give 100 - 30 + 0.5 = 70.5.
    return 50.0 * gone - 10.0 * pins + static_cast<double>(board.LegalMoves().size()) / 16.0;
}

std::optional<std::vector<Move>> Solver::Solve(const LevelData& data, uint32_t seed, int attempts) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
        std::mt19937 noise(seed + static_cast<uint32_t>(attempt) * 31u);
        std::vector<Move> path;
        // Bounds a path that keeps moving without winning: 10 screws allow 48 moves.
        int cap = 4 * static_cast<int>(data.screws.size()) + 8;
        bool won = false;
        {
            // Every candidate is played from the saved board at the end of `path`.
            BoardSession board(data, seed);
            BoardState here = board.Save();
            while (static_cast<int>(path.size()) < cap && !board.Stuck()) {
                std::vector<Move> legal;
                for (const Move& m : board.LegalMoves())
                    if (board.Holds(m.screw)) legal.push_back(m);
                double best = -std::numeric_limits<double>::infinity();
                std::optional<Move> choice;
                BoardState chosen;
                for (const Move& m : legal) {
                    // The previous candidate was played on this same board, so its effects must be
                    // undone first.
                    board.Restore(here);
                    if (!board.Play(m).empty()) continue;
                    // Later attempts shuffle near-equal moves.
                    double score =
                        Score(board) + (attempt ? std::uniform_real_distribution<>(0, 3)(noise) : 0);
                    if ((won = board.Won())) {
                        choice = m;
                        break;
                    }
                    // The first playable move is taken even at minus infinity, which could never
                    // beat the starting best.
                    if (!choice || score > best) {
                        best = score;
                        choice = m;
                        chosen = board.Save();
                    }
                }
                // Ends the attempt when no move could be played or each one leaves the board
                // stuck.
                if (!choice || (!won && best == -std::numeric_limits<double>::infinity())) break;
                path.push_back(*choice);
                if (won) break;
                board.Restore(chosen);
                here = std::move(chosen);
            }
        }
        // The path was found through restored boards; it counts once it wins from the start.
        if (won && BoardSession::Replayed(data, path, seed) == BoardSession::End::Won) return path;
    }
    return std::nullopt;
}

}  // namespace pinwood
