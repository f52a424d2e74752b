#include "tools/levelcheck/board_search.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "game/board_file.h"
#include "game/level.h"
#include "game/level_parser.h"
#include "game/node.h"
#include "game/screw.h"
#include "tools/levelcheck/board_session.h"
#include "tools/levelcheck/solver.h"

namespace pinwood {
namespace {

// The board of `file` built again in `board`: its open slots opened, the moves played through the real
// taps, then every plank and moving piece put where it was and set moving as it was. Empty, or why not.
std::string Rebuild(BoardSession& board, const BoardFile& file) {
    Level& level = board.level();
    for (int n : file.openSlots) {
        if (n < 0 || n >= static_cast<int>(level.Nodes.size()) || !level.Nodes[n])
            return "open slot " + std::to_string(n) + " is not on the board";
        level.Nodes[n]->HideAds();
    }
    for (const BoardFile::Step& step : file.steps) {
        if (board.Won()) return "the board was won before its last move";
        if (step.slot >= 0) {
            if (std::string e = board.Play({step.screw, step.slot}); !e.empty()) return e;
            continue;
        }
        Screw* screw = step.screw >= 0 && step.screw < static_cast<int>(level.Screws.size())
                           ? level.Screws[step.screw].get()
                           : nullptr;
        if (!screw || !screw->gameObject().activeSelf())
            return "screw " + std::to_string(step.screw) + " taken off is not on the board";
        // As the skill's blow and the revive take a screw off.
        if (!screw->isOff) screw->Action_Down();
        screw->AddNode(nullptr);
        screw->gameObject().SetActive(false);
        level.CheckWin();
        board.Settle();
    }
    if (board.Won()) return {};
    for (size_t s = 0; s < file.screwSlots.size() && s < level.Screws.size(); ++s) {
        const Screw* screw = level.Screws[s].get();
        const Node* node = screw && screw->gameObject().activeSelf() ? screw->node.get() : nullptr;
        if ((node ? node->nodeIndex : -1) != file.screwSlots[s])
            return "the moves did not bring screw " + std::to_string(s) + " to slot " +
                   std::to_string(file.screwSlots[s]);
    }
    BoardState state = board.Save();
    if (state.planks.size() != file.planks.size() || state.movers.size() != file.movers.size())
        return "the board has " + std::to_string(state.planks.size()) + " planks and " +
               std::to_string(state.movers.size()) + " moving pieces, the file " +
               std::to_string(file.planks.size()) + " and " + std::to_string(file.movers.size());
    for (size_t i = 0; i < file.planks.size(); ++i) {
        const BoardFile::Body& b = file.planks[i];
        if (i < state.pieces.Woods.size()) {
            state.pieces.Woods[i].positon = b.position;
            state.pieces.Woods[i].rotation = Quaternion::AboutZ(b.rotation);
        }
        state.planks[i] = {{b.velocity, b.spin}, b.simulated};
    }
    for (size_t i = 0; i < file.movers.size(); ++i) {
        const BoardFile::Mover& m = file.movers[i];
        state.movers[i] = {m.body.position, m.body.rotation, {m.body.velocity, m.body.spin},
                           m.index,         m.forward,       m.moving,
                           m.target};
    }
    board.Restore(state);
    return {};
}

struct Found {
    std::optional<std::vector<Move>> moves;
    std::string reason;
    long tried = 0;
};

// Best first: the open board with the highest score (planks gone, pins left, room to move) is played on;
// boards met before (the same slots taken, planks gone and locks open) are not played again.
Found Search(BoardSession& board, long budget) {
    struct Open {
        std::vector<Move> path;
        BoardState state;
        double score = 0;
    };
    Found found;
    std::vector<Open> open{{{}, board.Save(), 0}};
    std::set<std::string> seen{board.StateKey()};
    while (!open.empty()) {
        // The first of the best: ties go to the board found first, so a search repeats.
        size_t best = 0;
        for (size_t i = 1; i < open.size(); ++i)
            if (open[i].score > open[best].score) best = i;
        Open here = std::move(open[best]);
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(best));
        board.Restore(here.state);
        for (const Move& m : board.LegalMoves()) {
            if (found.tried >= budget) {
                found.reason = "no win within " + std::to_string(budget) + " moves";
                return found;
            }
            ++found.tried;
            board.Restore(here.state);
            if (!board.Play(m).empty()) continue;
            std::vector<Move> path = here.path;
            path.push_back(m);
            // A won board cannot be restored: the search ends with it.
            if (board.Won()) {
                found.moves = std::move(path);
                return found;
            }
            if (!seen.insert(board.StateKey()).second || board.Stuck()) continue;
            open.push_back({std::move(path), board.Save(), Solver::Score(board)});
        }
    }
    found.reason = "no move leads to a win";
    return found;
}

int Fail(const std::string& file, const std::string& why) {
    std::cerr << "levelcheck: " << file << ": " << why << "\n";
    return 2;
}

}  // namespace

int BoardSearch::Run(const std::string& path, long budget, uint32_t seed) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) return Fail(path, "cannot be read");
    std::string error;
    std::optional<BoardFile> file = BoardFile::FromJson(text.str(), error);
    if (!file) return Fail(path, "not a board: " + error);
    std::optional<LevelData> data = LevelParser::Parse(file->levelText, file->levelName, file->levelNumber);
    if (!data) return Fail(path, "its level " + file->levelName + " does not load");

    nlohmann::json out = {{"found", false}};
    Found found;
    {
        BoardSession board(*data, seed);
        if (std::string e = Rebuild(board, *file); !e.empty()) {
            found.reason = "the board does not build again: " + e;
        } else if (board.Won()) {
            found.moves = std::vector<Move>{};
        } else if (board.Stuck()) {
            found.reason = "the board is stuck";
        } else {
            found = Search(board, budget);
        }
    }
    // Found through restored boards, a win counts once it wins again played straight from the board.
    if (found.moves && !found.moves->empty()) {
        BoardSession board(*data, seed);
        bool won = Rebuild(board, *file).empty();
        for (const Move& m : *found.moves)
            if (won && !board.Won()) won = board.Play(m).empty();
        if (!won || !board.Won()) {
            found.moves.reset();
            found.reason = "the win found did not repeat";
        }
    }
    out["tried"] = found.tried;
    if (found.moves) {
        out["found"] = true;
        out["moves"] = nlohmann::json::array();
        for (const Move& m : *found.moves)
            out["moves"].push_back({{"screw", m.screw}, {"slot", m.slot}});
    } else {
        out["reason"] = found.reason;
    }
    std::cout << out.dump() << std::endl;
    return 0;
}

}  // namespace pinwood
