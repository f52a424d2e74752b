// Every reward is marked: a card with the look's picture or the benefit's icon and its name, a sound and a
// burst, for long enough to be seen, over no button of the screen it shows on.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/notice.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/game_controller.h"
#include "game/level.h"
#include "tests/support/offer_fixture.h"
#include "ui/ui_controller.h"

using namespace pinwood;

namespace {

// Each test gives a reward straight through the game or the level, then reads the notice that
// comes up. The helpers look the notice up afresh on every call, because it goes away by itself,
// and each copes with none showing.
class RewardMoment : public screenstest::OfferTest {
  protected:
    /// The card's picture, or null.
    const engine::Texture* Picture() {
        // Each step down the hierarchy passes a null on, so a missing notice, card, picture or
        // image all end as null.
        Notice* notice = Notice::Showing();
        engine::Transform* picture = notice ? notice->transform().Find("NoticeCard") : nullptr;
        picture = picture ? picture->Find("NoticePicture") : nullptr;
        auto* image = picture ? picture->gameObject().GetComponent<engine::Image>() : nullptr;
        return image ? image->sprite.get() : nullptr;
    }
    int Stars() {
        Notice* notice = Notice::Showing();
        int n = 0;
        if (notice)
            for (auto* image : notice->gameObject().GetComponentsInChildren<engine::Image>())
                n += image->gameObject().name == "NoticeStar";
        return n;
    }
    /// Every button that takes taps now and that the card lies over.
    std::vector<std::string> ButtonsUnder() {
        std::vector<std::string> under;
        Notice* notice = Notice::Showing();
        // With no notice up the answer is empty too, the same as for a card that covers nothing.
        if (!notice) return under;
        engine::Rect card =
            engine::RectTransform::Of(notice->transform().Find("NoticeCard")->gameObject()).ScreenBounds();
        for (engine::Button* button : engine::Scene::Current().FindObjectsOfType<engine::Button>()) {
            // Both rectangles are in screen coordinates. The comparisons are strict, so a button
            // that starts at x 300 does not overlap a card that ends at 300.
            engine::Rect b = engine::RectTransform::Of(button->gameObject()).ScreenBounds();
            bool overlap =
                b.x < card.max().x && card.x < b.max().x && b.y < card.max().y && card.y < b.max().y;
            if (overlap && button->interactable) under.push_back(button->gameObject().name);
        }
        return under;
    }
};

struct Case {
    const char* name;
    std::function<void(GameController&, Level&)> give;
    const char* shown;
};

}  // namespace

TEST_F(RewardMoment, EveryRewardIsMarkedWithItsPictureNameSoundAndBurst) {
    const Case cases[] = {
        {"look", [](GameController& g, Level&) { g.ChangeHatType(HatType::Hat_3); }, "NEW HAT"},
        {"level", [](GameController& g, Level&) { g.AddLevelActive(12); }, "LEVEL 12 UNLOCKED"},
        {"revive", [](GameController&, Level& l) { l.OnRevivePopup(); }, "ONE SCREW OUT"},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level& level = Board(screenstest::StuckBoard());
        // Effects counts add up over the cases, so each case is measured against the count just
        // before its own reward.
        int sounds = Effects("sfx_buy_item_reward");
        c.give(*game, level);
        runtime.Frames(1);
        ASSERT_NE(Notice::Showing(), nullptr);
        EXPECT_EQ(Notice::Showing()->text(), c.shown);
        EXPECT_NE(Picture(), nullptr);
        EXPECT_GT(Stars(), 0);
        EXPECT_EQ(Effects("sfx_buy_item_reward"), sounds + 1);
        EXPECT_EQ(ButtonsUnder(), std::vector<std::string>{});
        // Together the two waits bound the card's life: still up a second after that first frame,
        // gone a second later. The next case therefore starts with no old card showing.
        runtime.Advance(1.0f);
        EXPECT_NE(Notice::Showing(), nullptr) << "seen for at least a second";
        runtime.Advance(1.0f);
        EXPECT_EQ(Notice::Showing(), nullptr);
    }
    // A look already owned, chosen again, is no reward.
    game->ChangeHatType(HatType::Hat_3);
    // Hat_3 is owned and worn since the first case of the loop, so this check depends on that case
    // having run.
    runtime.Frames(1);
    EXPECT_EQ(Notice::Showing(), nullptr);
}

TEST_F(RewardMoment, TheCardCoversNoButtonOfTheShopOrTheLevelList) {
    Start();
    for (const char* open : {"ButtonShop", "ButtonLevelList"}) {
        SCOPED_TRACE(open);
        Click(open);
        runtime.Advance(1.0f);
        game->AddLevelActive(20);
        runtime.Frames(1);
        EXPECT_EQ(ButtonsUnder(), std::vector<std::string>{});
        // Outlasts the card, so that it is gone before the screen is left and the other one
        // opened.
        runtime.Advance(2.0f);
        ui->OnBack();
        runtime.Advance(1.0f);
        // The list is static and outlives the pass, so it is emptied to keep level 20 from being
        // unlocked already when the second screen is tried.
        GameController::listLevelActive.clear();
    }
}
