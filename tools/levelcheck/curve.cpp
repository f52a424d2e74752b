/*
 * Holds each level's novice win share against its band, the level before it and its group of five,
 * then counts rules over the whole game. Judge lays the judged reports out by level number,
 * FaultsOf reads level n and its neighbours from that table, and each fault goes through the
 * report's Measure, which settles whether it fails the level. GameRules walks the reports directly
 * and changes none of them. The playouts must be in the reports before Judge runs.
 */
#include "tools/levelcheck/curve.h"

#include <cmath>
#include <cstdio>

namespace pinwood {

namespace {

std::string Percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", 100 * share);
    return text;
}

// Indexed by the enum's value, while the playouts are stored by position in kPlayers, so both
// orders must agree.
double Novice(const LevelReport& r) {
    return r.players[static_cast<size_t>(Player::Novice)].wonShare();
}

// LevelCheck::Run sets measured only at its end, so a level turned away early is left out, as is
// one with 7 playouts or fewer.
bool Judged(const LevelReport& r) {
    return r.measured && r.players[static_cast<size_t>(Player::Novice)].playouts >= Curve::kLeastPlayouts;
}

// Every curve fault of level `n`; `byNumber` holds the judged reports by level number.
std::vector<std::string> FaultsOf(const std::vector<const LevelReport*>& byNumber, int n) {
    std::vector<std::string> faults;
    const LevelReport& r = *byNumber[n];
    double novice = Novice(r);
    bool breather = Curve::Breather(r);
    // Both ends belong to the band. A breather is let off: at level 45 a share of 0.80 is above
    // 0.75 and a fault, while 0.90 is not.
    if (const Curve::Band* band = Curve::BandOf(n);
        band && !breather && (novice < band->lo || novice > band->hi))
        faults.push_back("the novice wins " + Percent(novice) + ", outside " + Percent(band->lo) + "-" +
                         Percent(band->hi) + " of levels " + std::to_string(band->from) + "-" +
                         std::to_string(band->to));
    // The later level of the pair gets the fault, for a jump up or down: 0.20 then 0.75 is one,
    // 0.20 then 0.90 is not, the second being a breather.
    if (const LevelReport* before = n > 1 ? byNumber[n - 1] : nullptr;
        before && Judged(*before) && !breather && !Curve::Breather(*before) &&
        std::fabs(novice - Novice(*before)) >= Curve::kSwing)
        faults.push_back("the novice's share swings from " + Percent(Novice(*before)) + " to " +
                         Percent(novice));
    // Looked at once per group, on its last level: 10 speaks for 6-10. One unjudged level in the
    // group and nothing is said.
    if (n % 5 == 0) {
        bool any = false, all = true;
        for (int k = n - 4; k <= n; ++k) {
            all = all && byNumber[k];
            any = any || (byNumber[k] && Curve::Breather(*byNumber[k]));
        }
        if (all && !any)
            faults.push_back("no breather in levels " + std::to_string(n - 4) + "-" + std::to_string(n));
    }
    if (n < 11 || breather) return faults;
    const PlayerFigures& greedy = r.players[static_cast<size_t>(Player::Greedy)];
    if (greedy.playouts && greedy.wonShare() > 0.5)
        faults.push_back("the one-move greedy wins " + Percent(greedy.wonShare()) + " (at most half)");
    const FirstMoveFigures& first = r.firstMoves;
    // One of the three is enough. Undecided moves count in the total but not as ruined: 3 ruined
    // of 9 just passes, 2 of 7 does not.
    if (!r.parks && !r.hiddenSlot && first.ruinedShare() < 1.0 / 3)
        faults.push_back("the solution parks no screw, uses no hidden slot, and " +
                         std::to_string(first.ruined) + " of the novice's " + std::to_string(first.moves) +
                         " first moves leave no win (at least a third)" +
                         (first.undecided
                              ? ", " + std::to_string(first.undecided) + " undecided (raise --search-moves)"
                              : ""));
    if (r.oneFreeSteps < 2)
        faults.push_back(std::to_string(r.oneFreeSteps) +
                         " solution steps after the opening with one free slot (at least 2)");
    return faults;
}

// "1-4, 7, 9": level numbers, runs joined.
std::string Numbers(const std::vector<int>& levels) {
    std::string text;
    // Runs join only where the numbers ascend. A run of two keeps its comma: 4, 5, 7, 8, 9 becomes
    // "4, 5, 7-9".
    for (size_t k = 0; k < levels.size();) {
        size_t end = k;
        while (end + 1 < levels.size() && levels[end + 1] == levels[end] + 1)
            ++end;
        text += (text.empty() ? "" : ", ") + std::to_string(levels[k]);
        if (end > k) text += (end == k + 1 ? ", " : "-") + std::to_string(levels[end]);
        k = end + 1;
    }
    return text.empty() ? "none" : text;
}

}  // namespace

// Built once and kept, so the pointers BandOf hands out stay valid. The bands meet without gap or
// overlap from 1 to 80.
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
    // Entry 0 stays null, so a level's number is its index. The pointers reach into reports, which
    // must not grow while they are in use.
    std::vector<const LevelReport*> byNumber(static_cast<size_t>(last) + 1, nullptr);
    for (const LevelReport& r : reports)
        if (r.number > 0 && Judged(r)) byNumber[r.number] = &r;
    for (LevelReport& r : reports)
        if (r.number > 0 && r.number <= last && byNumber[r.number])
            for (const std::string& fault : FaultsOf(byNumber, r.number))
                r.Measure(options, "curve", fault);
}

std::vector<Curve::GameRule> Curve::GameRules(const std::vector<LevelReport>& reports) {
    // The levels each rule counts; every level is counted, passing or not, from what its check measured.
    std::vector<int> once, big, keys, movers, spinners, items, lines, openings[4], teachAtGift;
    for (const LevelReport& r : reports) {
        auto count = [&](bool counted, std::vector<int>& levels) {
            if (counted) levels.push_back(r.number);
        };
        count(r.everyScrewOnce, once);
        count(r.planks > 10, big);
        count(r.keys > 0, keys);
        count(r.movers > 0, movers);
        count(r.spinners > 0, spinners);
        count(r.item, items);
        count(r.lines > 0, lines);
        // Three or more share the last list, so 5 free slots count there. solutionMoves is set
        // once the solution has won, which keeps other levels out.
        count(r.solutionMoves > 0, openings[std::min(r.openingSlots, 3)]);
        count(r.walkthrough && r.number % 5 == 3, teachAtGift);
    }
    std::vector<GameRule> rules;
    // The limit itself is allowed either way: 20 of at most 20 holds, and so does 4 of at least 4.
    auto rule = [&](const std::vector<int>& levels, bool most, size_t limit, const std::string& what) {
        rules.push_back({std::to_string(levels.size()) + " " + what + " (at " + (most ? "most " : "least ") +
                             std::to_string(limit) + "): " + Numbers(levels),
                         most ? levels.size() > limit : levels.size() < limit});
    };
    rule(once, true, 20, "solutions move every screw once");
    rule(big, true, 8, "levels hold more than 10 planks");
    rule(openings[1], false, 12, "levels open with one free slot");
    rule(openings[2], false, 12, "levels open with two free slots");
    rule(openings[3], false, 12, "levels open with three or more free slots");
    rule(keys, false, 8, "levels have keys and locks");
    rule(movers, false, 4, "levels have movers");
    rule(spinners, false, 4, "levels have spinners");
    rule(items, false, 3, "levels have the item");
    rule(lines, false, 3, "levels have ropes or curves");
    rule(teachAtGift, true, 0, "teaching levels where the gift offer opens");
    return rules;
}

}  // namespace pinwood
