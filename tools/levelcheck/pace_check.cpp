/*
 * Replays one list of moves on a fresh board per pace and reports the paces whose ending differs
 * from the expected one. Check takes the paces from Paces, runs Play for each with the same seed,
 * so only the timing varies, and groups the mismatches by outcome text. Play keeps no state
 * between runs; a refused tap ends its run at once and hands back the move's index for the
 * message.
 */
#include "tools/levelcheck/pace_check.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/app/runtime.h"
#include "game/screw.h"

namespace pinwood {

namespace {

const char* EndName(BoardSession::End end) {
    switch (end) {
        case BoardSession::End::Won:
            return "won";
        case BoardSession::End::Stuck:
            return "stuck";
        case BoardSession::End::Open:
            return "neither won nor stuck";
        case BoardSession::End::Refused:
            return "a tap not taken";
    }
    return "";
}

}  // namespace

std::vector<float> PaceCheck::Paces() {
    std::vector<float> paces;
    // Steps of 0.5 are exact in binary floating point, so the loop reaches 6 itself and gives 11
    // paces.
    for (float pace = 1; pace <= 6; pace += 0.5f)
        paces.push_back(pace);
    paces.push_back(kQuickPace);
    return paces;
}

BoardSession::End PaceCheck::Play(const LevelData& data, const std::vector<Move>& moves, float pace,
                                  uint32_t seed, size_t* refused) {
    BoardSession board(data, seed);
    auto refuse = [&](size_t move) {
        if (refused) *refused = move;
        return BoardSession::End::Refused;
    };
    // A tap takes one frame of the clock; the waits count it.
    const float frame = engine::Runtime::kFrame;
    for (size_t i = 0; i < moves.size(); ++i) {
        // A board won before the list runs out ends the run as Won, and the remaining moves are
        // not tapped.
        if (board.Won()) return BoardSession::End::Won;
        if (!board.Press({TapData::Target::Screw, moves[i].screw})) return refuse(i);
        board.Wait(kSlotAfter - frame);
        float sinceScrew = kSlotAfter;
        if (!board.Press({TapData::Target::Slot, moves[i].slot})) {
            // Exact comparison works because Paces passes on this same constant and none of its
            // other values equals it.
            if (pace != kQuickPace) return refuse(i);
            board.Wait(kSlotAfter - frame);
            sinceScrew += kSlotAfter;
            if (!board.Press({TapData::Target::Slot, moves[i].slot})) return refuse(i);
        }
        // The last tap is followed by the board settling; every other by the next screw tap on time.
        if (i + 1 < moves.size()) board.Wait(std::max(pace - sinceScrew, kSlotAfter) - frame);
    }
    board.Wait(Screw::kTravelSeconds + BoardSession::kSettleStep);
    board.Settle();
    return board.Won()     ? BoardSession::End::Won
           : board.Stuck() ? BoardSession::End::Stuck
                           : BoardSession::End::Open;
}

std::string PaceCheck::Check(const LevelData& data, const std::vector<Move>& moves,
                             BoardSession::End expected, uint32_t seed) {
    // Each outcome other than the expected one, with the paces that end so, in the order first met.
    std::vector<std::pair<std::string, std::vector<float>>> outcomes;
    std::vector<float> paces = Paces();
    for (float pace : paces) {
        size_t refused = 0;
        BoardSession::End end = Play(data, moves, pace, seed, &refused);
        if (end == expected) continue;
        std::string outcome = EndName(end);
        if (end == BoardSession::End::Refused) {
            char text[96];
            std::snprintf(text, sizeof text, " at move %zu (screw %d to slot %d)", refused + 1,
                          moves[refused].screw, moves[refused].slot);
            // The move is part of the grouping text, so refusals at different moves are listed
            // apart.
            outcome += text;
        }
        auto it =
            std::find_if(outcomes.begin(), outcomes.end(), [&](const auto& o) { return o.first == outcome; });
        if (it == outcomes.end()) it = outcomes.insert(outcomes.end(), {outcome, {}});
        it->second.push_back(pace);
    }
    if (outcomes.size() == 1 && outcomes.front().second.size() == paces.size())
        return "at every pace: " + outcomes.front().first;
    std::string text;
    for (const auto& [outcome, at] : outcomes) {
        text += text.empty() ? "at " : "; at ";
        for (size_t k = 0; k < at.size(); ++k) {
            char pace[48];
            std::snprintf(pace, sizeof pace, "%.1f s%s", at[k],
                          at[k] == kQuickPace ? " (a blocked slot tapped again)" : "");
            // Three paces read "1.0 s, 1.5 s and 2.0 s".
            text += (k == 0 ? "" : k + 1 == at.size() ? " and " : ", ") + std::string(pace);
        }
        text += " a move: " + outcome;
    }
    return text;
}

}  // namespace pinwood
