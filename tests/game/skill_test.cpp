// The breaking skill in the real scene: its video arms the guide, a tapped screw is knocked out at the
// blow, the cancel area gives it up, and undo brings the screw back.

#include <gtest/gtest.h>

#include "core/section_settings.h"
#include "game/game_controller.h"
#include "game/level.h"
#include "game/skill_guide.h"
#include "tests/support/offer_fixture.h"

using pinwood::Level;

namespace {

class SkillTest : public screenstest::OfferTest {
  protected:
    void SetUp() override {
        OfferTest::SetUp();
        pinwood::SectionSettings::SetCurrentLevel(2);
        Start();
    }
    pinwood::SkillGuide& guide() { return *ui->skillGuide; }
    // The first entry of listHide stands for the whole HUD here.
    bool HudShown() { return ui->listHide[0]->activeSelf(); }
    /// The skill button pressed and its video watched to the end.
    void Arm(Level& board) {
        Click("ButtonSkill");
        // A failed ASSERT returns from Arm only, so the calling test would run on with the skill
        // unarmed.
        ASSERT_TRUE(Until([&] { return board.isUserSkill; }));
    }
    /// Long enough for the figure to fly and strike.
    void Strike() { runtime.Advance(1.5f); }
    // Counts the hinges the screw holds: 1 while it pins the plank of the stuck board, 0 once it
    // is broken.
    static int Pins(const pinwood::Screw& screw) { return static_cast<int>(screw.hingeJoints.size()); }
};

TEST_F(SkillTest, ArmedTheTappedScrewIsKnockedOutAtTheBlowThenTheGuideCloses) {
    Level& board = Board(screenstest::StuckBoard());
    Arm(board);
    EXPECT_TRUE(guide().gameObject().activeSelf());
    EXPECT_TRUE(guide().banner->activeSelf());
    EXPECT_FALSE(HudShown());

    // A broken screw is deactivated, not destroyed, so this reference can still be read after the
    // blow.
    pinwood::Screw& screw = *board.Screws[0];
    TapPiece(screw);
    // The checks step along one strike: 0.1 s past the flight nothing has happened yet, by 0.4 s
    // past it the screw is out, and by 0.9 s the guide has closed.
    runtime.Advance(pinwood::SkillGuide::kFlySeconds + 0.1f);
    EXPECT_TRUE(screw.gameObject().activeSelf());  // on its way, not yet struck
    EXPECT_TRUE(board.logSteps().empty());
    runtime.Advance(0.3f);  // the blow
    EXPECT_FALSE(screw.gameObject().activeSelf());
    EXPECT_EQ(Pins(screw), 0);
    // A break is logged as one step, as the undo test below relies on.
    EXPECT_EQ(board.logSteps().size(), 1u);
    // The node must let go of the screw as well, or the hole would still count as filled.
    EXPECT_EQ(board.Nodes[0]->screw.get(), nullptr);
    EXPECT_EQ(Effects("sfx_button_hamer_hit"), 1);
    runtime.Advance(0.5f);  // the end of the strike
    EXPECT_FALSE(guide().gameObject().activeSelf());
    EXPECT_FALSE(board.isUserSkill);
    EXPECT_TRUE(HudShown());
    EXPECT_EQ(Pins(*board.Screws[1]), 1);  // the other screw still holds the plank
}

TEST_F(SkillTest, BreakingTheLastPinningScrewWins) {
    Level& board = Board(screenstest::StuckBoard());
    Arm(board);
    TapPiece(*board.Screws[0]);
    Strike();
    // The first strike used up the paid skill, so arming again means watching a second video.
    Arm(board);
    TapPiece(*board.Screws[1]);
    Strike();
    runtime.Advance(0.5f);
    EXPECT_EQ(game->currentState, State::Waiting);
}

TEST_F(SkillTest, TheCancelAreaGivesTheSkillUpAndScrewsMoveAgain) {
    Level& board = Board(screenstest::StuckBoard());
    Arm(board);
    // This world point lies off the screws, in the cancel area; it is converted because TapScreen
    // takes screen coordinates.
    TapScreen(camera->WorldToScreenPoint({2.2f, -3}));
    EXPECT_FALSE(board.isUserSkill);
    EXPECT_FALSE(guide().gameObject().activeSelf());
    EXPECT_TRUE(HudShown());
    TapPiece(*board.Screws[0]);
    // isOff is false for a raised screw. The second of waiting that follows would be enough for a
    // strike to show if the skill were still armed.
    EXPECT_FALSE(board.Screws[0]->isOff);  // raised, not broken
    runtime.Advance(1);
    EXPECT_TRUE(board.Screws[0]->gameObject().activeSelf());
}

TEST_F(SkillTest, ACancelledSkillStaysPaidUntilItHasStruck) {
    Level& board = Board(screenstest::StuckBoard());
    Arm(board);
    TapScreen(camera->WorldToScreenPoint({2.2f, -3}));  // a slip off the screws
    ASSERT_FALSE(board.isUserSkill);
    runtime.Advance(0.5f);
    // The cancelled skill has not struck, so this press arms it at once, without the wait for a
    // video that Arm allows for.
    Click("ButtonSkill");
    EXPECT_FALSE(Videos::Showing());
    EXPECT_TRUE(board.isUserSkill) << "armed again without a video";
    TapPiece(*board.Screws[0]);
    Strike();
    ASSERT_FALSE(board.Screws[0]->gameObject().activeSelf());
    runtime.Advance(1);
    Click("ButtonSkill");
    EXPECT_TRUE(Videos::Showing()) << "struck once: the next one is paid again";
}

TEST_F(SkillTest, NoSkillWithoutPlayOrWithoutAWatchedVideo) {
    Level& board = Board(screenstest::StuckBoard());
    // Outside play the button does nothing at all: no video opens, and the refusal sound stays
    // silent too.
    game->SetState(State::Waiting);
    Click("ButtonSkill");
    runtime.Advance(1);
    EXPECT_FALSE(Videos::Showing());
    EXPECT_EQ(Effects("sfx_button_broken"), 0);

    game->SetState(State::Playing);
    Videos::Behave("skip");
    Click("ButtonSkill");
    runtime.Advance(Videos::kWatchSeconds);
    // The count was 0 after the first press, so this one sound belongs to the skipped video.
    EXPECT_EQ(Effects("sfx_button_broken"), 1);
    EXPECT_FALSE(board.isUserSkill);
    EXPECT_FALSE(guide().gameObject().activeSelf());
}

TEST_F(SkillTest, ARaisedScrewIsSeatedBeforeItIsBrokenSoTheNextRaiseWorks) {
    Level& board = Board(screenstest::StuckBoard());
    TapPiece(*board.Screws[0]);
    // The screw is raised by an ordinary tap before the skill is armed, so the strike meets a
    // screw that is already up.
    ASSERT_FALSE(board.Screws[0]->isOff);
    Arm(board);
    TapPiece(*board.Screws[0]);
    Strike();
    // If the board still held the broken screw as the raised one, the next tap would be handled
    // with that screw in mind instead of simply raising screw 1.
    EXPECT_EQ(board.GetScrewUp(), nullptr);
    TapPiece(*board.Screws[1]);
    EXPECT_FALSE(board.Screws[1]->isOff);
}

TEST_F(SkillTest, OnlyTheLastScrewTappedWhileStrikingBreaks) {
    Level& board = Board(screenstest::StuckBoard());
    Arm(board);
    TapPiece(*board.Screws[0]);
    // The second tap comes while the first strike is still on its way. It replaces the target
    // instead of queueing another, hence one broken screw and one logged step.
    runtime.Advance(0.2f);
    TapPiece(*board.Screws[1]);
    Strike();
    EXPECT_TRUE(board.Screws[0]->gameObject().activeSelf());
    EXPECT_FALSE(board.Screws[1]->gameObject().activeSelf());
    EXPECT_EQ(board.logSteps().size(), 1u);
}

TEST_F(SkillTest, UndoAfterABreakBringsTheScrewBack) {
    Level& board = Board(screenstest::StuckBoard());
    Arm(board);
    TapPiece(*board.Screws[0]);
    Strike();
    ASSERT_FALSE(board.Screws[0]->gameObject().activeSelf());
    Click("ButtonUndo");
    // Undo may take some frames, so the test waits for the screw to show before it checks that the
    // node and the hinge are restored too.
    ASSERT_TRUE(Until([&] { return board.Screws[0]->gameObject().activeSelf(); }));
    EXPECT_EQ(board.Nodes[0]->screw.get(), board.Screws[0].get());
    EXPECT_EQ(Pins(*board.Screws[0]), 1);
}

}  // namespace
