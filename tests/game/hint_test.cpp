// The hint walkthrough in the real scene: the first level's hand without a video, a bought hint that
// resets the board, markers that follow matching taps and end at a wrong one, and the refusals.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/notice.h"
#include "core/section_settings.h"
#include "engine/ui/button.h"
#include "game/game_controller.h"
#include "game/hint_search.h"
#include "game/level.h"
#include "game/level_parser.h"
#include "game/level_source.h"
#include "tests/support/offer_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/walk_board.h"

using pinwood::Level;
using pinwood::TapData;

namespace {

pinwood::LevelData WalkBoard() {
    return *pinwood::LevelParser::Parse(testsupport::WalkBoardFile(), "walk board", 4);
}

/// The walk board made in code: no level file to search a win from, so a hint off the solution's way resets.
pinwood::LevelData CodeBoard() {
    pinwood::LevelData data = WalkBoard();
    data.text.clear();
    return data;
}

class HintTest : public screenstest::OfferTest {
  protected:
    /// The scene with level `n` as the stored current level.
    void StartOn(int n) {
        pinwood::SectionSettings::SetCurrentLevel(n);
        Start();
    }
    Level& level() { return *game->currentLevel; }
    /// The markers on screen, by index.
    std::vector<int> Shown() {
        std::vector<int> shown;
        const auto& walk = level().Walk();
        for (size_t i = 0; i < walk.size(); ++i)
            if (walk[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }
    bool HintButtonShown() { return ui->hintObj->activeSelf(); }
    /// A tap where the marker on screen points, and time for what it starts.
    void FollowMarker() {
        std::vector<int> shown = Shown();
        ASSERT_EQ(shown.size(), 1u);
        engine::Vec2 aim = level().Walk()[shown[0]]->transform().position().xy() - Level::kHintOffset;
        TapScreen(camera->WorldToScreenPoint(aim));
        runtime.Advance(0.5f);
    }
    void Move(pinwood::Screw& screw, pinwood::Node& slot) {
        TapPiece(screw);
        TapPiece(slot);
        runtime.Advance(0.5f);
    }
    /// The hint button pressed and its video watched to the end.
    void BuyHint() {
        Click("ButtonHint");
        ASSERT_TRUE(Until([&] { return game->isHint; }));
    }
};

TEST_F(HintTest, FirstLevelShowsTheHandByItselfAndFollowingItWins) {
    pinwood::SectionSettings::SetCurrentLevel(1);
    ScreensTest::Start();
    EXPECT_FALSE(HintButtonShown());
    EXPECT_TRUE(Shown().empty());
    runtime.Advance(0.5f);
    EXPECT_EQ(Shown(), std::vector<int>{0});
    EXPECT_TRUE(game->isHint);
    EXPECT_FALSE(Videos::Showing());
    EXPECT_EQ(Effects("sfx_btn_hint"), 0);

    int steps = static_cast<int>(level().hints.size());
    for (int i = 0; i < steps && game->currentState == State::Playing; ++i) {
        SCOPED_TRACE(i);
        FollowMarker();
        if (i + 1 < steps) {
            EXPECT_EQ(Shown(), std::vector<int>{i + 1});
        }
    }
    runtime.Advance(3);
    EXPECT_EQ(game->currentState, State::Waiting);
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(game->isHint);
}

TEST_F(HintTest, FirstLevelsHandNeverTakesBackAMoveMadeBeforeItShows) {
    pinwood::SectionSettings::SetCurrentLevel(1);
    ScreensTest::Start();
    const auto& solution = level().solution;
    ASSERT_GE(solution.size(), 4u);
    TapPiece(*level().Screws[solution[0].index]);
    TapPiece(*level().Nodes[solution[1].index]);  // the first move, made before the hand shows
    runtime.Advance(0.5f);
    EXPECT_EQ(level().logSteps().size(), 1u);
    EXPECT_EQ(level().Screws[solution[0].index]->node.get(), level().Nodes[solution[1].index].get());
    EXPECT_EQ(Shown(), std::vector<int>{2}) << "the hand shows the move after it";
}

// A teaching level's file asks for the walkthrough; the same board without the field waits for a bought hint.
class WalkthroughTest : public HintTest, public testing::WithParamInterface<bool> {};

TEST_P(WalkthroughTest, ATeachingLevelStartsItsWalkthroughByItself) {
    bool teaching = GetParam();
    testsupport::TempDir dir;
    std::ifstream in("content/Levels/Level_2.json");
    ASSERT_TRUE(in) << "run from the build folder";
    nlohmann::json file = nlohmann::json::parse(in);
    file["walkthrough"] = teaching;
    std::ofstream(dir.path() + "/Level_2.json") << file.dump();
    ASSERT_TRUE(pinwood::LevelSource::UseFolder(dir.path()));
    StartOn(2);
    runtime.Advance(0.5f);
    EXPECT_EQ(Shown(), teaching ? std::vector<int>{0} : std::vector<int>{});
    EXPECT_EQ(HintButtonShown(), !teaching);
    EXPECT_FALSE(Videos::Showing());
    pinwood::LevelSource::UseContent();
}

INSTANTIATE_TEST_SUITE_P(TeachingOrNot, WalkthroughTest, testing::Bool());

TEST_F(HintTest, BoughtHintPutsTheBoardBackToItsStartAndShowsTheFirstMarker) {
    StartOn(2);
    Level& board = Board(CodeBoard());
    Move(*board.Screws[0], *board.Nodes[2]);
    Move(*board.Screws[0], *board.Nodes[3]);
    Move(*board.Screws[0], *board.Nodes[2]);
    ASSERT_EQ(board.logSteps().size(), 3u);
    BuyHint();
    EXPECT_EQ(board.logSteps().size(), 1u);
    EXPECT_EQ(board.Screws[0]->node.get(), board.Nodes[0].get());
    EXPECT_EQ(Shown(), std::vector<int>{0});
    EXPECT_FALSE(HintButtonShown());
    EXPECT_EQ(Effects("sfx_btn_hint"), 1);
}

TEST_F(HintTest, MovesAlongTheSolutionAreKeptAndTheHandShowsTheNextOne) {
    StartOn(2);
    Level& board = Board(WalkBoard());
    Move(*board.Screws[0], *board.Nodes[2]);  // the solution's first move
    BuyHint();
    EXPECT_EQ(board.logSteps().size(), 1u) << "the move stays";
    EXPECT_EQ(board.Screws[0]->node.get(), board.Nodes[2].get());
    EXPECT_EQ(Shown(), std::vector<int>{2});
}

TEST_F(HintTest, TheNextHintOnTheSameBoardCostsNoVideo) {
    StartOn(2);
    Level& board = Board(CodeBoard());
    BuyHint();
    FollowMarker();
    TapPiece(*board.Nodes[3]);  // off the marked slot: the walkthrough ends with the move
    runtime.Advance(0.5f);
    ASSERT_FALSE(game->isHint);
    ASSERT_TRUE(HintButtonShown());
    Click("ButtonHint");
    EXPECT_FALSE(Videos::Showing());
    EXPECT_TRUE(game->isHint) << "given at once";
    EXPECT_EQ(Shown(), std::vector<int>{0});
    EXPECT_EQ(board.logSteps().size(), 1u) << "off the solution's way: back to the start";
    EXPECT_EQ(Effects("sfx_btn_hint"), 2);
}

TEST_F(HintTest, MatchingTapsAdvanceToTheLastMarkerWhichStaysUntilTheWin) {
    StartOn(2);
    Level& board = Board(WalkBoard());
    BuyHint();
    EXPECT_EQ(board.logSteps().size(), 0u);  // no move yet: nothing to reset
    for (int next : {1, 2, 3}) {
        FollowMarker();
        EXPECT_EQ(Shown(), std::vector<int>{next});
        EXPECT_EQ(board.hintCount(), next + 1);
    }
    EXPECT_FALSE(HintButtonShown());
    FollowMarker();  // the last tap wins the board
    runtime.Advance(0.2f);
    EXPECT_EQ(game->currentState, State::Waiting);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(HintTest, OnlyAMoveAwayFromTheMarkerEndsTheWalkthrough) {
    struct Case {
        const char* name;
        bool followFirst;  // raise the marked screw first
        bool screw;        // then tap this screw, or send the raised one to this slot
        int index;
        bool ends;
    } cases[] = {{"the screw sent to another slot", true, false, 3, true},
                 {"another screw raised, which may go back down", false, true, 1, false}};
    StartOn(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level& board = Board(WalkBoard());
        BuyHint();
        if (c.followFirst) FollowMarker();
        if (c.screw) {
            TapPiece(*board.Screws[c.index]);
        } else {
            TapPiece(*board.Nodes[c.index]);
        }
        EXPECT_EQ(Shown().empty(), c.ends);
        EXPECT_EQ(board.hintShowed(), !c.ends);
        EXPECT_EQ(game->isHint, !c.ends);
        EXPECT_EQ(HintButtonShown(), c.ends);
        runtime.Advance(0.5f);
    }
}

TEST_F(HintTest, UndoHidesTheHint) {
    StartOn(2);
    Level& board = Board(WalkBoard());
    BuyHint();
    FollowMarker();
    FollowMarker();
    Click("ButtonUndo");
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(HintButtonShown());
    EXPECT_FALSE(board.hintShowed());
}

TEST_F(HintTest, RefusedWithoutAVideoWhenThereIsNothingToShowOrNoPlay) {
    StartOn(2);
    struct Case {
        const char* name;
        bool markers;
        State state;
    } cases[] = {{"no markers", false, State::Playing}, {"not playing", true, State::Waiting}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pinwood::LevelData data = WalkBoard();
        Board(data);
        if (!c.markers) level().hints.clear();
        game->SetState(c.state);
        int wrong = Effects("sfx_wrong_hole");
        game->OnHint();
        runtime.Frames(2);
        EXPECT_FALSE(Videos::Showing());
        EXPECT_EQ(Effects("sfx_wrong_hole"), wrong + 1);
        EXPECT_FALSE(game->isHint);
    }
}

TEST_F(HintTest, UseHintOnALevelWithoutMarkersGivesTheButtonBack) {
    StartOn(2);
    Board(WalkBoard());
    level().hints.clear();
    game->isHint = true;  // as the first level's automatic hint sets it
    ui->hintObj->SetActive(false);
    level().UseHint();
    EXPECT_FALSE(level().hintShowed());
    EXPECT_FALSE(game->isHint);
    EXPECT_TRUE(HintButtonShown());
}

TEST_F(HintTest, ARewardArrivingAfterTheBoardWasWonIsDropped) {
    StartOn(2);
    Level& board = Board(WalkBoard());
    game->OnHint();
    runtime.Advance(0.5f);
    ASSERT_TRUE(Videos::Showing());
    // Won while the video runs (the board's own verdict).
    game->DOWin();
    runtime.Advance(Videos::kWatchSeconds);
    EXPECT_FALSE(board.hintShowed());
    EXPECT_TRUE(Shown().empty());
}

TEST_F(HintTest, ASecondRequestWhileOneShowsIsRefused) {
    StartOn(2);
    Level& board = Board(WalkBoard());
    BuyHint();
    FollowMarker();
    game->OnHint();
    runtime.Advance(1);
    EXPECT_FALSE(Videos::Showing());
    EXPECT_EQ(board.hintCount(), 2);
    board.UseHint();  // the level ignores it too
    EXPECT_EQ(board.hintCount(), 2);
}

}  // namespace

// The walk board as a tester's level file, so the hint's search reads the level the board was built from.
class SearchedHintTest : public HintTest {
  protected:
    void SetUp() override {
        std::ofstream(dir.path() + "/Level_4.json") << testsupport::WalkBoardFile();
        ASSERT_TRUE(pinwood::LevelSource::UseFolder(dir.path()));
        StartOn(4);
    }
    void TearDown() override {
        pinwood::LevelSource::UseContent();
        pinwood::HintSearch::timeLimit = kTimeLimit;
    }
    /// Screw 0 off the solution's way: into the slot below, then the top right one. Screw 1 alone holds the
    /// plank, so moving it anywhere wins.
    void LeaveTheWay() {
        Move(*level().Screws[0], *level().Nodes[4]);
        runtime.Advance(2);
        Move(*level().Screws[0], *level().Nodes[3]);
        runtime.Advance(2);
        ASSERT_EQ(level().SolutionMovesMade(), -1);
    }
    engine::Vec2 Aim() {
        return level().Walk()[Shown().at(0)]->transform().position().xy() - Level::kHintOffset;
    }

    const std::chrono::milliseconds kTimeLimit = pinwood::HintSearch::timeLimit;
    testsupport::TempDir dir;
};

TEST_F(SearchedHintTest, OffTheWayTheMovesStayAndTheHandShowsAWinFromThere) {
    LeaveTheWay();
    BuyHint();
    EXPECT_EQ(level().logSteps().size(), 2u) << "the moves stay";
    EXPECT_EQ(level().Screws[0]->node.get(), level().Nodes[3].get());
    ASSERT_EQ(level().Walk().size(), 2u) << "the one move that wins from here";
    EXPECT_EQ(Shown(), std::vector<int>{0});
    EXPECT_LT(engine::Vec2::Distance(Aim(), level().Screws[1]->transform().position().xy()), 0.01f)
        << "screw 1 holds the plank";
    FollowMarker();
    EXPECT_EQ(Shown(), std::vector<int>{1});
    FollowMarker();
    runtime.Advance(2);
    EXPECT_EQ(game->currentState, State::Waiting) << "won";
}

TEST_F(SearchedHintTest, ASearchOutOfTimePutsTheBoardBackAndWalksTheStoredSolution) {
    pinwood::HintSearch::timeLimit = std::chrono::milliseconds(0);
    LeaveTheWay();
    BuyHint();
    EXPECT_EQ(level().logSteps().size(), 1u);
    EXPECT_EQ(level().Screws[0]->node.get(), level().Nodes[0].get());
    EXPECT_EQ(&level().Walk(), &level().hints);
    EXPECT_EQ(Shown(), std::vector<int>{0});
    ASSERT_TRUE(pinwood::Notice::Showing()) << "the player is told why the moves went";
    EXPECT_EQ(pinwood::Notice::Showing()->text(), pinwood::HintSearch::kNoWin);
}

TEST_F(SearchedHintTest, TheFreeHintAfterAMoveElsewhereSearchesAgainFromThere) {
    LeaveTheWay();
    BuyHint();
    Move(*level().Screws[0], *level().Nodes[2]);  // not the marked screw: the walkthrough ends with the move
    runtime.Advance(2);
    ASSERT_FALSE(game->isHint);
    Click("ButtonHint");
    ASSERT_TRUE(Until([&] { return game->isHint; }));
    EXPECT_FALSE(Videos::Showing()) << "free";
    EXPECT_EQ(level().logSteps().size(), 3u) << "every move stays";
    EXPECT_EQ(level().Screws[0]->node.get(), level().Nodes[2].get());
    ASSERT_EQ(level().Walk().size(), 2u);
    EXPECT_LT(engine::Vec2::Distance(Aim(), level().Screws[1]->transform().position().xy()), 0.01f);
}
