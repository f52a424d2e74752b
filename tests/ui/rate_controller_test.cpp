/*
 * Plays wins against the rating prompt without the game's scene: the controller, the popup and its
 * stars are built by hand, and preferences live in memory. A win's level goes to
 * CheckRateStatus(), which stores it if it earns an offer and opens the popup half a second later.
 * The stars then decide whether the rate button shows or the popup closes, and the rate button
 * stores the rating. Each check depends on how far the runtime was advanced before it.
 */
#include "ui/rate_controller.h"

#include <gtest/gtest.h>

#include "engine/app/runtime.h"
#include "engine/render/texture.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "ui/rate_popup.h"

using pinwood::RateController;
using pinwood::RatePopup;

class RateControllerTest : public testing::Test {
  protected:
    void SetUp() override {
        engine::Prefs::OpenInMemory();
        auto& host = engine::GameObject::Create("RateController");
        controller = &host.AddComponent<RateController>();
        // Built inactive, as the layout does, so the popup wires its stars when first shown.
        auto& popupObject = engine::GameObject::Create("RatePopup");
        popupObject.SetActive(false);
        popup = &popupObject.AddComponent<RatePopup>();
        auto& container = engine::GameObject::Create("Panel", &popupObject.transform());
        container.transform().SetLocalScale({0, 0, 0});
        popup->container = container;
        for (int i = 0; i < RatePopup::kStars; ++i) {
            auto& star = engine::GameObject::Create("Star", &container.transform());
            star.AddComponent<engine::Image>();
            popup->buttons.emplace_back(star.AddComponent<engine::Button>());
        }
        auto& rate = engine::GameObject::Create("Rate", &container.transform());
        rate.AddComponent<engine::Image>();
        popup->btnRate = rate.AddComponent<engine::Button>();
        popup->spActive = engine::Texture::FromPixels(1, 1, {255, 220, 0, 255});
        popup->spInActive = engine::Texture::FromPixels(1, 1, {90, 90, 90, 255});
        controller->ratePopup = *popup;
    }

    bool PopupOpen() { return popup->gameObject().activeSelf(); }
    /// One win at `level`: the check, then long enough for the popup to open and finish growing.
    bool WinOffers(int level) {
        // A popup that was already open doesn't count as an offer; only a change from closed to
        // open does.
        bool was = PopupOpen();
        controller->CheckRateStatus(level);
        runtime.Advance(1.2f);
        bool offered = !was && PopupOpen();
        // Closed again so that the next win in the same test starts from a closed popup.
        if (PopupOpen()) popup->OnClose();
        return offered;
    }
    // Runs the handlers directly, so these clicks need no layout or pointer events.
    void Click(engine::Button& button) { button.onClick.Invoke(); }

    engine::Runtime runtime;
    RateController* controller = nullptr;
    RatePopup* popup = nullptr;
};

// The wins share one controller and one stored level, so their order matters: 6 offers the first
// time, but neither straight afterwards nor once 16 has offered.
TEST_F(RateControllerTest, OffersAtSixSixteenAndFiftyOneOnceEach) {
    struct Win {
        int level;
        bool offers;
    } wins[] = {
        {5, false},  {6, true},  {6, false}, {7, false},  {16, true},
        {16, false}, {6, false}, {51, true}, {80, false},
    };
    for (const Win& w : wins) {
        EXPECT_EQ(WinOffers(w.level), w.offers) << "level " << w.level;
    }
    EXPECT_EQ(RateController::RateLevel(), 51);
}

TEST_F(RateControllerTest, NoOfferOnceRated) {
    ASSERT_TRUE(WinOffers(6));
    // The offer at level 6 is spent and WinOffers() has closed the popup, so it is opened
    // directly.
    popup->OnOpen();
    runtime.Advance(0.6f);
    Click(*popup->buttons[4]);
    ASSERT_TRUE(popup->btnRate->gameObject().activeSelf());
    popup->OnRateButtonClick();
    EXPECT_TRUE(RateController::HasRate());
    EXPECT_EQ(engine::Prefs::GetInt("HasRateKey"), 1);
    EXPECT_FALSE(PopupOpen());
    // Levels 16 and 51 would each offer otherwise, so the stored rating is what holds them back.
    EXPECT_FALSE(WinOffers(16));
    EXPECT_FALSE(WinOffers(51));
}

TEST_F(RateControllerTest, PopupOpensHalfASecondAfterTheCheck) {
    controller->CheckRateStatus(6);
    // The level is stored at the check itself, before the popup is up.
    EXPECT_EQ(RateController::RateLevel(), 6);
    runtime.Advance(0.45f);
    EXPECT_FALSE(PopupOpen());
    runtime.Advance(0.1f);
    EXPECT_TRUE(PopupOpen());
}

TEST_F(RateControllerTest, StarsLightAndCloseOnlyAfterTheOpening) {
    popup->OnOpen();
    EXPECT_EQ(popup->rate, 1);
    EXPECT_FALSE(popup->btnRate->gameObject().activeSelf());
    runtime.Frames(5);
    Click(*popup->buttons[1]);  // two stars while still opening: ignored
    EXPECT_TRUE(PopupOpen());
    runtime.Advance(0.6f);
    EXPECT_TRUE(popup->allowClickClose);

    Click(*popup->buttons[3]);
    Click(*popup->buttons[4]);
    EXPECT_EQ(popup->rate, 5);
    EXPECT_TRUE(popup->btnRate->gameObject().activeSelf());
    for (int i = 0; i < RatePopup::kStars; ++i) {
        auto* image = popup->buttons[i]->gameObject().GetComponent<engine::Image>();
        EXPECT_EQ(image->sprite, popup->spActive) << i;
    }
    Click(*popup->buttons[3]);
    EXPECT_EQ(popup->buttons[4]->gameObject().GetComponent<engine::Image>()->sprite, popup->spInActive);
    // Three stars close the popup without storing a rating, and closing sets the panel's scale
    // back to zero.
    Click(*popup->buttons[2]);
    EXPECT_FALSE(PopupOpen());
    EXPECT_FALSE(RateController::HasRate());
    EXPECT_EQ(popup->container->transform().localScale().x, 0.0f);
}
