// Progress, replays and reward levels through the controller, on tiny level files in a content folder of
// the test's own, won by real moves.

#include "game/game_controller.h"

#include <gtest/gtest.h>

#include "../support/content_copy.h"
#include "board_fixture.h"
#include "core/section_settings.h"
#include "engine/log/debug_log.h"

using pinwood::GameController;
using pinwood::Level;
using pinwood::SectionSettings;

namespace {

using testsupport::kTinyLevel;

class GameControllerTest : public testsupport::BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        for (int n : {3, 4, 5, 6, 7, 8, 12})
            content.WriteLevel(n, kTinyLevel);
    }

    /// Sets the stored progress and the controller's level as a launch would read them.
    void Progress(int current, int biggest) {
        SectionSettings::SetBiggestPlayLevel(biggest);
        SectionSettings::SetCurrentLevel(current);
        controller->currentLevelID = current;
    }
    Level& level() { return *controller->currentLevel; }
    std::string loaded() {
        return controller->currentLevelObject ? controller->currentLevelObject->name : "";
    }
    /// Plays the winning move and waits out the win test's delay.
    void WinByMoving() {
        Frames(1);  // the level's start
        Tap(*level().Screws[0]);
        Tap(*level().Nodes[1]);
        Advance(0.6f);
    }
    bool passed(int n) {
        auto& list = GameController::listLevelPass;
        return std::find(list.begin(), list.end(), n) != list.end();
    }

    testsupport::ContentCopy content;
};

// The win itself stores the next level, so a player who quits at the win popup, or leaves it for the list,
// finds it reached; the popup's replay and next still act on the level just won.
TEST_F(GameControllerTest, WinningTheBiggestLevelStoresTheNextAtOnceAndNextLoadsIt) {
    Progress(5, 5);
    controller->LoadLevel(5, false);
    controller->countLose = 2;
    WinByMoving();
    EXPECT_EQ(controller->currentState, GameController::State::Waiting);
    EXPECT_TRUE(passed(5));
    EXPECT_EQ(controller->countLose, 0);
    EXPECT_EQ(SectionSettings::BiggestPlayLevel(), 6);
    EXPECT_EQ(SectionSettings::CurrentLevel(), 6);
    EXPECT_EQ(controller->currentLevelID, 5);

    // Replayed from the popup and won again: nothing more is unlocked.
    controller->ReplayLevel();
    EXPECT_EQ(loaded(), "Level_5");
    WinByMoving();
    EXPECT_EQ(SectionSettings::BiggestPlayLevel(), 6);
    EXPECT_EQ(SectionSettings::CurrentLevel(), 6);

    EXPECT_TRUE(controller->NextLevel());
    EXPECT_EQ(SectionSettings::BiggestPlayLevel(), 6);
    EXPECT_EQ(SectionSettings::CurrentLevel(), 6);
    EXPECT_EQ(loaded(), "Level_6");
    EXPECT_EQ(controller->countLose, 0);
    EXPECT_EQ(controller->currentState, GameController::State::Playing);
}

TEST_F(GameControllerTest, WinningTheLastLevelKeepsTheNumbersAtTheTotal) {
    content.WriteLevel(80, kTinyLevel);
    Progress(80, 80);
    controller->LoadLevel(80, false);
    WinByMoving();
    EXPECT_EQ(SectionSettings::BiggestPlayLevel(), 80);
    EXPECT_EQ(SectionSettings::CurrentLevel(), 80);
}

TEST_F(GameControllerTest, ReplayingAnEarlierLevelMovesOnWithoutRaisingTheBiggest) {
    Progress(7, 7);
    controller->currentLevelID = 3;  // picked from the level list
    controller->LoadLevel(3, false);
    WinByMoving();
    EXPECT_TRUE(passed(3));
    EXPECT_EQ(SectionSettings::BiggestPlayLevel(), 7);
    EXPECT_EQ(SectionSettings::CurrentLevel(), 4);
    EXPECT_TRUE(controller->NextLevel());
    EXPECT_EQ(loaded(), "Level_4");
    EXPECT_EQ(controller->currentLevelID, 4);
    EXPECT_EQ(SectionSettings::BiggestPlayLevel(), 7);
}

TEST_F(GameControllerTest, RewardLevelIsPlayedAheadAndNextReturnsToProgress) {
    Progress(7, 7);
    controller->rewardLevel = true;
    controller->currentRewardLevelId = 12;
    controller->LoadLevel(7, false);  // the argument gives way to the reward level
    EXPECT_EQ(loaded(), "Level_12");
    EXPECT_EQ(controller->currentLevelID, 7);
    WinByMoving();
    EXPECT_TRUE(passed(12));
    EXPECT_FALSE(passed(7));
    EXPECT_EQ(SectionSettings::BiggestPlayLevel(), 7);
    EXPECT_EQ(SectionSettings::CurrentLevel(), 7);

    EXPECT_TRUE(controller->NextLevel());
    EXPECT_FALSE(controller->rewardLevel);
    EXPECT_EQ(loaded(), "Level_7");
    EXPECT_EQ(SectionSettings::BiggestPlayLevel(), 7);
    EXPECT_EQ(SectionSettings::CurrentLevel(), 7);
}

TEST_F(GameControllerTest, LossesRestartTheLevelAndTheGiftOpensOnlyOnTheFirstAttempt) {
    engine::MemoryLog log;
    Progress(3, 3);
    controller->LoadLevel(3, false);
    Frames(1);  // the level's start
    for (int loss = 1; loss <= 2; ++loss) {
        engine::GameObject* before = controller->currentLevelObject.get();
        controller->DOLose();
        Frames(1);
        EXPECT_EQ(controller->countLose, loss);
        EXPECT_NE(controller->currentLevelObject.get(), before) << "a fresh board";
        EXPECT_EQ(loaded(), "Level_3");
        EXPECT_EQ(controller->currentState, GameController::State::Playing);
    }
    int gifts = 0;
    for (const auto& e : log.entries)
        gifts += e.text.find("gift level") != std::string::npos;
    EXPECT_EQ(gifts, 1);
}

TEST(GiftLevel, OpensOnNormalFirstAttemptsAtThreeEightThirteen) {
    struct Case {
        bool special, reward;
        int countLose, level;
        bool gift;
    };
    for (const Case& c :
         {Case{false, false, 0, 3, true}, Case{false, false, 0, 8, true}, Case{false, false, 0, 13, true},
          Case{false, false, 0, 78, true}, Case{false, false, 1, 3, false}, Case{false, true, 0, 8, false},
          Case{true, false, 0, 13, false}, Case{false, false, 0, 4, false}, Case{false, false, 0, 5, false},
          Case{false, false, 0, 1, false}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " lost " << c.countLose << " reward "
                                        << c.reward << " special " << c.special);
        EXPECT_EQ(Level::IsGiftStart(c.special, c.reward, c.countLose, c.level), c.gift);
    }
}

}  // namespace

// A stored number or a damaged file that cannot be played leads to the nearest level that can (the next one
// first), with a line naming the bad one; the player then moves on from there, never back into it.
TEST_F(GameControllerTest, ALevelThatCannotBePlayedOpensTheNearestThatCan) {
    struct Case {
        int stored;
        std::vector<int> damaged;
        std::string opens;
    };
    const Case cases[] = {
        {0, {}, "Level_3"},         // no level 0, 1 or 2 in this folder
        {5, {5}, "Level_6"},        // the next one first at equal distance
        {8, {8}, "Level_7"},        // 9 is missing, so back to 7
        {6, {6, 7, 5}, "Level_8"},  // 7 and 5 damaged too: of the two two away, the next one
        {12, {12}, "Level_8"},      // the last file of the folder, far back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        for (int n : c.damaged)
            content.WriteLevel(n, R"({"scale": 1e30})");
        engine::MemoryLog log;
        Progress(c.stored, 8);
        controller->LoadLevel(controller->currentLevelID, false);
        EXPECT_EQ(loaded(), c.opens);
        EXPECT_EQ("Level_" + std::to_string(controller->currentLevelID), c.opens);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Levels/Level_" + std::to_string(c.stored) +
                                                              " cannot be played; playing level"));
        for (int n : c.damaged)
            content.WriteLevel(n, kTinyLevel);
    }
}
