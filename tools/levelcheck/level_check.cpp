#include "tools/levelcheck/level_check.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "engine/log/debug_log.h"
#include "game/board_invariants.h"
#include "game/level_parser.h"
#include "game/plank_contrast.h"
#include "tools/levelcheck/board_session.h"
#include "tools/levelcheck/players.h"

namespace pinwood {

namespace {

std::vector<Move> Moves(const std::vector<TapData>& taps) {
    std::vector<Move> moves;
    for (size_t k = 0; k + 1 < taps.size(); k += 2)
        moves.push_back({taps[k].index, taps[k + 1].index});
    return moves;
}

std::vector<TapData> Taps(const std::vector<Move>& moves) {
    std::vector<TapData> taps;
    for (const Move& m : moves) {
        taps.push_back({TapData::Target::Screw, m.screw});
        taps.push_back({TapData::Target::Slot, m.slot});
    }
    return taps;
}

// The checker's own field: taps from the start after which the board is stuck. The game ignores it.
std::optional<std::vector<TapData>> ReadTrap(const std::string& text, const LevelData& data,
                                             std::string& error) {
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    auto it = root.find("trap");
    if (it == root.end()) return std::nullopt;
    std::vector<TapData> taps;
    if (!it->is_array()) {
        error = "trap: not a list of taps";
        return std::nullopt;
    }
    for (size_t k = 0; k < it->size(); ++k) {
        const nlohmann::json& tap = (*it)[k];
        bool screw = tap.is_object() && tap.contains("screw") && tap["screw"].is_number_integer();
        bool slot = tap.is_object() && tap.contains("slot") && tap["slot"].is_number_integer();
        int index = screw ? tap["screw"].get<int>() : slot ? tap["slot"].get<int>() : -1;
        size_t count = screw ? data.screws.size() : data.slots.size();
        if (screw == slot || index < 0 || index >= static_cast<int>(count) || screw != (k % 2 == 0)) {
            error = "trap[" + std::to_string(k) + "]: not a screw tap then a slot tap by index";
            return std::nullopt;
        }
        taps.push_back({screw ? TapData::Target::Screw : TapData::Target::Slot, index});
    }
    if (taps.size() % 2) {
        error = "trap: ends with a raised screw";
        return std::nullopt;
    }
    return taps;
}

// Replays `moves` from the start on a fresh board; empty when every move was taken.
std::string Replay(BoardSession& board, const std::vector<Move>& moves) {
    for (size_t i = 0; i < moves.size(); ++i)
        if (std::string e = board.Play(moves[i]); !e.empty())
            return "move " + std::to_string(i + 1) + ": " + e;
    return {};
}

// Every player over its playouts; the first stuck game (the random player's first) is a ready-made trap.
void Playouts(const LevelData& data, const CheckOptions& options, LevelReport& report) {
    int cap = 2 * report.solutionMoves + 10;
    for (size_t k = 0; k < kPlayers.size(); ++k) {
        if (std::find(options.players.begin(), options.players.end(), kPlayers[k]) == options.players.end())
            continue;
        PlayerShares shares = Players::Play(kPlayers[k], data, options.seed, options.playouts, cap);
        report.players[k] = {shares.playouts, shares.won, shares.stuck, shares.meanMovesToStuck};
        if (report.stuckPlayout.empty()) report.stuckPlayout = Taps(shares.firstStuck);
        if (shares.stuck) report.trapShown = true;
    }
    const PlayerFigures& random = report.players[0];
    report.playouts = random.playouts;
    report.won = random.won;
    report.stuck = random.stuck;
    report.meanMovesToStuck = random.meanMovesToStuck;
}

// Breadth-first over board states (which slots hold a screw, which planks are gone, which locks are open),
// each edge played from the saved state of the first path that reached its key. Bounded by a budget of
// simulated moves. A win or a stuck board found so counts once a replay from the start repeats it.
void Search(const LevelData& data, const CheckOptions& options, long budget, LevelReport& report) {
    struct Node {
        std::vector<Move> path;
        BoardState state;
    };
    std::optional<std::vector<Move>> win, stuck;
    {
        BoardSession board(data, options.seed);
        std::set<std::string> seen{board.StateKey()};
        std::vector<Node> frontier{{{}, board.Save()}};
        int depth = 0;
        bool complete = false;
        auto search = [&] {
            while (!frontier.empty() && depth + 1 < report.shortestFound) {
                std::vector<Node> next;
                for (const Node& node : frontier) {
                    board.Restore(node.state);
                    for (const Move& m : board.LegalMoves()) {
                        if (budget-- <= 0) return;
                        board.Restore(node.state);
                        if (!board.Play(m).empty()) continue;
                        std::vector<Move> path = node.path;
                        path.push_back(m);
                        // A won board cannot be restored: the search ends with it.
                        if (board.Won()) {
                            win = std::move(path);
                            return;
                        }
                        if (!seen.insert(board.StateKey()).second) continue;
                        if (!board.Stuck()) {
                            next.push_back({std::move(path), board.Save()});
                        } else if (!stuck) {
                            stuck = std::move(path);
                        }
                    }
                }
                ++depth;
                report.searchedDepth = depth;
                frontier = std::move(next);
            }
            complete = true;
        };
        search();
        // Every board within one move less than the solution was tried, or none is left to try.
        report.minimal = complete && report.shortestFound == report.solutionMoves;
    }
    if (stuck && !report.trapShown)
        report.trapShown = BoardSession::Replayed(data, *stuck, options.seed) == BoardSession::End::Stuck;
    if (win && BoardSession::Replayed(data, *win, options.seed) == BoardSession::End::Won)
        report.shortestFound = static_cast<int>(win->size());
}

// Leaves out one stored move at a time: a solution that still wins without it was longer than needed. The
// moves after the one left out are played from the saved board before it. Spends at most the search
// budget; what it spends is taken from the search. Returns what is left.
long Prune(const LevelData& data, const CheckOptions& options, LevelReport& report) {
    std::vector<Move> best = Moves(data.solution);
    long budget = options.searchMoves;
    std::optional<BoardSession> board;
    std::vector<BoardState> before;  // before[i]: the board ahead of best[i]
    for (size_t i = 0; i < best.size();) {
        if (!board) {
            // Built again after each win, which no restore undoes.
            if (budget < static_cast<long>(i)) break;
            budget -= static_cast<long>(i);
            board.emplace(data, options.seed);
            before = {board->Save()};
            for (size_t k = 0; k < i && board->Play(best[k]).empty(); ++k)
                before.push_back(board->Save());
            if (before.size() <= i) break;
        }
        long rest = static_cast<long>(best.size() - i - 1);
        if (budget < rest + 1) break;
        budget -= rest;
        board->Restore(before[i]);
        bool played = true;
        for (size_t k = i + 1; k < best.size() && played && !board->Won(); ++k)
            played = board->Play(best[k]).empty();
        if (played && board->Won()) {
            board.reset();
            std::vector<Move> shorter = best;
            shorter.erase(shorter.begin() + static_cast<long>(i));
            budget -= static_cast<long>(shorter.size());
            if (BoardSession::Replayed(data, shorter, options.seed) == BoardSession::End::Won) {
                best = std::move(shorter);
                continue;
            }
            ++i;
            continue;
        }
        --budget;
        board->Restore(before[i]);
        if (!board->Play(best[i]).empty()) break;
        before.push_back(board->Save());
        ++i;
    }
    report.shortestFound = std::min(report.shortestFound, static_cast<int>(best.size()));
    return budget;
}

}  // namespace

LevelReport LevelCheck::Run(const std::string& file, int number, const CheckOptions& options) {
    LevelReport report;
    report.file = file;
    report.number = number;
    auto fail = [&](std::string reason) {
        report.reason = std::move(reason);
        return report;
    };

    std::ifstream in(file);
    if (!in) return fail("cannot read the file");
    std::stringstream text;
    text << in.rdbuf();

    std::string parseError;
    engine::LogSinkConnection sink =
        engine::Debug::AddSink([&](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error && parseError.empty()) parseError = std::string(line);
        });
    std::optional<LevelData> parsed = LevelParser::Parse(text.str(), file, number);
    if (!parsed) return fail(parseError.empty() ? "refused by the loader" : parseError);
    const LevelData& data = *parsed;
    report.planks = static_cast<int>(data.planks.size());
    report.screws = static_cast<int>(data.screws.size());
    report.slots = static_cast<int>(data.slots.size());
    for (const SlotData& s : data.slots)
        report.lockedSlots += s.locked ? 1 : 0;
    std::string trapError;
    std::optional<std::vector<TapData>> trap = ReadTrap(text.str(), data, trapError);
    if (!trapError.empty()) return fail(trapError);
    if (std::string clash = PlankContrast::Check(data); !clash.empty()) return fail("colours: " + clash);
    if (std::string under = HudAreas::Check(data, options.hud); !under.empty())
        return fail("safe area: " + under);
    if (auto closest = PlankContrast::Closest(data))
        report.contrast = std::to_string(static_cast<int>(closest->distance)) + " (" +
                          std::string(VisionName(closest->vision)) + ")";
    if (auto closest = PlankContrast::ClosestLightness(data)) {
        char text[64];
        std::snprintf(text, sizeof text, "%.1f (planks %d and %d)", closest->Difference(), closest->a,
                      closest->b);
        report.lightness = text;
    }

    {
        BoardSession board(data, options.seed);
        if (auto broken = BoardInvariants::CheckStart(board.level(), data); !broken.empty())
            return fail(broken.front());
        for (size_t k = 0; k < data.solution.size(); ++k) {
            if (board.Won()) return fail("solution: won before tap " + std::to_string(k));
            if (std::string e = board.Tap(data.solution[k]); !e.empty())
                return fail("solution[" + std::to_string(k) + "]: " + e);
            if (auto broken = BoardInvariants::Check(board.level()); !broken.empty())
                return fail("solution[" + std::to_string(k) + "]: " + broken.front());
        }
        if (!board.Won()) return fail("solution: the board is not won after the last tap");
    }
    report.solutionMoves = static_cast<int>(data.solution.size() / 2);
    report.shortestFound = report.solutionMoves;

    if (trap) {
        BoardSession board(data, options.seed);
        if (std::string e = Replay(board, Moves(*trap)); !e.empty()) return fail("trap: " + e);
        // Debug and optimised floats part over long settling, so stored traps are chosen to end stuck in
        // both builds (tools/levelgen/find_traps.py); one that does not is a level that changed.
        if (!board.Stuck()) return fail("trap: the board is not stuck after the last tap");
        report.trapShown = true;
    }

    Playouts(data, options, report);
    long left = Prune(data, options, report);
    Search(data, options, left, report);
    // From level 4 on a careless move must be able to jam the board.
    if (number >= 4 && !report.trapShown)
        return fail("no trap: neither the stored trap, a playout nor the search left the board stuck");
    report.passed = true;
    return report;
}

}  // namespace pinwood
