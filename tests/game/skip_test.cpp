// Skipping a level after its video: the next level, progress one on, nothing counted as passed.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/section_settings.h"
#include "game/game_controller.h"
#include "tests/support/offer_fixture.h"

using pinwood::GameController;
using pinwood::SectionSettings;

namespace {

class SkipTest : public screenstest::OfferTest {
  protected:
    void StartOn(int current, int biggest) {
        SectionSettings::SetBiggestPlayLevel(biggest);
        SectionSettings::SetCurrentLevel(current);
        Start();
    }
    std::string loaded() { return game->currentLevelObject ? game->currentLevelObject->name : ""; }
    static bool Passed(int n) {
        auto& list = GameController::listLevelPass;
        return std::find(list.begin(), list.end(), n) != list.end();
    }
    void Skip() {
        Click("ButtonSkip");
        runtime.Advance(Videos::kWatchSeconds);
    }
};

TEST_F(SkipTest, SkipGoesToTheNextLevelWithoutPassingThisOne) {
    StartOn(4, 4);
    ASSERT_EQ(loaded(), "Level_4");
    Skip();
    EXPECT_EQ(loaded(), "Level_5");
    EXPECT_EQ(game->currentState, State::Playing);
    EXPECT_EQ(SectionSettings::CurrentLevel(), 5);
    EXPECT_EQ(SectionSettings::BiggestPlayLevel(), 5);
    EXPECT_FALSE(Passed(4));
}

TEST_F(SkipTest, SkippingAHintedLevelHidesTheHint) {
    StartOn(1, 1);
    runtime.Advance(0.5f);
    ASSERT_TRUE(game->isHint);
    Skip();
    EXPECT_EQ(loaded(), "Level_2");
    EXPECT_FALSE(game->isHint);
    EXPECT_TRUE(ui->hintObj->activeSelf());
}

TEST_F(SkipTest, SkippingARewardLevelReturnsToTheLevelReached) {
    StartOn(4, 4);
    game->rewardLevel = true;
    game->currentRewardLevelId = 9;
    game->LoadLevel(4, false);
    ASSERT_EQ(loaded(), "Level_9");
    Skip();
    EXPECT_EQ(loaded(), "Level_4");
    EXPECT_FALSE(game->rewardLevel);
    EXPECT_EQ(SectionSettings::BiggestPlayLevel(), 4);
    EXPECT_FALSE(Passed(9));
}

TEST_F(SkipTest, NoSkipOutsidePlayNorForARewardArrivingAfterTheWin) {
    StartOn(4, 4);
    game->SetState(State::Waiting);
    Skip();
    EXPECT_FALSE(Videos::Showing());
    EXPECT_EQ(loaded(), "Level_4");

    game->SetState(State::Playing);
    game->OnSkipLevelButtonClick();
    runtime.Advance(0.5f);
    ASSERT_TRUE(Videos::Showing());
    game->DOWin();  // the board won while the video ran
    runtime.Advance(Videos::kWatchSeconds);
    EXPECT_EQ(loaded(), "Level_4");
    EXPECT_EQ(SectionSettings::BiggestPlayLevel(), 5);  // the win's own progress, not a second step
}

}  // namespace
