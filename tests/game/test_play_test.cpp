// A workshop board in test play: the game's own rules on a board given as data, and nothing of the player's
// own game touched: no progress, no passed level, no analytics, the current level kept; hint, undo and skip
// given without a video; a win handing back the moves that made it.

#include <gtest/gtest.h>

#include <memory>

#include "board_fixture.h"
#include "core/section_settings.h"
#include "engine/log/debug_log.h"
#include "game/game_controller.h"
#include "game/game_events.h"
#include "game/level.h"
#include "game/node.h"
#include "game/screw.h"
#include "tests/support/videos.h"

using namespace pinwood;

namespace {

class TestPlayTest : public testsupport::BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        // No video ever comes: whatever test play grants, it grants free.
        videos = std::make_unique<testsupport::Videos>("nofill");
        SectionSettings::SetBiggestPlayLevel(7);
        SectionSettings::SetCurrentLevel(5);
        controller->currentLevelID = 5;
        over = GameEvents::Instance().testPlayOver.Connect(
            [this](const TestPlayEnd& end) { ends.push_back(end); });
        board = testsupport::OnePlank();
        board.number = 12;  // the workshop board's own number
        ASSERT_TRUE(controller->PlayTestBoard(board));
        Frames(1);
    }
    Level& level() { return *controller->currentLevel; }
    void Move(int screw, int slot) {
        Tap(*level().Screws[static_cast<size_t>(screw)]);
        Tap(*level().Nodes[static_cast<size_t>(slot)]);
        Advance(0.6f);
    }

    std::unique_ptr<testsupport::Videos> videos;
    engine::MemoryLog log;
    LevelData board;
    std::vector<TestPlayEnd> ends;
    engine::ListenerConnection over;
};

TEST_F(TestPlayTest, AWinHandsBackItsMovesAndWritesNothingOfTheGame) {
    std::vector<int32_t> passedBefore = GameController::listLevelPass;
    EXPECT_EQ(controller->currentLevelObject->name, "Level_12");
    Move(0, 2);
    Move(1, 3);
    Advance(3);  // the win sequence
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].won);
    ASSERT_TRUE(ends[0].moves);
    std::vector<TapData> expected = {{TapData::Target::Screw, 0},
                                     {TapData::Target::Slot, 2},
                                     {TapData::Target::Screw, 1},
                                     {TapData::Target::Slot, 3}};
    ASSERT_EQ(ends[0].moves->size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ((*ends[0].moves)[i].target, expected[i].target);
        EXPECT_EQ((*ends[0].moves)[i].index, expected[i].index);
    }
    EXPECT_EQ(SectionSettings::CurrentLevel(), 5);
    EXPECT_EQ(SectionSettings::BiggestPlayLevel(), 7);
    EXPECT_EQ(controller->currentLevelID, 5);
    EXPECT_EQ(GameController::listLevelPass, passedBefore);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "LevelLoaded"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "gift level"));

    // Left, the game reads its own levels again.
    controller->EndTestPlay();
    EXPECT_FALSE(controller->testPlay());
}

TEST_F(TestPlayTest, UndoIsFreeAndTheMovesTakenBackAreNotHandedBack) {
    Move(0, 2);
    level().RollBack();
    Frames(2);
    EXPECT_EQ(level().Screws[0]->node->nodeIndex, 0);
    EXPECT_FALSE(testsupport::Videos::Showing());
    Move(1, 3);
    Move(0, 2);
    Advance(3);
    ASSERT_EQ(ends.size(), 1u);
    ASSERT_TRUE(ends[0].moves);
    std::vector<int> indices;
    for (const TapData& tap : *ends[0].moves)
        indices.push_back(tap.index);
    EXPECT_EQ(indices, (std::vector<int>{1, 3, 0, 2}));
}

TEST_F(TestPlayTest, ALossPlaysTheSameBoardAgainAndASkipEndsTestPlay) {
    engine::GameObject* before = controller->currentLevelObject.get();
    controller->DOLose();
    Frames(1);
    EXPECT_NE(controller->currentLevelObject.get(), before);
    EXPECT_EQ(controller->currentLevelObject->name, "Level_12");
    EXPECT_EQ(controller->countLose, 0);
    EXPECT_EQ(SectionSettings::CurrentLevel(), 5);

    controller->OnSkipLevelButtonClick();
    Frames(1);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].won);
    EXPECT_EQ(controller->currentLevelID, 5);
}

TEST_F(TestPlayTest, ABoardTheLoaderCannotBuildIsRefused) {
    controller->EndTestPlay();
    LevelData broken = board;
    broken.screws = {{7}};
    EXPECT_FALSE(controller->PlayTestBoard(broken));
    EXPECT_FALSE(controller->testPlay());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "test play refused: screws[0].slot"));
}

}  // namespace
