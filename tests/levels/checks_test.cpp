// The checker's measured checks on small boards built here: what a player cannot read off a board, play at
// every pace, how alike two layouts are, and the curve over a run of levels.

#include <gtest/gtest.h>

#include <optional>

#include "game/level_parser.h"
#include "tools/levelcheck/board_reads.h"
#include "tools/levelcheck/curve.h"
#include "tools/levelcheck/first_moves.h"
#include "tools/levelcheck/layout_distance.h"
#include "tools/levelcheck/pace_check.h"

namespace pinwood {
namespace {

// A bar on slots 0 and 1 (slot 2 free above it), the figure standing clear below.
LevelData Bar() {
    std::optional<LevelData> data = LevelParser::Parse(R"({
      "slots": [{"x": -1.2, "y": 1}, {"x": 1.2, "y": 1}, {"x": 0, "y": 3}],
      "planks": [{"outline": [[-1.55, 0.75], [1.55, 0.75], [1.55, 1.25], [-1.55, 1.25]],
                  "holes": [[-1.2, 1], [1.2, 1]]}],
      "screws": [{"slot": 0}, {"slot": 1}],
      "solution": [{"screw": 0}, {"slot": 2}, {"screw": 1}, {"slot": 0}],
      "characters": [{"name": "Girl", "skeleton": "Skeletons/character", "x": 1.75, "y": -3.55, "scale": 0.8}],
      "clip_win_normal": "LV3"
    })",
                                                       "bar", 3);
    EXPECT_TRUE(data) << "the fixture board no longer parses";
    return data.value_or(LevelData{});
}

PlankData Box(float x0, float y0, float x1, float y1, int layer) {
    PlankData p;
    p.outline = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    p.layer = layer;
    return p;
}

TEST(BoardReads, FindsWhatAPlayerCannotReadOffTheStart) {
    struct Case {
        const char* what;
        void (*change)(LevelData&);
        const char* fault;  ///< empty: none
    } cases[] = {
        {"the bar alone", [](LevelData&) {}, ""},
        {"a plank beside it in its layer",
         [](LevelData& l) { l.planks.push_back(Box(1.6f, 0.75f, 2, 1.25f, 0)); }, ""},
        {"a plank over it in its layer", [](LevelData& l) { l.planks.push_back(Box(1, 0.5f, 2, 1.5f, 0)); },
         "plank 0 and plank 1 overlap in layer 0"},
        {"two planks crossing it at one spot",
         [](LevelData& l) {
             l.planks.push_back(Box(0.5f, 0, 1, 2, 1));
             l.planks.push_back(Box(0, 0.9f, 2, 1.1f, 2));
         },
         "plank 0, plank 1 and plank 2 lie over one point"},
        {"a slot at the figure's head",
         [](LevelData& l) {
             l.slots.push_back({{1.75f, -2.6f}});
         },
         "slot 3 lies over Girl's head"},
        {"a slot at the figure's feet",
         [](LevelData& l) {
             l.slots.push_back({{1.75f, -4.2f}});
         },
         ""},
        {"a plank over the figure", [](LevelData& l) { l.planks.push_back(Box(1.5f, -3, 2, -2.5f, 1)); },
         "plank 1 lies over Girl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelData level = Bar();
        c.change(level);
        std::vector<std::string> faults = BoardReads::AtStart(level);
        EXPECT_EQ(faults, *c.fault ? std::vector<std::string>{c.fault} : std::vector<std::string>{});
    }
}

TEST(BoardReads, ALoosePlankLeftLyingIsAFaultUnlessItIsDesignedCover) {
    LevelData level = Bar();
    // A plate with no hole lying on the bar, in its layer (planks of two layers pass through each other).
    level.planks.push_back(Box(-0.3f, 1.26f, 0.3f, 1.56f, 0));
    BoardSession board(level, 1);
    board.Wait(BoardReads::kLeaveSeconds);
    EXPECT_EQ(BoardReads::Settled(board, level, {}),
              std::vector<std::string>{"plank 1 has no pin but stays on the board"});
    EXPECT_TRUE(BoardReads::Settled(board, level, {1}).empty());
}

TEST(PaceCheck, TheBarsSolutionWinsAtEveryPaceAndHalfOfItWinsAtNone) {
    LevelData level = Bar();
    std::vector<Move> solution{{0, 2}, {1, 0}};
    EXPECT_EQ(PaceCheck::Check(level, solution, BoardSession::End::Won, 1), "");
    EXPECT_EQ(PaceCheck::Check(level, {{0, 2}}, BoardSession::End::Won, 1),
              "at every pace: neither won nor stuck");
    // A slot that a screw already holds never takes the tap.
    EXPECT_EQ(PaceCheck::Play(level, {{0, 1}}, 1, 1), BoardSession::End::Refused);
}

// The bar over a key that frees the plate's locked screw: let go on the left first and the bar swings down
// on the right over the key; let go on the right first and it hangs, then falls, on the left, far from the
// key, and the plate stays locked for good.
LevelData BarOverKey() {
    std::optional<LevelData> data = LevelParser::Parse(R"({
      "slots": [{"x": -1.2, "y": 1}, {"x": 1.2, "y": 1}, {"x": 0, "y": 3}, {"x": 0, "y": -2.5}],
      "planks": [{"outline": [[-1.55, 0.75], [1.55, 0.75], [1.55, 1.25], [-1.55, 1.25]],
                  "holes": [[-1.2, 1], [1.2, 1]]},
                 {"outline": [[-0.3, -2.8], [0.3, -2.8], [0.3, -2.2], [-0.3, -2.2]],
                  "holes": [[0, -2.5]], "layer": 1, "color": "#5f8fc8"}],
      "screws": [{"slot": 0}, {"slot": 1}, {"slot": 3}],
      "keys": [{"x": 1.2, "y": -1.0, "screw": 2}],
      "locks": [{}],
      "solution": [{"screw": 0}, {"slot": 2}, {"screw": 1}, {"slot": 0}, {"screw": 2}, {"slot": 1}],
      "clip_win_normal": "LV12"
    })",
                                                       "bar over key", 12);
    EXPECT_TRUE(data) << "the fixture board no longer parses";
    return data.value_or(LevelData{});
}

// The novice's first moves take either screw of the bar to slot 2. On the plain bar neither ruins the board
// (the vacated slot takes the other screw); over the key, the right one first does. With no budget nothing
// is decided.
TEST(FirstMoves, EachDistinctFirstMoveIsSearchedOn) {
    struct Case {
        const char* what;
        LevelData (*board)();
        long budget;
        int moves, ruined, undecided;
    } cases[] = {
        {"the bar", Bar, 2000, 2, 0, 0},
        {"the bar over the key", BarOverKey, 2000, 2, 1, 0},
        {"the bar with no budget", Bar, 0, 2, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FirstMoveFigures figures = FirstMoves::Judge(c.board(), 1, c.budget);
        EXPECT_EQ(figures.moves, c.moves);
        EXPECT_EQ(figures.ruined, c.ruined);
        EXPECT_EQ(figures.undecided, c.undecided);
    }
}

TEST(LayoutDistance, AMirroredCopyIsNoDistanceAndAnotherLayoutIsFar) {
    LevelData a = Bar();
    LevelData mirrored = a;
    for (PlankData& p : mirrored.planks)
        for (engine::Vec2& v : p.outline)
            v.x = -v.x;
    EXPECT_NEAR(LayoutDistance::Between(a, mirrored), 0, 1e-6);
    LevelData other = a;
    other.planks = {Box(-2, -3, -1, 3, 0), Box(1, -3, 2, -2, 1)};
    EXPECT_GT(LayoutDistance::Between(a, other), LayoutDistance::kThreshold);
}

// Twenty levels' novice shares; level 1-5 hold a breather, 6-10 none; 12 is a big swing from 11.
TEST(Curve, JudgesBandsBreathersAndSwings) {
    std::vector<LevelReport> reports;
    const int novice[] = {8, 8, 8, 8, 8, 6, 6, 6, 6, 6, 6, 1, 8, 7, 6, 6, 6, 6, 6, 6};
    for (int n = 1; n <= 20; ++n) {
        LevelReport r;
        r.number = n;
        r.passed = r.measured = true;
        r.players[static_cast<size_t>(Player::Novice)] = {8, novice[n - 1], 8 - novice[n - 1], 1};
        r.players[static_cast<size_t>(Player::Greedy)] = {8, 2, 6, 1};
        r.parks = true;
        r.oneFreeSteps = 2;
        reports.push_back(r);
    }
    CheckOptions options;
    Curve::Judge(reports, options);
    auto measured = [&](int n) {
        return reports[n - 1].measures.empty() ? "" : reports[n - 1].measures.front();
    };
    EXPECT_EQ(measured(5), "");
    EXPECT_EQ(measured(10), "curve: no breather in levels 6-10");
    EXPECT_EQ(measured(11), "");
    EXPECT_EQ(measured(12), "curve: the novice wins 12%, outside 50%-85% of levels 11-20");
    EXPECT_EQ(measured(14), "") << "a breather";
    EXPECT_TRUE(reports[11].passed) << "the curve is only measured";
    options.strict = {"curve"};
    Curve::Judge(reports, options);
    EXPECT_FALSE(reports[11].passed);
}

// The whole-game rules count every level, failed or not, and name the levels each counts.
TEST(Curve, GameRulesCountEveryLevelAndNameThem) {
    std::vector<LevelReport> reports;
    for (int n = 1; n <= 6; ++n) {
        LevelReport r;
        r.number = n;
        r.passed = n % 2 == 0;
        r.solutionMoves = 4;
        r.openingSlots = n <= 3 ? 3 : 1;
        r.everyScrewOnce = n != 5;
        r.spinners = n == 6 ? 2 : 0;
        reports.push_back(r);
    }
    std::vector<Curve::GameRule> rules = Curve::GameRules(reports);
    auto rule = [&](const std::string& what) {
        for (const Curve::GameRule& r : rules)
            if (r.text.find(what) != std::string::npos) return r;
        return Curve::GameRule{"no rule " + what, true};
    };
    EXPECT_EQ(rule("every screw once").text, "5 solutions move every screw once (at most 20): 1-4, 6");
    EXPECT_FALSE(rule("every screw once").broken);
    EXPECT_EQ(rule("three or more").text, "3 levels open with three or more free slots (at least 12): 1-3");
    EXPECT_EQ(rule("one free slot").text, "3 levels open with one free slot (at least 12): 4-6");
    EXPECT_EQ(rule("spinners").text, "1 levels have spinners (at least 4): 6");
    EXPECT_TRUE(rule("spinners").broken);
    EXPECT_EQ(rule("movers").text, "0 levels have movers (at least 4): none");
}

}  // namespace
}  // namespace pinwood
