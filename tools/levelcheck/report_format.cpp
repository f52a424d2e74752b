#include "tools/levelcheck/report_format.h"

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/plank_contrast.h"
#include "tools/levelcheck/curve.h"
#include "tools/levelcheck/layout_distance.h"
#include "tools/levelcheck/players.h"

namespace pinwood {

namespace {

std::string Name(const LevelReport& r) {
    return r.number ? "Level_" + std::to_string(r.number) : std::filesystem::path(r.file).filename().string();
}

std::string Fixed(double value, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

std::string Percent(double share) {
    return Fixed(100 * share, 0) + "%";
}

std::string Shorter(const LevelReport& r) {
    if (r.shortestFound < r.solutionMoves) return "yes, " + std::to_string(r.shortestFound);
    if (r.minimal) return "none (minimal)";
    return "none to depth " + std::to_string(r.searchedDepth);
}

// "won% / stuck%" of one player.
std::string Shares(const PlayerFigures& p) {
    if (!p.playouts) return "-";
    return Fixed(100 * p.wonShare(), 0) + " / " + Fixed(100 * p.stuckShare(), 0);
}

// "3 of 9", with the undecided ones.
std::string Ruined(const FirstMoveFigures& f) {
    if (!f.moves) return "-";
    return std::to_string(f.ruined) + " of " + std::to_string(f.moves) +
           (f.undecided ? " (" + std::to_string(f.undecided) + " undecided)" : "");
}

}  // namespace

std::string ReportFormat::Line(const LevelReport& r) {
    std::ostringstream out;
    out << Name(r) << ": " << (r.passed ? "ok" : "FAILED: " + r.Failure());
    if (!r.measured) return out.str();
    out << (r.passed ? ": " : "; ") << r.planks << " planks, " << r.screws << " screws, " << r.slots
        << " slots";
    if (r.lockedSlots) out << " (" << r.lockedSlots << " locked)";
    out << "; solution " << r.solutionMoves << " moves; playouts " << r.playouts << ": stuck "
        << Percent(r.stuckShare()) << " after " << Fixed(r.meanMovesToStuck, 1) << " moves, won " << r.won
        << "; won / stuck %:";
    for (size_t k = 0; k < kPlayers.size(); ++k)
        out << (k ? ", " : " ") << PlayerName(kPlayers[k]) << " " << Shares(r.players[k]);
    out << "; shorter: " << Shorter(r);
    if (r.firstMoves.moves) out << "; novice's first moves that leave no win: " << Ruined(r.firstMoves);
    for (size_t k = 0; k < r.measures.size(); ++k)
        out << (k ? " | " : "; measured: ") << r.measures[k];
    return out.str();
}

namespace {

// How the figures are made, so that anyone can check them with another colour library.
constexpr const char* kVisionModel =
    "How colours are measured: colours are sRGB, turned into linear RGB and then CIELAB (D65 white). The "
    "three colour-vision deficiencies are simulated with the full-severity matrices of Machado, Oliveira and "
    "Fernandes (2009), applied to linear RGB (engine/math/color_vision.cpp), since the matrices model how "
    "the "
    "eye's cones respond to light, which is linear; applied to encoded sRGB values instead, the same "
    "matrices "
    "give other figures (the model and the space decide the numbers, so compare like with like). Distances "
    "are "
    "CIE76 delta E; lightness is the L* of normal vision. A worked example, the palette's red `#d2192d` (L* "
    "45.1, a* 67.1, b* 39.6): deuteranopia sees `#867825` (L* 50.3, a* -4.5, b* 45.5), protanopia `#5a522b` "
    "(34.8, -2.5, 23.7), tritanopia `#e80024` (48.5, 74.9, 49.3). Against the palette's teal `#2d7382` (L* "
    "44.8) it is 100.0 apart in normal vision, 63.1 with deuteranopia, 37.6 with protanopia and 117.6 with "
    "tritanopia, yet the two differ by only 0.3 in L*: on one lightness step, so they may never touch.\n\n";

}  // namespace

std::string ReportFormat::Markdown(const std::vector<LevelReport>& reports,
                                   const std::vector<Curve::GameRule>& gameRules,
                                   const CheckOptions& options) {
    std::ostringstream out;
    out << "# Levels\n\n"
        << "Written by `levelcheck --all --playouts " << options.playouts << " --seed " << options.seed
        << " --search-moves " << options.searchMoves
        << " --markdown docs/levels.md`; do not edit by hand (the curve's picture, levels-curve.svg, is "
           "written with it).\n\n"
        << "## The curve\n\n"
        << "![The novice's win share per level, its bands and the breathers](levels-curve.svg)\n\n"
        << "The novice's win share per level (dots; the greedy players' as lines), the band each ten levels "
           "must keep outside the breathers (grey), and the breather line at "
        << Fixed(100 * Curve::kBreather, 0)
        << "% (a level at or above it is a breather). Bands, in novice win share:";
    for (const Curve::Band& band : Curve::Bands())
        out << " " << band.from << "-" << band.to << ": " << Percent(band.lo) << "-" << Percent(band.hi)
            << ";";
    out << " rules in docs/level-tools.md.\n\n";
    out << "Rules over the whole game, counted over every level, passing or not, with the levels each "
           "counts:\n\n";
    for (const Curve::GameRule& rule : gameRules)
        out << "- " << (rule.broken ? "**broken**: " : "holds: ") << rule.text << "\n";
    out << "\n";
    const LevelReport* closest = nullptr;
    for (const LevelReport& r : reports)
        if (r.measured && r.nearest && (!closest || r.nearestDistance < closest->nearestDistance))
            closest = &r;
    out << "## Variety\n\nLayout distance (docs/level-tools.md): planks matched one to one on position, size "
           "and "
           "shape, the second level mirrored too; two levels closer than "
        << Fixed(LayoutDistance::kThreshold, 2) << " are near copies. ";
    if (closest)
        out << "The closest pair: levels " << closest->number << " and " << closest->nearest << ", "
            << Fixed(closest->nearestDistance, 2) << " apart.";
    out << "\n\n## Colours\n\n"
        << "Every two planks whose outlines overlap or come within " << PlankContrast::kTouch
        << " board units at the start differ by at least " << PlankContrast::kMinDistance
        << " (CIE76 delta E) for normal vision and under simulated deuteranopia, protanopia and tritanopia; "
           "and they differ by at least "
        << PlankContrast::kMinLightness
        << " in CIE L*, which is what a grey-scale view, a dim screen or sunlight leaves of a colour; a "
           "level below either fails. Least contrast is the most alike touching pair's distance and the "
           "vision it is seen with; least lightness the touching pair closest in L*.\n\n"
        << kVisionModel << "## Each level\n\n"
        << "Players (docs/level-tools.md), each over " << options.playouts
        << " seeded playouts: the share of playouts won / ended stuck, in percent. Opening: free slots at "
           "the start. Measured: the faults of the checks that do not fail a level yet.\n\n"
        << "| Level | Idea | Mechanics | Planks | Screws | Slots (locked) | Opening | Solution moves | "
           "Shorter win found | Novice's first moves that leave no win |";
    for (Player p : kPlayers)
        out << " " << PlayerName(p) << " |";
    out << " Least contrast | Least lightness | Measured |\n|---:|---|---|---:|---:|---:|---:|---:|---|---:|";
    for (size_t k = 0; k < kPlayers.size(); ++k)
        out << "---:|";
    out << "---|---|---|\n";
    for (const LevelReport& r : reports) {
        if (!r.measured) {
            out << "| " << r.number << " | failed: " << r.Failure() << " |||||||||||||||||\n";
            continue;
        }
        std::string mechanics;
        for (const std::string& m : r.mechanics)
            mechanics += (mechanics.empty() ? "" : ", ") + m;
        std::string measured = r.passed ? "" : "**failed**: " + r.Failure();
        for (const std::string& m : r.measures)
            measured += (measured.empty() ? "" : "; ") + m;
        out << "| " << r.number << " | " << r.idea << " | " << mechanics << " | " << r.planks << " | "
            << r.screws << " | " << r.slots << " (" << r.lockedSlots << ") | " << r.openingSlots << " | "
            << r.solutionMoves << " | " << Shorter(r) << " | " << Ruined(r.firstMoves) << " |";
        for (const PlayerFigures& p : r.players)
            out << " " << Shares(p) << " |";
        out << " " << (r.contrast.empty() ? "no planks touch" : r.contrast) << " | "
            << (r.lightness.empty() ? "no planks touch" : r.lightness) << " | " << measured << " |\n";
    }
    return out.str();
}

std::string ReportFormat::CurveSvg(const std::vector<LevelReport>& reports) {
    constexpr int kWidth = 820, kHeight = 266, kLeft = 40, kTop = 16, kStep = 9, kPlot = 200;
    auto x = [&](double level) { return kLeft + (level - 1) * kStep; };
    auto y = [&](double share) { return kTop + (1 - share) * kPlot; };
    std::ostringstream out;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
        << "\" font-family=\"sans-serif\" font-size=\"10\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    for (const Curve::Band& band : Curve::Bands())
        out << "<rect x=\"" << x(band.from - 0.5) << "\" y=\"" << y(band.hi) << "\" width=\""
            << (band.to - band.from + 1) * kStep << "\" height=\"" << y(band.lo) - y(band.hi)
            << "\" fill=\"#e4e4e4\"/>\n";
    for (int share = 0; share <= 100; share += 25)
        out << "<line x1=\"" << kLeft - 5 << "\" x2=\"" << x(80.5) << "\" y1=\"" << y(share / 100.0)
            << "\" y2=\"" << y(share / 100.0) << "\" stroke=\"#bbb\" stroke-width=\"0.5\"/><text x=\"4\" y=\""
            << y(share / 100.0) + 3 << "\">" << share << "%</text>\n";
    out << "<line x1=\"" << x(0.5) << "\" x2=\"" << x(80.5) << "\" y1=\"" << y(Curve::kBreather) << "\" y2=\""
        << y(Curve::kBreather) << "\" stroke=\"#2a7\" stroke-dasharray=\"4 3\"/>\n";
    for (int level = 10; level <= 80; level += 10)
        out << "<text x=\"" << x(level) - 6 << "\" y=\"" << kTop + kPlot + 14 << "\">" << level
            << "</text>\n";
    const char* colours[] = {"#999", "#124", "#c63", "#86c"};
    for (size_t k = 1; k < kPlayers.size(); ++k) {
        std::string points;
        for (const LevelReport& r : reports)
            if (r.measured && r.players[k].playouts)
                points += Fixed(x(r.number), 1) + "," + Fixed(y(r.players[k].wonShare()), 1) + " ";
        if (k == static_cast<size_t>(Player::Novice)) {
            for (const LevelReport& r : reports)
                if (r.measured && r.players[k].playouts)
                    out << "<circle cx=\"" << x(r.number) << "\" cy=\"" << y(r.players[k].wonShare())
                        << "\" r=\"3\" fill=\"" << (Curve::Breather(r) ? "#2a7" : colours[k]) << "\"/>\n";
        }
        out << "<polyline points=\"" << points << "\" fill=\"none\" stroke=\"" << colours[k]
            << "\" stroke-width=\"" << (k == static_cast<size_t>(Player::Novice) ? 1.5 : 0.8) << "\"/>\n";
    }
    int legend = kLeft;
    for (size_t k = 1; k < kPlayers.size(); ++k, legend += 110)
        out << "<rect x=\"" << legend << "\" y=\"" << kTop + kPlot + 24
            << "\" width=\"10\" height=\"10\" fill=\"" << colours[k] << "\"/><text x=\"" << legend + 14
            << "\" y=\"" << kTop + kPlot + 33 << "\">" << PlayerName(kPlayers[k]) << " wins</text>\n";
    out << "<text x=\"" << legend << "\" y=\"" << kTop + kPlot + 33
        << "\" fill=\"#2a7\">- - breather line</text>\n"
        << "</svg>\n";
    return out.str();
}

std::string ReportFormat::Serialise(const LevelReport& r) {
    nlohmann::json taps = nlohmann::json::array();
    for (const TapData& t : r.stuckPlayout)
        taps.push_back({{t.target == TapData::Target::Screw ? "screw" : "slot", t.index}});
    nlohmann::json players = nlohmann::json::object();
    for (size_t k = 0; k < kPlayers.size(); ++k) {
        const PlayerFigures& p = r.players[k];
        players[std::string(PlayerName(kPlayers[k]))] = {{"playouts", p.playouts},
                                                         {"won", p.won},
                                                         {"stuck", p.stuck},
                                                         {"meanMovesToStuck", p.meanMovesToStuck}};
    }
    nlohmann::json j = {{"file", r.file},
                        {"number", r.number},
                        {"passed", r.passed},
                        {"reason", r.Failure()},
                        {"stopped", r.reason},
                        {"faults", r.faults},
                        {"measured", r.measured},
                        {"planks", r.planks},
                        {"screws", r.screws},
                        {"slots", r.slots},
                        {"lockedSlots", r.lockedSlots},
                        {"solutionMoves", r.solutionMoves},
                        {"contrast", r.contrast},
                        {"lightness", r.lightness},
                        {"playouts", r.playouts},
                        {"stuck", r.stuck},
                        {"won", r.won},
                        {"meanMovesToStuck", r.meanMovesToStuck},
                        {"shortestFound", r.shortestFound},
                        {"searchedDepth", r.searchedDepth},
                        {"minimal", r.minimal},
                        {"players", players},
                        {"idea", r.idea},
                        {"mechanics", r.mechanics},
                        {"walkthrough", r.walkthrough},
                        {"measures", r.measures},
                        {"openingSlots", r.openingSlots},
                        {"oneFreeSteps", r.oneFreeSteps},
                        {"everyScrewOnce", r.everyScrewOnce},
                        {"parks", r.parks},
                        {"hiddenSlot", r.hiddenSlot},
                        {"trapMoves", r.trapMoves},
                        {"firstMoves", {r.firstMoves.moves, r.firstMoves.ruined, r.firstMoves.undecided}},
                        {"nearest", r.nearest},
                        {"nearestDistance", r.nearestDistance},
                        {"pieces", {r.keys, r.movers, r.spinners, r.lines, r.item ? 1 : 0}},
                        {"trapShown", r.trapShown},
                        {"stuckPlayout", taps}};
    return j.dump();
}

LevelReport ReportFormat::Deserialise(const std::string& line) {
    LevelReport r;
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object()) {
        r.reason = "unreadable report from a checking process";
        return r;
    }
    r.file = j.value("file", "");
    r.number = j.value("number", 0);
    r.passed = j.value("passed", false);
    r.reason = j.value("stopped", "");
    r.faults = j.value("faults", std::vector<std::string>{});
    r.measured = j.value("measured", false);
    r.planks = j.value("planks", 0);
    r.screws = j.value("screws", 0);
    r.slots = j.value("slots", 0);
    r.lockedSlots = j.value("lockedSlots", 0);
    r.solutionMoves = j.value("solutionMoves", 0);
    r.contrast = j.value("contrast", "");
    r.lightness = j.value("lightness", "");
    r.playouts = j.value("playouts", 0);
    r.stuck = j.value("stuck", 0);
    r.won = j.value("won", 0);
    r.meanMovesToStuck = j.value("meanMovesToStuck", 0.0);
    r.shortestFound = j.value("shortestFound", 0);
    r.searchedDepth = j.value("searchedDepth", 0);
    r.minimal = j.value("minimal", false);
    r.idea = j.value("idea", "");
    r.mechanics = j.value("mechanics", std::vector<std::string>{});
    r.walkthrough = j.value("walkthrough", false);
    r.measures = j.value("measures", std::vector<std::string>{});
    r.openingSlots = j.value("openingSlots", 0);
    r.oneFreeSteps = j.value("oneFreeSteps", 0);
    r.everyScrewOnce = j.value("everyScrewOnce", false);
    r.parks = j.value("parks", false);
    r.hiddenSlot = j.value("hiddenSlot", false);
    r.trapMoves = j.value("trapMoves", 0);
    if (auto it = j.find("firstMoves"); it != j.end() && it->is_array() && it->size() == 3)
        r.firstMoves = {(*it)[0].get<int>(), (*it)[1].get<int>(), (*it)[2].get<int>()};
    r.nearest = j.value("nearest", 0);
    r.nearestDistance = j.value("nearestDistance", 0.0);
    if (auto it = j.find("pieces"); it != j.end() && it->is_array() && it->size() == 5) {
        r.keys = (*it)[0].get<int>();
        r.movers = (*it)[1].get<int>();
        r.spinners = (*it)[2].get<int>();
        r.lines = (*it)[3].get<int>();
        r.item = (*it)[4].get<int>() != 0;
    }
    if (auto it = j.find("players"); it != j.end() && it->is_object())
        for (size_t k = 0; k < kPlayers.size(); ++k) {
            const nlohmann::json& p =
                it->value(std::string(PlayerName(kPlayers[k])), nlohmann::json::object());
            if (!p.is_object()) continue;
            r.players[k] = {p.value("playouts", 0), p.value("won", 0), p.value("stuck", 0),
                            p.value("meanMovesToStuck", 0.0)};
        }
    r.trapShown = j.value("trapShown", false);
    if (auto it = j.find("stuckPlayout"); it != j.end() && it->is_array())
        for (const auto& t : *it) {
            bool screw = t.contains("screw");
            r.stuckPlayout.push_back({screw ? TapData::Target::Screw : TapData::Target::Slot,
                                      t.value(screw ? "screw" : "slot", 0)});
        }
    return r;
}

}  // namespace pinwood
