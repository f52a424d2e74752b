#include "tools/levelcheck/pace_check.h"

#include <algorithm>
#include <cstdio>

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
    for (float pace = 1; pace <= 6; pace += 0.5f)
        paces.push_back(pace);
    paces.push_back(kQuickPace);
    return paces;
}

BoardSession::End PaceCheck::Play(const LevelData& data, const std::vector<Move>& moves, float pace,
                                  uint32_t seed) {
    BoardSession board(data, seed);
    // A tap takes one frame of the clock; the waits count it.
    const float frame = engine::Runtime::kFrame;
    for (size_t i = 0; i < moves.size(); ++i) {
        if (board.Won()) return BoardSession::End::Won;
        if (!board.Press({TapData::Target::Screw, moves[i].screw})) return BoardSession::End::Refused;
        board.Wait(kSlotAfter - frame);
        float sinceScrew = kSlotAfter;
        if (!board.Press({TapData::Target::Slot, moves[i].slot})) {
            if (pace != kQuickPace) return BoardSession::End::Refused;
            board.Wait(kSlotAfter - frame);
            sinceScrew += kSlotAfter;
            if (!board.Press({TapData::Target::Slot, moves[i].slot})) return BoardSession::End::Refused;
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
    for (float pace : Paces()) {
        BoardSession::End end = Play(data, moves, pace, seed);
        if (end == expected) continue;
        char text[96];
        std::snprintf(text, sizeof text, "at %.1f s a move%s: %s", pace,
                      pace == kQuickPace ? " (a blocked slot tapped again)" : "", EndName(end));
        return text;
    }
    return {};
}

}  // namespace pinwood
