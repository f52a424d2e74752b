/*
 * Puts one level file through its checks and gathers the findings in a LevelReport. Run parses the
 * file, has a solution searched for if none is stored, plays it tap by tap on a live board, then
 * plays the trap and, unless the run is quick, the playouts and searches. Trouble that ends the
 * check returns at once with a reason; other faults are collected and the check goes on. Only one
 * BoardSession may live at a time, so each has a scope of its own or is reset before the next.
 * Playouts needs solutionMoves, and Prune hands Search the budget left and the shortest win so
 * far.
 */
#include "tools/levelcheck/level_check.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "engine/log/debug_log.h"
#include "game/board_faults.h"
#include "game/board_invariants.h"
#include "game/level.h"
#include "game/level_parser.h"
#include "game/node.h"
#include "game/plank_contrast.h"
#include "tools/levelcheck/board_reads.h"
#include "tools/levelcheck/board_session.h"
#include "tools/levelcheck/pace_check.h"
#include "tools/levelcheck/players.h"
#include "tools/levelcheck/solver.h"

namespace pinwood {

namespace {

// Pairs the taps by position without looking at their targets, so they must alternate screw, slot.
// An odd tap at the end is dropped.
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
    // Exceptions are off: text that does not parse gives a discarded value, in which find meets
    // nothing.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    auto it = root.find("trap");
    // An empty result with no error means the level stores no trap; with an error it means a bad
    // one. The caller has to look at the error to tell them apart.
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
        // screw == slot catches a tap naming both or neither. Even positions must be screws and
        // odd ones slots, so a screw at trap[1] is refused.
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

// The checker's own field: planks designed to rest on pinned wood once loose.
std::vector<int> ReadCover(const std::string& text, const LevelData& data, std::string& error) {
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    std::vector<int> cover;
    auto it = root.find("cover");
    if (it == root.end()) return cover;
    // The array test sits in the loop's condition, so a value of another type skips the loop and
    // gets its error after it.
    for (size_t k = 0; it->is_array() && k < it->size(); ++k) {
        const nlohmann::json& plank = (*it)[k];
        if (!plank.is_number_integer() || plank.get<int>() < 0 ||
            plank.get<int>() >= static_cast<int>(data.planks.size())) {
            error = "cover[" + std::to_string(k) + "]: not a plank's index";
            return {};
        }
        cover.push_back(plank.get<int>());
    }
    if (!it->is_array()) error = "cover: not a list of plank indices";
    return cover;
}

// The separator goes in only once there is text, so no parts give an empty string, which the
// callers take as no fault.
std::string Joined(const std::vector<std::string>& parts, const char* between) {
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : between) + part;
    return text;
}

// "where: what", or empty when nothing is wrong.
std::string At(const std::string& where, const std::string& what) {
    return what.empty() ? what : where + ": " + what;
}

// The reads faults of one board not seen on an earlier one (a plank left lying stays a fault after every
// later move: it is named once, where it first shows), as "where: what; what".
std::string NewReads(const std::string& where, const std::vector<std::string>& faults,
                     std::set<std::string>& seen) {
    // The bare fault is the key, without its place. Run passes one set for all its boards, so a
    // fault met while playing the solution is not named again for the trap.
    std::vector<std::string> fresh;
    for (const std::string& f : faults)
        if (seen.insert(f).second) fresh.push_back(f);
    return At(where, Joined(fresh, "; "));
}

// The sizes a level is built to: an idea, a board of at most kMostPlanks planks, a short solution. Every
// one it misses, joined by "; ".
std::string Design(const LevelData& data) {
    constexpr size_t kMostPlanks = 14, kMostSolution = 14;
    std::vector<std::string> faults;
    if (data.idea.empty()) faults.push_back("no idea: the file says no \"idea\"");
    if (data.planks.size() > kMostPlanks)
        faults.push_back(std::to_string(data.planks.size()) + " planks (at most " +
                         std::to_string(kMostPlanks) + ")");
    // Two taps make a move: 28 taps are 14 moves and pass, 30 are 15 and do not. A solution found
    // by the solver is held to the same size.
    if (data.solution.size() / 2 > kMostSolution)
        faults.push_back("a solution of " + std::to_string(data.solution.size() / 2) + " moves (at most " +
                         std::to_string(kMostSolution) + ")");
    return Joined(faults, "; ");
}

size_t FreeSlots(const BoardSession& board) {
    size_t free = 0;
    for (const auto& node : board.level().Nodes)
        if (node && node->HaveDown(Node::kBlockRadius)) ++free;
    return free;
}

// Every player over its playouts; the first stuck game (the random player's first) is a ready-made trap.
void Playouts(const LevelData& data, const CheckOptions& options, LevelReport& report) {
    // Grows with the solution, 26 for one of 8 moves, so solutionMoves must be set before this
    // runs.
    int cap = 2 * report.solutionMoves + 10;
    for (size_t k = 0; k < kPlayers.size(); ++k) {
        if (std::find(options.players.begin(), options.players.end(), kPlayers[k]) == options.players.end())
            continue;
        PlayerShares shares = Players::Play(kPlayers[k], data, options.seed, options.playouts, cap);
        // The slot in report.players is the position in kPlayers, also when some players are left
        // out; those keep their default figures.
        report.players[k] = {shares.playouts, shares.won, shares.stuck, shares.meanMovesToStuck};
        // The first player in kPlayers order with a stuck game fills this; later ones do not
        // replace it.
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
    // Declared outside the block because the replays after it build their own sessions, and the
    // board inside must be gone by then.
    std::optional<std::vector<Move>> win, stuck;
    {
        BoardSession board(data, options.seed);
        std::set<std::string> seen{board.StateKey()};
        std::vector<Node> frontier{{{}, board.Save()}};
        int depth = 0;
        bool complete = false;
        // A lambda, so that one return leaves all the loops. Leaving that way, on a spent budget
        // or a win, keeps complete false.
        auto search = [&] {
            // Looks only for wins shorter than the best known: with shortestFound 8 the last layer
            // played has paths of 7 moves. A solution of one move leaves nothing to play.
            while (!frontier.empty() && depth + 1 < report.shortestFound) {
                std::vector<Node> next;
                for (const Node& node : frontier) {
                    // LegalMoves reads the live board, which still shows the last move tried for
                    // the node before. The second restore below undoes each sibling move in the
                    // same way.
                    board.Restore(node.state);
                    for (const Move& m : board.LegalMoves()) {
                        // Every attempt costs one, refused moves too. A budget of 5 lets five
                        // moves play and stops at the sixth.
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
                        // Layers are played in order of length, so a later path to a known key is
                        // never shorter than the first and can be dropped.
                        if (!seen.insert(board.StateKey()).second) continue;
                        // A stuck board has no moves to follow and is not put in the next layer.
                        // Only the first one is kept, as a possible trap.
                        if (!board.Stuck()) {
                            next.push_back({std::move(path), board.Save()});
                        } else if (!stuck) {
                            stuck = std::move(path);
                        }
                    }
                }
                ++depth;
                // Written after a whole layer, so a layer cut short by the budget does not count
                // as searched.
                report.searchedDepth = depth;
                frontier = std::move(next);
            }
            complete = true;
        };
        search();
        // Every board within one move less than the solution was tried, or none is left to try.
        report.minimal = complete && report.shortestFound == report.solutionMoves;
    }
    // Skipped when a playout or the stored trap has already jammed the board, which saves a
    // replay.
    if (stuck && !report.trapShown)
        report.trapShown = BoardSession::Replayed(data, *stuck, options.seed) == BoardSession::End::Stuck;
    // A win the replay does not repeat leaves shortestFound as it was, and minimal stays false.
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
    // The index moves on only when best[i] is kept. After a removal the next move has slid into
    // place i and is tried there.
    for (size_t i = 0; i < best.size();) {
        if (!board) {
            // Built again after each win, which no restore undoes.
            if (budget < static_cast<long>(i)) break;
            // Getting back to the board before best[i] takes i moves, paid for here.
            budget -= static_cast<long>(i);
            board.emplace(data, options.seed);
            before = {board->Save()};
            for (size_t k = 0; k < i && board->Play(best[k]).empty(); ++k)
                before.push_back(board->Save());
            // The kept moves did not all play again, so there is no board to go on from; what was
            // found up to here stands.
            if (before.size() <= i) break;
        }
        // A trial plays the moves after i, and one more must be left for playing best[i] itself if
        // it proves needed. With 6 moves and i = 2 that is 3 + 1 = 4.
        long rest = static_cast<long>(best.size() - i - 1);
        if (budget < rest + 1) break;
        budget -= rest;
        board->Restore(before[i]);
        bool played = true;
        // Won is asked before each move, as a win may come before the list ends. Moves left over
        // after such a win stay in the list until their own turn to be left out.
        for (size_t k = i + 1; k < best.size() && played && !board->Won(); ++k)
            played = board->Play(best[k]).empty();
        if (played && board->Won()) {
            // The session is closed first because Replayed builds one. The win was reached through
            // a restored board, so it counts only if a fresh board repeats it.
            board.reset();
            std::vector<Move> shorter = best;
            shorter.erase(shorter.begin() + static_cast<long>(i));
            budget -= static_cast<long>(shorter.size());
            if (BoardSession::Replayed(data, shorter, options.seed) == BoardSession::End::Won) {
                best = std::move(shorter);
                continue;
            }
            // The replay did not win, so the move is kept. The board is gone, and the next round
            // builds it again and pays for the moves up to the new i.
            ++i;
            continue;
        }
        // The move was needed: play it from the saved board to reach the one ahead of best[i + 1].
        // This is the one move held back in the budget test above.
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

// Callers pass these names to Measure as plain strings. One spelt differently matches nothing in
// Strict, and its faults are then recorded without failing the level.
const std::vector<std::string> CheckOptions::kMeasures{"design", "trap",  "minimal", "pace",
                                                       "reads",  "curve", "variety"};
const std::vector<std::string> CheckOptions::kStrictByDefault{"design", "trap", "reads", "variety"};

bool CheckOptions::Strict(const std::string& check) const {
    return std::find(strict.begin(), strict.end(), check) != strict.end();
}

// A reason means Run stopped early, so it is given alone, before any faults collected up to then.
std::string LevelReport::Failure() const {
    return reason.empty() ? Joined(faults, " | ") : reason;
}

// An empty text means nothing was wrong, so callers pass a check's result straight in without
// testing it.
void LevelReport::Measure(const CheckOptions& options, const std::string& check, const std::string& what) {
    if (what.empty()) return;
    (options.Strict(check) ? faults : measures).push_back(check + ": " + what);
    // Can take a pass away but never give one. This matters for the curve and variety faults,
    // which are added to finished reports.
    passed = passed && faults.empty();
}

LevelReport LevelCheck::Run(const std::string& file, int number, const CheckOptions& options) {
    LevelReport report;
    report.file = file;
    report.number = number;
    // Returns what has been filled in so far with measured left unset, by which Curve::Judge and
    // LayoutDistance::Judge pass the level over.
    auto fail = [&](std::string reason) {
        report.reason = std::move(reason);
        return report;
    };

    std::ifstream in(file);
    if (!in) return fail("cannot read the file");
    std::stringstream text;
    text << in.rdbuf();

    // Declared before the sink that writes to it, so it outlives the sink. Only the first error
    // line is kept, and it is used only if Parse gives no level.
    std::string parseError;
    engine::LogSinkConnection sink =
        engine::Debug::AddSink([&](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error && parseError.empty()) parseError = std::string(line);
        });
    std::optional<LevelData> parsed = LevelParser::Parse(
        text.str(), file, number, options.draft ? LevelParser::Accept::Draft : LevelParser::Accept::Level);
    if (!parsed) return fail(parseError.empty() ? "refused by the loader" : parseError);
    if (parsed->solution.empty()) {
        // The moves found go into the parsed level as taps, so everything after this treats them
        // like a stored solution. No win found ends the check.
        std::optional<std::vector<Move>> found = Solver::Solve(*parsed, options.seed);
        if (!found) return fail("no win found: no order of moves the solver tried wins this board");
        for (const Move& m : *found) {
            parsed->solution.push_back({TapData::Target::Screw, m.screw});
            parsed->solution.push_back({TapData::Target::Slot, m.slot});
        }
    }
    report.solution = parsed->solution;
    const LevelData& data = *parsed;
    report.idea = data.idea;
    report.mechanics = data.mechanics;
    report.walkthrough = data.walkthrough;
    report.planks = static_cast<int>(data.planks.size());
    report.keys = static_cast<int>(data.keys.size());
    report.movers = static_cast<int>(data.movers.size());
    report.spinners = static_cast<int>(data.spinners.size());
    report.lines = static_cast<int>(data.ropes.size() + data.curves.size());
    report.item = data.item.has_value();
    report.screws = static_cast<int>(data.screws.size());
    report.slots = static_cast<int>(data.slots.size());
    for (const SlotData& s : data.slots)
        report.lockedSlots += s.locked ? 1 : 0;
    std::string trapError;
    std::optional<std::vector<TapData>> trap = ReadTrap(text.str(), data, trapError);
    // The error is tested, not the trap: a level without one is accepted here, and its absence is
    // measured further down.
    if (!trapError.empty()) return fail(trapError);
    if (std::string clash = PlankContrast::Check(data); !clash.empty()) return fail("colours: " + clash);
    if (auto overlap = BoardFaults::Overlap(data)) return fail("overlap: " + overlap->what + " at the start");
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

    // Every measured fault is named (the designers mend one after another), and the check goes on past
    // each: `measure` only records it.
    auto measure = [&](const char* check, const std::string& what) { report.Measure(options, check, what); };
    std::set<std::string> readsSeen;
    std::string coverError;
    std::vector<int> cover = ReadCover(text.str(), data, coverError);
    if (!coverError.empty()) return fail(coverError);
    measure("reads", NewReads("at the start", BoardReads::AtStart(data), readsSeen));
    measure("design", Design(data));

    // Index k / 2 of a tap gives its move in this list.
    std::vector<Move> solution = Moves(data.solution);
    {
        BoardSession board(data, options.seed);
        if (auto broken = BoardInvariants::CheckStart(board.level(), data); !broken.empty())
            return fail(broken.front());
        // Taken before the first tap, because planks that fall later may uncover a slot. The
        // question is which slots were covered at the start.
        std::vector<bool> hidden;
        for (const auto& node : board.level().Nodes)
            hidden.push_back(node && node->IsBlocked(Node::kBlockRadius));
        for (size_t k = 0; k < data.solution.size(); ++k) {
            // The win must come with the last tap and not before: a solution with moves left over
            // after it is refused.
            if (board.Won()) return fail("solution: won before tap " + std::to_string(k));
            const TapData& tap = data.solution[k];
            if (tap.target == TapData::Target::Screw) {
                // Counted before the tap, while no screw is raised. The first count is the
                // opening; later ones add to oneFreeSteps when exactly one slot is free, so the
                // opening itself is not among them.
                int free = static_cast<int>(FreeSlots(board));
                if (k == 0)
                    report.openingSlots = free;
                else if (free == 1)
                    ++report.oneFreeSteps;
            } else {
                size_t move = k / 2;
                // Asks whether the same screw moves again later. Only then is a slot that pins
                // nothing a parking place; a screw left there for good does not count.
                bool again = std::any_of(solution.begin() + static_cast<long>(move) + 1, solution.end(),
                                         [&](const Move& m) { return m.screw == solution[move].screw; });
                // Asked before the slot is tapped, so it speaks of the board as the player sees it
                // with the screw raised.
                if (again && board.PinsNothing(tap.index)) report.parks = true;
                if (tap.index < static_cast<int>(hidden.size()) && hidden[tap.index])
                    report.hiddenSlot = true;
            }
            if (std::string e = board.Tap(tap); !e.empty())
                return fail("solution[" + std::to_string(k) + "]: " + e);
            if (auto broken = BoardInvariants::Check(board.level()); !broken.empty())
                return fail("solution[" + std::to_string(k) + "]: " + broken.front());
            // Only a slot tap lets the board settle, so there is nothing settled to read while a
            // screw is raised. A won board is not read.
            if (tap.target == TapData::Target::Slot && !board.Won())
                measure("reads", NewReads("after solution move " + std::to_string(k / 2 + 1),
                                          BoardReads::Settled(board, data, cover), readsSeen));
        }
        if (!board.Won()) return fail("solution: the board is not won after the last tap");
    }
    // Set only here, after the win, so a value above 0 tells Curve::GameRules that the solution
    // played through.
    report.solutionMoves = static_cast<int>(data.solution.size() / 2);
    report.shortestFound = report.solutionMoves;
    std::vector<int> moved(data.screws.size(), 0);
    for (const Move& m : solution)
        if (m.screw >= 0 && m.screw < static_cast<int>(moved.size())) ++moved[m.screw];
    // A screw moved twice or not at all makes this false: counts of 1, 1, 2 do, and so do 1, 1, 0.
    report.everyScrewOnce = std::all_of(moved.begin(), moved.end(), [](int n) { return n == 1; });

    {
        // Nothing loose may lie on the board once its start has played out.
        BoardSession board(data, options.seed);
        board.Wait(BoardReads::kLeaveSeconds);
        measure("reads", NewReads("once the start has played out", BoardReads::Settled(board, data, cover),
                                  readsSeen));
    }

    // A stored trap that does not play or does not jam the board fails the level, and the rest is still
    // measured. Debug and optimised floats part over long settling, so stored traps are chosen to end stuck
    // in both builds; one that does not is a level that changed.
    std::string trapFault;
    if (trap) {
        BoardSession board(data, options.seed);
        std::vector<Move> trapMoves = Moves(*trap);
        report.trapMoves = static_cast<int>(trapMoves.size());
        // Stops at the first move that does not play, since the ones after it would meet a
        // different board.
        for (size_t i = 0; i < trapMoves.size() && trapFault.empty(); ++i) {
            if (std::string e = board.Play(trapMoves[i]); !e.empty())
                trapFault = "trap: move " + std::to_string(i + 1) + ": " + e;
            else
                measure("reads", NewReads("after trap move " + std::to_string(i + 1),
                                          BoardReads::Settled(board, data, cover), readsSeen));
        }
        // Asked only when all the moves played, so the first thing that went wrong is the one
        // reported.
        if (trapFault.empty() && !board.Stuck())
            trapFault = "trap: the board is not stuck after the last tap";
        if (trapFault.empty())
            report.trapShown = true;
        else
            report.faults.push_back(trapFault);
    }
    // The solution has to win and the trap to jam at this pace too. The trap is tried only if it
    // already jammed the settled board; otherwise its fault is enough.
    measure("pace", At("solution", PaceCheck::Check(data, solution, BoardSession::End::Won, options.seed)));
    if (trap && trapFault.empty())
        measure("pace",
                At("trap", PaceCheck::Check(data, Moves(*trap), BoardSession::End::Stuck, options.seed)));

    if (!options.quick) {
        Playouts(data, options, report);
        // Prune comes first: a shorter win found by leaving moves out lowers the depth Search has
        // to reach, and what Prune did not spend is Search's budget.
        long left = Prune(data, options, report);
        Search(data, options, left, report);
        // The first moves judged are the novice's, so they are skipped when that player is not
        // asked for. They get the whole of searchMoves again, apart from what Prune and Search
        // spent.
        if (std::find(options.players.begin(), options.players.end(), Player::Novice) !=
            options.players.end())
            report.firstMoves = FirstMoves::Judge(data, options.seed, options.searchMoves);
    }
    // From level 4 on a careless move must be able to jam the board.
    if (number >= 4 && !report.trapShown && !options.quick)
        report.faults.push_back(
            "no trap: neither the stored trap, a playout nor the search left the board stuck");
    constexpr int kMostTrap = 6;
    // About the stored trap alone: a level that a playout jammed satisfies the rule above and is
    // still measured here if it stores none.
    if (number >= 4) measure("trap", trap ? "" : "no stored trap (the designed mistake)");
    // Without a stored trap trapMoves is 0 and nothing is recorded; 6 moves pass and 7 do not.
    measure("design", report.trapMoves > kMostTrap
                          ? "a trap of " + std::to_string(report.trapMoves) + " moves (at most 6)"
                          : "");
    // A shorter win is named first, since it also leaves minimal false. For a solution of 8 with
    // none found, an unfinished search says it did not reach 7 moves.
    if (!options.quick)
        measure("minimal", report.shortestFound < report.solutionMoves
                               ? "a shorter win of " + std::to_string(report.shortestFound) + " moves"
                           : !report.minimal
                               ? "the search did not reach " + std::to_string(report.solutionMoves - 1) +
                                     " moves (budget --search-moves)"
                               : "");
    // Set on this path alone, after all the figures are in. The curve and variety checks rely on
    // it.
    report.measured = true;
    // Worked out afresh from the list, because the trap faults above are pushed onto it directly
    // and do not go through Measure.
    report.passed = report.faults.empty();
    return report;
}

}  // namespace pinwood
