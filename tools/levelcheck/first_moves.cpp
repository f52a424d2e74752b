#include "tools/levelcheck/first_moves.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/levelcheck/board_session.h"
#include "tools/levelcheck/players.h"

namespace pinwood {

namespace {

enum class Verdict { Winnable, Ruined, Undecided };

// Depth first over the boards reachable from where `board` stands, each met once (by its state key). A won
// board cannot be restored, so a win ends the search and leaves the session dead.
Verdict Search(BoardSession& board, long& budget) {
    std::set<std::string> seen{board.StateKey()};
    std::vector<BoardState> stack{board.Save()};
    while (!stack.empty()) {
        BoardState here = std::move(stack.back());
        stack.pop_back();
        board.Restore(here);
        std::vector<std::pair<int, BoardState>> next;
        for (const Move& m : board.LegalMoves()) {
            if (budget-- <= 0) return Verdict::Undecided;
            board.Restore(here);
            if (!board.Play(m).empty()) continue;
            if (board.Won()) return Verdict::Winnable;
            if (board.Stuck() || !seen.insert(board.StateKey()).second) continue;
            next.push_back({board.PlanksGone(), board.Save()});
        }
        // The board with most planks gone is tried first: on top of the stack.
        std::stable_sort(next.begin(), next.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [gone, state] : next)
            stack.push_back(std::move(state));
    }
    return Verdict::Ruined;
}

}  // namespace

FirstMoveFigures FirstMoves::Judge(const LevelData& data, uint32_t seed, long budget) {
    FirstMoveFigures figures;
    std::optional<BoardSession> board;
    BoardState start;
    auto fresh = [&] {
        board.reset();
        board.emplace(data, seed);
        start = board->Save();
    };
    fresh();
    std::vector<Move> firsts = Players::NoviceChoices(*board);
    std::set<std::string> after;
    for (size_t i = 0; i < firsts.size(); ++i) {
        if (!board) fresh();
        board->Restore(start);
        if (!board->Play(firsts[i]).empty()) continue;
        if (board->Won()) {
            ++figures.moves;
            board.reset();
            continue;
        }
        if (!after.insert(board->StateKey()).second) continue;
        ++figures.moves;
        long share = budget / static_cast<long>(firsts.size() - i), left = share;
        Verdict verdict = board->Stuck() ? Verdict::Ruined : Search(*board, left);
        budget -= share - std::max(left, 0L);
        if (verdict == Verdict::Winnable) board.reset();
        figures.ruined += verdict == Verdict::Ruined ? 1 : 0;
        figures.undecided += verdict == Verdict::Undecided ? 1 : 0;
    }
    return figures;
}

}  // namespace pinwood
