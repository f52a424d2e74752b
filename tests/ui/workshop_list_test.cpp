// The workshop's list on the real screen: more boards than fit scroll (by the arrows too), and every sound
// board's row shows its picture drawn from its file, a damaged one none.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/focus.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/workshop_boards.h"
#include "tests/support/screens_fixture.h"
#include "tests/support/temp_dir.h"
#include "ui/ui_controller.h"
#include "ui/workshop_screen.h"

using pinwood::WorkshopBoards;
using pinwood::WorkshopScreen;

namespace {

class WorkshopListTest : public screenstest::ScreensTest {
  protected:
    void TearDown() override {
        WorkshopScreen::SetFolder({});
        ScreensTest::TearDown();
    }
    /// The picture and verdict of the list's `row`, which must be in view.
    std::pair<const engine::Image*, std::string> Row(int row) {
        engine::GameObject* view = ui->workshop->list->ViewForRow(row);
        EXPECT_TRUE(view) << "row " << row << " is not in view";
        if (!view) return {nullptr, ""};
        EXPECT_EQ(view->name, "WorkshopRow" + std::to_string(row + 1));
        auto* picture = view->transform().Find("WorkshopRowPicture");
        auto* verdict = view->GetComponentsInChildren<engine::Text>()[1];
        return {picture && picture->gameObject().activeSelf()
                    ? picture->gameObject().GetComponent<engine::Image>()
                    : nullptr,
                verdict->text};
    }

    void WriteBoards(int count) {
        for (int n = 1; n <= count; ++n)
            std::ofstream(folder.File("Level_" + std::to_string(n) + ".json"))
                << WorkshopBoards::StarterText("B" + std::to_string(n));
    }

    testsupport::TempDir folder;
};

TEST_F(WorkshopListTest, ALongListScrollsAndEachSoundBoardShowsItsPicture) {
    for (int n = 1; n <= 11; ++n)
        std::ofstream(folder.File("Level_" + std::to_string(n) + ".json"))
            << (n == 11 ? std::string("{\"scale\": 1e30}")
                        : WorkshopBoards::StarterText(std::string("B").append(std::to_string(n))));
    WorkshopScreen::SetFolder(folder.path());
    Start();  // a chosen folder opens the game on the workshop
    runtime.Frames(2);
    engine::ScrollList& list = *ui->workshop->list;
    ASSERT_EQ(list.rowCount(), 11);
    EXPECT_LT(list.RowsInView().back(), 10) << "eleven boards do not fit at once";
    auto [picture, verdict] = Row(0);
    ASSERT_TRUE(picture) << verdict;
    ASSERT_TRUE(picture->sprite);
    EXPECT_EQ(picture->sprite->width(), 128);

    list.SetScrollPosition(list.maxScroll());
    runtime.Frames(2);
    auto [none, damaged] = Row(10);
    EXPECT_FALSE(none) << "a damaged board has no picture";
    EXPECT_EQ(damaged.rfind("damaged: ", 0), 0u) << damaged;
    EXPECT_TRUE(Row(9).first) << "a recycled row shows its own board's picture again";
}

// A row out of view is no focus target: the list follows the ring so Down walks on to the last board and
// Up back to the first.
TEST_F(WorkshopListTest, TheArrowsWalkTheWholeList) {
    WriteBoards(11);
    WorkshopScreen::SetFolder(folder.path());
    Start();
    runtime.Frames(2);
    auto ringed = [&](engine::KeyCode key) {
        engine::Input::QueueKey(key);
        runtime.Frames(2);
        auto target = engine::Focus::current();
        return target ? static_cast<const engine::GameObject*>(target->id)->name : std::string();
    };
    std::vector<std::string> walked;
    for (int i = 0; i < 13 && (walked.empty() || walked.back() != "WorkshopRow11"); ++i)
        walked.push_back(ringed(engine::KeyCode::Down));
    // The first key only shows the ring; from the top, Down comes to the first row.
    auto first = std::find(walked.begin(), walked.end(), "WorkshopRow1");
    std::vector<std::string> rows(first, walked.end());
    std::vector<std::string> expected;
    for (int n = 1; n <= 11; ++n)
        expected.push_back("WorkshopRow" + std::to_string(n));
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(ui->workshop->list->scrollPosition(), ui->workshop->list->maxScroll());
    for (int n = 10; n >= 1; --n)
        EXPECT_EQ(ringed(engine::KeyCode::Up), "WorkshopRow" + std::to_string(n));
    EXPECT_EQ(ui->workshop->list->scrollPosition(), 0.0f);
    engine::Focus::Hide();
}

}  // namespace
