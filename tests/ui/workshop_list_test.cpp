// The workshop's list on the real screen: more boards than fit scroll, and every sound board's row shows its
// picture drawn from its file, a damaged one none.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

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

}  // namespace
