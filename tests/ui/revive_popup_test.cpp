#include "ui/revive_popup.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/log/debug_log.h"
#include "tests/support/offer_fixture.h"

using screenstest::StuckBoard;
using testsupport::Videos;

namespace {

class RevivePopupTest : public screenstest::OfferTest {
  protected:
    pinwood::RevivePopup& Popup() { return *ui->revivePopup; }
    bool Shown() { return Popup().gameObject().activeSelf(); }
    /// Opens the popup with a receiver that keeps every answer and when it came.
    void Open() {
        Popup().OnOpen([this](bool revive) {
            answers.push_back(revive);
            answeredAt.push_back(engine::Time::unscaledTime());
        });
    }
    std::vector<bool> answers;
    std::vector<double> answeredAt;
};

}  // namespace

TEST_F(RevivePopupTest, ClosingBeforeItMayBeClosedDoesNothing) {
    Start();
    Open();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Effects("sfx_popup_revive"), 1);
    for (float at : {0.3f, 0.25f}) {  // growing, then within 0.1 s after it has grown
        runtime.Advance(at);
        EXPECT_TRUE(ui->OnBack());  // Escape, like the close button
        EXPECT_TRUE(answers.empty());
        EXPECT_TRUE(Shown());
    }
    runtime.Advance(0.1f);
    EXPECT_TRUE(ui->OnBack());
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(Shown());
}

TEST_F(RevivePopupTest, CountdownRunningOutGivesUpOnceFiveSecondsAfterItStarted) {
    Start();
    double opened = engine::Time::unscaledTime();
    Open();
    double started = -1;
    for (int i = 0; i < 600 && answers.empty(); ++i) {
        runtime.Frames(1);
        if (started < 0 && Popup().sequence) started = engine::Time::unscaledTime();
    }
    ASSERT_EQ(answers, std::vector<bool>{false});
    EXPECT_NEAR(started - opened, 0.6, 0.04);
    EXPECT_NEAR(answeredAt[0] - started, 5.0, 0.04);
    EXPECT_EQ(Popup().imagefill->fillAmount, 1.0f);
    EXPECT_EQ(Popup().ticks(), 6);
    EXPECT_EQ(Effects("sfx_TIME_COUTDOWN_LOOP"), 6);
    EXPECT_FALSE(Shown());
    runtime.Advance(1);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(RevivePopupTest, ReopeningStartsAFreshCountdown) {
    Start();
    Open();
    runtime.Advance(2);
    ASSERT_GT(Popup().imagefill->fillAmount, 0.2f);
    Popup().OnClose();
    Open();
    EXPECT_EQ(Popup().imagefill->fillAmount, 0.0f);
    runtime.Advance(0.55f);  // grown, not yet closable: no countdown runs
    EXPECT_EQ(Popup().imagefill->fillAmount, 0.0f);
    EXPECT_EQ(Popup().ticks(), 0);
    runtime.Advance(0.5f);
    EXPECT_GT(Popup().imagefill->fillAmount, 0.0f);
    EXPECT_LT(Popup().imagefill->fillAmount, 0.15f);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(RevivePopupTest, AReviveWatchedToTheEndAnswersTrueOnceEvenAfterTheBarFilled) {
    Start();
    Open();
    runtime.Advance(1);
    Popup().OnRevive();
    runtime.Frames(2);
    ASSERT_TRUE(Videos::Showing());
    float fill = Popup().imagefill->fillAmount;
    runtime.Advance(4.5f);  // the countdown holds under the video
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(Popup().imagefill->fillAmount, fill);
    ASSERT_TRUE(Until([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(Effects("sfx_button_revive"), 1);
    EXPECT_FALSE(Shown());
    runtime.Advance(6);
    EXPECT_EQ(answers.size(), 1u);
}

// A revive video that never pays (skipped, not filled) leaves the popup up: the bar may fill, the popup
// stays, and the player can still give up.
TEST_F(RevivePopupTest, AReviveVideoThatNeverPaysLeavesGivingUpToThePlayer) {
    Start();
    Open();
    runtime.Advance(1);
    Videos::Behave("skip");
    Popup().OnRevive();
    runtime.Advance(6);  // closed after 1 s: nothing paid, the countdown goes on and fills
    EXPECT_EQ(Popup().imagefill->fillAmount, 1.0f);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(answers.empty());
    Popup().OnClose();
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(RevivePopupTest, ARewardAfterGivingUpIsDropped) {
    Start();
    Open();
    runtime.Advance(1);
    engine::MemoryLog log;
    Popup().OnRevive();
    Popup().OnClose();  // the player gives up before the video comes up
    runtime.Advance(Videos::kWatchSeconds);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "revive: reward arrived after its popup had answered"));
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(Effects("sfx_button_revive"), 0);
    EXPECT_FALSE(Shown());
}

// Stuck board to revive offer to the revive itself, through real taps on the board and the popup.
TEST_F(RevivePopupTest, AStuckBoardOffersTheReviveAndTheVideoTakesOneScrewOut) {
    Start();
    pinwood::Level& level = Board(StuckBoard());
    TapPiece(*level.Screws[0]);
    runtime.Advance(2.1f);
    EXPECT_TRUE(ui->warning->activeSelf());
    runtime.Advance(1.5f);
    EXPECT_FALSE(ui->warning->activeSelf());
    ASSERT_TRUE(Shown());
    // The dim layer swallows taps meant for the board.
    TapPiece(*level.Screws[1]);
    EXPECT_TRUE(level.Screws[1]->isOff);
    runtime.Advance(0.7f);
    Click("ButtonRevive");
    ASSERT_TRUE(Until([&] { return !Shown(); }));
    int shown = 0;
    for (auto& screw : level.Screws)
        shown += screw->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(level.Screws[0]->isOff);  // raised when the board got stuck, seated by the revive
    EXPECT_EQ(level.logSteps().size(), 1u);
    EXPECT_EQ(game->countLose, 0);
}

TEST_F(RevivePopupTest, GivingUpReloadsTheLevel) {
    Start();
    pinwood::Level& level = Board(StuckBoard());
    TapPiece(*level.Screws[0]);
    runtime.Advance(3.6f + 0.7f);
    ASSERT_TRUE(Shown());
    Click("ButtonReviveClose");
    EXPECT_FALSE(Shown());
    EXPECT_EQ(game->countLose, 1);
    EXPECT_EQ(Effects("sfx_lose"), 1);
    EXPECT_NE(game->currentLevel.get(), &level);
    EXPECT_EQ(game->currentState, State::Playing);
}

// While a video covers the game nobody can answer a popup: the verdict waits for the video to end.
TEST_F(RevivePopupTest, TheVerdictWaitsWhileAVideoShows) {
    Start();
    pinwood::Level& level = Board(StuckBoard());
    TapPiece(*level.Screws[0]);
    runtime.Advance(2.1f);
    // A video for something that leaves the board as it is comes up over the warning.
    pinwood::Bridge::Instance()->ShowRewardedAd([] {});
    runtime.Frames(2);
    ASSERT_TRUE(Videos::Showing());
    ASSERT_TRUE(Until([&] { return !Videos::Showing(); }));
    EXPECT_FALSE(Shown());
    runtime.Advance(0.25f);
    EXPECT_TRUE(Shown());
}

// A popup taken down with its level (a new level clears the screen) leaves no countdown that would give
// the next level up.
TEST_F(RevivePopupTest, APopupTakenDownWithItsLevelGivesNothingUp) {
    Start();
    Open();
    runtime.Advance(1);
    game->LoadLevel(1, false);
    EXPECT_FALSE(Shown());
    runtime.Advance(6);
    EXPECT_TRUE(answers.empty());
}
