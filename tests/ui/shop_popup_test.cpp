#include "ui/shop_popup.h"

#include <gtest/gtest.h>

#include "core/local_store.h"
#include "game/level.h"
#include "game/screw.h"
#include "tests/ui/looks_fixture.h"

using namespace pinwood;

class ShopPopupTest : public screenstest::LooksTest {
  protected:
    ShopPopup& Shop() { return *ui->shopPopup; }
    /// Opens the shop from the HUD while playing and waits out the fade, which covers and uncovers.
    void Open() {
        ui->OnOpenShop();
        runtime.Advance(2 * UIController::kFadeSeconds + 0.05f);
    }
    enum class Shown { InUse, Owned, Locked };
    template <class Cell>
    static Shown State(const Cell& cell) {
        bool tick = cell.tick->activeSelf(), ads = cell.ads->activeSelf();
        if (cell.background->sprite == cell.spCurrent && tick && !ads && !cell.button->interactable)
            return Shown::InUse;
        if (cell.background->sprite == cell.spUnlock && !tick && !ads && cell.button->interactable)
            return Shown::Owned;
        EXPECT_TRUE(cell.background->sprite == cell.spLock && !tick && ads && cell.button->interactable);
        return Shown::Locked;
    }
};

TEST_F(ShopPopupTest, AFreshInstallShowsNormalInUseAndEveryOtherLookLocked) {
    Start();
    Open();
    ASSERT_EQ(Shop().listItemScrew.size(), 16u);
    ASSERT_EQ(Shop().listItemHat.size(), 27u);
    ASSERT_EQ(Shop().listItemSkin.size(), 19u);
    auto check = [](const auto& cells) {
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(static_cast<size_t>(cells[i]->type), i);
            EXPECT_EQ(State(*cells[i]), i == 0 ? Shown::InUse : Shown::Locked) << i;
        }
    };
    check(Shop().listItemScrew);
    check(Shop().listItemHat);
    check(Shop().listItemSkin);
}

TEST_F(ShopPopupTest, BackDuringTheOpeningFadeDoesNothingAndClosesOnceOpen) {
    Start();
    ui->OnOpenShop();
    runtime.Advance(0.2f);
    // The cells are ready before the shop shows.
    EXPECT_EQ(State(*Shop().listItemHat[0]), Shown::InUse);
    EXPECT_FALSE(Shop().gameObject().activeSelf());
    Shop().OnExit();
    EXPECT_FALSE(ui->OnBack());  // the fade still runs
    runtime.Advance(0.3f);
    ASSERT_TRUE(Shop().gameObject().activeSelf());
    EXPECT_TRUE(Shop().allowClickClose);
    runtime.Advance(UIController::kFadeSeconds);  // uncovered
    Click("ButtonShopBack");
    EXPECT_FALSE(Shop().gameObject().activeSelf());
    EXPECT_FALSE(Shop().allowClickClose);

    Open();
    EXPECT_TRUE(ui->OnBack());
    EXPECT_FALSE(Shop().gameObject().activeSelf());
}

TEST_F(ShopPopupTest, ALockedHatBoughtByVideoIsOwnedAndWornAtOnce) {
    StartWithVideos();
    Open();
    Click("ShopTabHat");
    ASSERT_TRUE(Shop().hat->activeSelf());
    int select = Effects("sfx_SELLECT_ITEM_SHOP");

    // Abandoned: nothing changes.
    Videos("skip");
    Click("ShopCell_Hat_3");
    EXPECT_EQ(Effects("sfx_SELLECT_ITEM_SHOP"), select + 1);
    runtime.Advance(kVideoSeconds);
    EXPECT_EQ(GameController::hatType, HatType::Normal);
    EXPECT_EQ(State(*Shop().listItemHat[3]), Shown::Locked);

    // Watched to the end.
    Videos("fill");
    Click("ShopCell_Hat_3");
    EXPECT_EQ(GameController::hatType, HatType::Normal) << "granted only once the video has paid";
    runtime.Advance(kVideoSeconds);
    EXPECT_EQ(GameController::hatType, HatType::Hat_3);
    EXPECT_EQ(LocalStore::GetHatTypeActive(), (std::vector<HatType>{HatType::Normal, HatType::Hat_3}));
    EXPECT_EQ(LocalStore::GetHatType(), HatType::Hat_3);
    EXPECT_EQ(State(*Shop().listItemHat[3]), Shown::InUse);
    EXPECT_EQ(State(*Shop().listItemHat[0]), Shown::Owned);

    // An owned look not in use switches at once, with no video.
    int videos = Requests();
    Click("ShopCell_Hat_0");
    EXPECT_EQ(Requests(), videos);
    EXPECT_EQ(GameController::hatType, HatType::Normal);
    EXPECT_EQ(State(*Shop().listItemHat[3]), Shown::Owned);

    // The look in use cannot be tapped: it swells, but chooses nothing and asks no video.
    select = Effects("sfx_SELLECT_ITEM_SHOP");
    videos = Requests();
    Click("ShopCell_Hat_0");
    EXPECT_EQ(Effects("sfx_SELLECT_ITEM_SHOP"), select);
    EXPECT_EQ(Requests(), videos);
}

TEST_F(ShopPopupTest, EachTabShowsItsPanelWithTheButtonSound) {
    Start();
    Open();
    EXPECT_TRUE(Shop().screw->activeSelf());
    int before = Effects("sfx_button");
    struct Case {
        const char* tab;
        engine::GameObject* shown;
    } cases[] = {{"ShopTabHat", Shop().hat.get()},
                 {"ShopTabSkin", Shop().skin.get()},
                 {"ShopTabScrew", Shop().screw.get()}};
    for (const Case& c : cases) {
        Click(c.tab);
        for (engine::GameObject* panel : {Shop().screw.get(), Shop().hat.get(), Shop().skin.get()})
            EXPECT_EQ(panel->activeSelf(), panel == c.shown) << c.tab << " " << panel->name;
        EXPECT_EQ(Effects("sfx_button"), ++before) << c.tab;
    }
    // Tapping the tab already on turns nothing on: no sound.
    Click("ShopTabScrew");
    EXPECT_EQ(Effects("sfx_button"), before);
}

// During play the board wears a new screw look at once; a finished board keeps its screws until the next
// level, while a hat shows at once there too.
TEST_F(ShopPopupTest, AScrewLookShowsAtOnceOnlyWhilePlaying) {
    StartWithVideos();
    Open();
    Click("ShopCell_Screw_2");
    runtime.Advance(kVideoSeconds);
    Level& level = *game->currentLevel;
    for (auto& screw : level.Screws)
        EXPECT_EQ(screw->skeleton, screw->skeletons[2]);

    game->SetState(GameController::State::Waiting);  // as after a win
    game->ChangeScrewType(ScrewType::Screw_5);
    for (auto& screw : level.Screws)
        EXPECT_EQ(screw->skeleton, screw->skeletons[2]);
    game->ReplayLevel();
    runtime.Frames(2);
    for (auto& screw : game->currentLevel->Screws)
        EXPECT_EQ(screw->skeleton->skeletonDataPath, "Skeletons/screw_5");
}
