// Where the promotion shows as the player moves between screens: the main menu, the win popup and the rate
// popup place it in their own slot; leaving them hides it.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/application.h"
#include "engine/resources/resources.h"
#include "services/bridge.h"
#include "services/cross_ads_manager.h"
#include "tests/support/screens_fixture.h"
#include "tests/support/temp_dir.h"
#include "ui/rate_popup.h"
#include "ui/win_popup.h"

namespace {

// Runs the screens with one promotion already in the cache, so that it can show without a
// download.
class CrossAdsScreensTest : public screenstest::ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // The folder, the cached file and the saved entry must be in place before the game starts.
        // The 8 in the file name is the id in the entry, which is how the two belong together.
        engine::Application::SetPersistentDataPath(data.path());
        std::filesystem::copy_file(engine::Resources::root() / "CrossAds/promo_2.mp4",
                                   data.File("cache8.mp4"));
        pinwood::CrossAdsManager::SetCrossAdsTotal(1);
        cross = pinwood::CrossAdsManager::Instance();
        cross->SaveCrossAdsInfo({8, "http://127.0.0.1:1/8.mp4", "https://store.example/8", "Eight"}, 0);
        Start();
    }
    void TearDown() override {
        // `data` deletes its folder only after this, when the fixture is destroyed, so the static
        // path must stop pointing there first.
        engine::Application::SetPersistentDataPath("");
        ScreensTest::TearDown();
    }
    /// Whether the promotion is on screen inside `screen`.
    bool ShownIn(engine::GameObject& screen) {
        // Climbs from the promotion to the root. Finding `screen` on the way is not enough: the
        // frame must also be active with all its parents, so a promotion parked in a hidden screen
        // does not count.
        for (engine::Transform* t = &cross->crossAdsPrefab->transform(); t; t = t->parent()) {
            if (t == &screen.transform()) return cross->viewFrame->activeInHierarchy();
        }
        return false;
    }

    testsupport::TempDir data;
    pinwood::CrossAdsManager* cross = nullptr;
};

TEST_F(CrossAdsScreensTest, MenuAndPopupsShowThePromotionAndLeavingHidesIt) {
    ui->OpenMainMenu();
    runtime.Advance(1);
    ASSERT_TRUE(ShownIn(*ui->mainMenu));
    EXPECT_EQ(cross->textGameName->text, "Eight");
    ui->OnButtonGameplayClicked();
    runtime.Frames(1);
    EXPECT_FALSE(cross->crossAdsPrefab->gameObject().activeSelf());

    ui->winPopup->OnOpen();
    runtime.Advance(1);
    EXPECT_TRUE(ShownIn(ui->winPopup->gameObject()));
    // The win popup has not been closed, so the single promotion has to move from its slot to this
    // one. Closing the rate popup then hides it and does not hand it back.
    ui->ratePopup->OnOpen();
    runtime.Advance(1);
    EXPECT_TRUE(ShownIn(ui->ratePopup->gameObject()));
    ui->ratePopup->OnClose();
    EXPECT_FALSE(cross->crossAdsPrefab->gameObject().activeSelf());
    ui->winPopup->OnOpen();
    runtime.Advance(1);
    ui->winPopup->OnClose();
    EXPECT_FALSE(cross->crossAdsPrefab->gameObject().activeSelf());
}

}  // namespace
