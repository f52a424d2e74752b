#include "tools/levelcheck/curve.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace pinwood {

namespace {

std::string Percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", 100 * share);
    return text;
}

double Novice(const LevelReport& r) {
    return r.players[static_cast<size_t>(Player::Novice)].wonShare();
}

bool Judged(const LevelReport& r) {
    return r.passed && r.players[static_cast<size_t>(Player::Novice)].playouts >= Curve::kLeastPlayouts;
}

// The first curve fault of level `n`; `byNumber` holds the judged reports by level number.
std::string FaultOf(const std::vector<const LevelReport*>& byNumber, int n) {
    const LevelReport& r = *byNumber[n];
    double novice = Novice(r);
    bool breather = Curve::Breather(r);
    if (const Curve::Band* band = Curve::BandOf(n);
        band && !breather && (novice < band->lo || novice > band->hi))
        return "the novice wins " + Percent(novice) + ", outside " + Percent(band->lo) + "-" +
               Percent(band->hi) + " of levels " + std::to_string(band->from) + "-" +
               std::to_string(band->to);
    if (const LevelReport* before = n > 1 ? byNumber[n - 1] : nullptr;
        before && Judged(*before) && !breather && !Curve::Breather(*before) &&
        std::fabs(novice - Novice(*before)) >= Curve::kSwing)
        return "the novice's share swings from " + Percent(Novice(*before)) + " to " + Percent(novice);
    if (n % 5 == 0) {
        bool any = false, all = true;
        for (int k = n - 4; k <= n; ++k) {
            all = all && byNumber[k];
            any = any || (byNumber[k] && Curve::Breather(*byNumber[k]));
        }
        if (all && !any) return "no breather in levels " + std::to_string(n - 4) + "-" + std::to_string(n);
    }
    if (n < 11 || breather) return {};
    const PlayerFigures& greedy = r.players[static_cast<size_t>(Player::Greedy)];
    if (greedy.playouts && greedy.wonShare() > 0.5)
        return "the one-move greedy wins " + Percent(greedy.wonShare()) + " (at most half)";
    double noviceStuck = r.players[static_cast<size_t>(Player::Novice)].stuckShare();
    if (!r.parks && !r.hiddenSlot && noviceStuck < 1.0 / 3)
        return "the solution parks no screw, uses no hidden slot, and the novice ends stuck only " +
               Percent(noviceStuck) + " (an order that a third of its games ruin)";
    if (r.oneFreeSteps < 2)
        return std::to_string(r.oneFreeSteps) +
               " solution steps after the opening with one free slot (at least 2)";
    return {};
}

}  // namespace

const std::vector<Curve::Band>& Curve::Bands() {
    static const std::vector<Band> bands{{1, 10, 0.60, 1.00},  {11, 20, 0.50, 0.85}, {21, 30, 0.40, 0.85},
                                         {31, 40, 0.35, 0.80}, {41, 50, 0.30, 0.75}, {51, 60, 0.20, 0.65},
                                         {61, 70, 0.10, 0.55}, {71, 80, 0.00, 0.35}};
    return bands;
}

const Curve::Band* Curve::BandOf(int level) {
    for (const Band& band : Bands())
        if (level >= band.from && level <= band.to) return &band;
    return nullptr;
}

bool Curve::Breather(const LevelReport& report) {
    return Novice(report) >= kBreather;
}

void Curve::Judge(std::vector<LevelReport>& reports, const CheckOptions& options) {
    int last = 0;
    for (const LevelReport& r : reports)
        last = std::max(last, r.number);
    std::vector<const LevelReport*> byNumber(static_cast<size_t>(last) + 1, nullptr);
    for (const LevelReport& r : reports)
        if (r.number > 0 && Judged(r)) byNumber[r.number] = &r;
    std::map<int, std::string> faults;
    for (int n = 1; n <= last; ++n)
        if (byNumber[n])
            if (std::string fault = FaultOf(byNumber, n); !fault.empty()) faults[n] = fault;
    for (LevelReport& r : reports) {
        auto it = faults.find(r.number);
        if (it == faults.end() || !r.passed) continue;
        if (options.Fails("curve", !r.idea.empty())) {
            r.passed = false;
            r.reason = "curve: " + it->second;
        } else {
            r.measures.push_back("curve: " + it->second);
        }
    }
}

std::vector<std::string> Curve::GameFaults(const std::vector<LevelReport>& reports) {
    std::vector<std::string> faults;
    int once = 0, big = 0, keys = 0, movers = 0, spinners = 0, items = 0, lines = 0;
    int openings[4] = {0, 0, 0, 0};  // 0, 1, 2, 3 or more free slots
    for (const LevelReport& r : reports) {
        if (!r.passed) continue;
        once += r.everyScrewOnce ? 1 : 0;
        big += r.planks > 10 ? 1 : 0;
        keys += r.keys ? 1 : 0;
        movers += r.movers ? 1 : 0;
        spinners += r.spinners ? 1 : 0;
        items += r.item ? 1 : 0;
        lines += r.lines ? 1 : 0;
        ++openings[std::min(r.openingSlots, 3)];
        if (r.walkthrough && r.number % 5 == 3)
            faults.push_back("level " + std::to_string(r.number) +
                             " teaches, but the gift offer opens there");
    }
    auto most = [&](int count, int limit, const std::string& what) {
        if (count > limit)
            faults.push_back(std::to_string(count) + " " + what + " (at most " + std::to_string(limit) + ")");
    };
    auto least = [&](int count, int limit, const std::string& what) {
        if (count < limit)
            faults.push_back(std::to_string(count) + " " + what + " (at least " + std::to_string(limit) +
                             ")");
    };
    most(once, 20, "solutions move every screw once");
    most(big, 8, "levels hold more than 10 planks");
    least(openings[1], 12, "levels open with one free slot");
    least(openings[2], 12, "levels open with two free slots");
    least(openings[3], 12, "levels open with three or more free slots");
    least(keys, 8, "levels have keys and locks");
    least(movers, 4, "levels have movers");
    least(spinners, 4, "levels have spinners");
    least(items, 3, "levels have the item");
    least(lines, 3, "levels have ropes or curves");
    return faults;
}

}  // namespace pinwood
