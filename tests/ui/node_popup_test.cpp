#include "ui/node_popup.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/offer_fixture.h"
#include "ui/revive_popup.h"

using testsupport::Videos;

namespace {

/// Stuck until its locked extra slot (3) is opened.
pinwood::LevelData LockedSlotBoard() {
    return screenstest::StuckBoard(true);
}

class NodePopupTest : public screenstest::OfferTest {
  protected:
    bool Shown() { return ui->nodePopup->gameObject().activeSelf(); }
    bool ReviveShown() { return ui->revivePopup->gameObject().activeSelf(); }
};

}  // namespace

TEST_F(NodePopupTest, ALockedSlotRefusesWhileTheGameWaits) {
    Start();
    pinwood::Level& level = Board(LockedSlotBoard());
    game->SetState(State::Waiting);  // a win is being played out
    TapPiece(*level.Nodes[3]);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(game->isAddingNode);
    EXPECT_EQ(Effects("sfx_popup_node"), 0);
}

TEST_F(NodePopupTest, TheVideoOpensTheSlotForTheNextMove) {
    Start();
    pinwood::Level& level = Board(LockedSlotBoard());
    pinwood::Node& locked = *level.Nodes[3];
    ASSERT_TRUE(locked.ads->activeSelf());
    TapPiece(locked);
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(game->isAddingNode);
    EXPECT_EQ(Effects("sfx_popup_node"), 1);
    runtime.Advance(0.3f);
    ui->nodePopup->OnClose();  // still growing: ignored
    EXPECT_TRUE(Shown());
    Click("ButtonWatch");  // works before the popup may be closed
    ASSERT_TRUE(Until([&] { return !Shown(); }));
    EXPECT_FALSE(game->isAddingNode);
    EXPECT_FALSE(locked.isLockAds);
    EXPECT_FALSE(locked.ads->activeSelf());
    EXPECT_EQ(Effects("sfx_buy_item_reward"), 1);
    EXPECT_TRUE(level.logSteps().empty());  // opening a slot is no move
    TapPiece(*level.Screws[0]);
    TapPiece(locked);
    runtime.Advance(0.2f);
    EXPECT_EQ(locked.screw.get(), level.Screws[0].get());
}

// Declining on a stuck board: no revive while the popup is up, then the new judgement offers it.
TEST_F(NodePopupTest, DecliningOnAStuckBoardLeadsToTheRevive) {
    Start();
    pinwood::Level& level = Board(LockedSlotBoard());
    TapPiece(*level.Screws[0]);
    runtime.Advance(2.1f);
    ASSERT_TRUE(ui->warning->activeSelf());
    TapPiece(*level.Nodes[3]);
    EXPECT_FALSE(ui->warning->activeSelf());
    ASSERT_TRUE(Shown());
    runtime.Advance(4);
    EXPECT_FALSE(ReviveShown());
    Click("ButtonNodeClose");
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(game->isAddingNode);
    EXPECT_TRUE(level.Nodes[3]->isLockAds);
    runtime.Advance(3.3f);  // a new watch ran out: the warning, then the revive
    EXPECT_FALSE(ReviveShown());
    runtime.Advance(0.2f);
    EXPECT_TRUE(ReviveShown());
}

TEST_F(NodePopupTest, APopupTakenDownWithItsLevelLeavesTheNextBoardAbleToLose) {
    Start();
    pinwood::Level& level = Board(LockedSlotBoard());
    TapPiece(*level.Nodes[3]);
    ASSERT_TRUE(game->isAddingNode);
    ui->nodePopup->OnBuyNode();
    game->LoadLevel(1, false);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(game->isAddingNode);
    // The reward for the slot of the board that is gone opens nothing on the new one.
    runtime.Advance(Videos::kWatchSeconds);
    EXPECT_EQ(Effects("sfx_buy_item_reward"), 0);
    EXPECT_FALSE(Shown());
}
