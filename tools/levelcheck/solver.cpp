#include "tools/levelcheck/solver.h"

#include <limits>
#include <random>

#include "game/level.h"
#include "game/screw.h"
#include "game/wood.h"

namespace pinwood {

namespace {

// Planks gone count most, then joints still pinned, then room to move.
double Score(BoardSession& board) {
    if (board.Won()) return std::numeric_limits<double>::infinity();
    if (board.Stuck()) return -std::numeric_limits<double>::infinity();
    const Level& level = board.level();
    int pins = 0, gone = 0;
    for (const auto& s : level.Screws)
        if (s) pins += static_cast<int>(s->hingeJoints.size());
    for (const auto& w : level.Woods)
        if (!w || w->transform().position().y <= Level::kGoneBelowY) ++gone;
    return 50.0 * gone - 10.0 * pins + static_cast<double>(board.LegalMoves().size()) / 16.0;
}

bool Pins(const BoardSession& board, int screw) {
    const Screw* s = board.level().Screws[screw].get();
    return s && !s->hingeJoints.empty();
}

}  // namespace

std::optional<std::vector<Move>> Solver::Solve(const LevelData& data, uint32_t seed, int attempts) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
        std::mt19937 noise(seed + static_cast<uint32_t>(attempt) * 31u);
        std::vector<Move> path;
        int cap = 4 * static_cast<int>(data.screws.size()) + 8;
        // One runtime lives at a time, so the board at the end of `path` is replayed for every look.
        auto replay = [&](BoardSession& board) {
            for (const Move& p : path)
                if (!board.Play(p).empty()) return false;
            return true;
        };
        while (static_cast<int>(path.size()) < cap) {
            std::vector<Move> legal;
            {
                BoardSession board(data, seed);
                if (!replay(board) || board.Won() || board.Stuck()) break;
                for (const Move& m : board.LegalMoves())
                    if (Pins(board, m.screw)) legal.push_back(m);
            }
            double best = -std::numeric_limits<double>::infinity();
            std::optional<Move> choice;
            bool won = false;
            for (const Move& m : legal) {
                BoardSession trial(data, seed);
                if (!replay(trial) || !trial.Play(m).empty()) continue;
                // Later attempts shuffle near-equal moves.
                double score = Score(trial) + (attempt ? std::uniform_real_distribution<>(0, 3)(noise) : 0);
                if (!choice || score > best) {
                    best = score;
                    choice = m;
                }
                if ((won = trial.Won())) break;
            }
            if (!choice || best == -std::numeric_limits<double>::infinity()) break;
            path.push_back(*choice);
            if (won) return path;
        }
    }
    return std::nullopt;
}

}  // namespace pinwood
