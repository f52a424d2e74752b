#include "ui/node_popup.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "game/node.h"
#include "game/screw.h"
#include "tests/support/screens_fixture.h"
#include "tests/support/videos.h"
#include "ui/revive_popup.h"

using testsupport::Videos;

namespace {

/// One plank on two screws; one empty slot under its solid wood and one locked up top: stuck until the
/// locked slot is opened.
pinwood::LevelData LockedSlotBoard() {
    pinwood::LevelData d;
    d.number = 1;
    d.slots = {{{-1.2f, 1}}, {{1.2f, 1}}, {{0, 1}}, {{0, 3.6f}, true}};
    float m = 0.32f, h = 0.25f;
    d.planks = {{{{-1.2f - m, 1 - h}, {1.2f + m, 1 - h}, {1.2f + m, 1 + h}, {-1.2f - m, 1 + h}},
                 {{-1.2f, 1}, {1.2f, 1}}}};
    d.screws = {{0}, {1}};
    d.solution = {{}};
    return d;
}

class NodePopupTest : public screenstest::ScreensTest {
  protected:
    /// The scene, with the video networks started and a video loaded.
    void Start() {
        ScreensTest::Start();
        runtime.Advance(Videos::kReadySeconds);
    }
    /// Runs frames until `done` holds (true) or a whole video has had time to pay (false).
    template <class Done>
    bool Until(Done done) {
        for (int i = 0; i < 60 * Videos::kWatchSeconds; ++i) {
            if (done()) return true;
            runtime.Frames(1);
        }
        return done();
    }

    bool Shown() { return ui->nodePopup->gameObject().activeSelf(); }
    bool ReviveShown() { return ui->revivePopup->gameObject().activeSelf(); }
    void TapPiece(const engine::Component& piece) {
        TapScreen(camera->WorldToScreenPoint(piece.transform().position().xy()));
    }
    void TapScreen(engine::Vec2 at) {
        engine::Input::QueueEvent({engine::PointerEvent::Kind::Down, at});
        engine::Input::QueueEvent({engine::PointerEvent::Kind::Up, at});
        runtime.Frames(1);
    }
    void Click(const std::string& name) {
        engine::GameObject* button = engine::GameObject::Find(name);
        ASSERT_NE(button, nullptr) << name;
        TapScreen(engine::RectTransform::Of(*button).ScreenBounds().center());
        runtime.Advance(0.25f);
    }

    Videos videos;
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
