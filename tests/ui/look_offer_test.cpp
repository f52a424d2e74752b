// The reward-item buttons and the gift offer: what they draw, what a video pays and when the gift opens.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "core/section_settings.h"
#include "engine/app/random.h"
#include "game/level.h"
#include "game/screw.h"
#include "tests/ui/looks_fixture.h"
#include "ui/gif_popup.h"
#include "ui/reward_button.h"
#include "ui/win_popup.h"

using namespace pinwood;

namespace {

// Builds the list of a kind's looks by casting 0 to kCount - 1, so it relies on the enumerators
// being numbered without gaps. Tests store the result as the owned list to leave nothing of that
// kind to offer.
template <class Look>
std::vector<Look> All() {
    std::vector<Look> looks;
    for (int i = 0; i < LookKind<Look>::kCount; ++i)
        looks.push_back(static_cast<Look>(i));
    return looks;
}

}  // namespace

class LookOfferTest : public screenstest::LooksTest {
  protected:
    // The game screen's button. The win popup has a RewardButton of its own with a separate offer,
    // so rolling one leaves the other as it was.
    RewardButton& Button() { return *ui->rewardButton; }
    GifPopup& Gift() { return *ui->gifPopup; }
};

TEST_F(LookOfferTest, TheKindIsDrawnAmongTheKindsLeftThenALookWithinIt) {
    Start();
    struct Case {
        bool screwsLeft, hatsLeft, skinsLeft;
        std::set<int> kinds;
    } cases[] = {
        {false, false, false, {LookOffer::kNothing}},
        {false, true, false, {LookOffer::kHat}},
        {true, false, true, {LookOffer::kScrew, LookOffer::kSkin}},
        {true, true, true, {LookOffer::kScrew, LookOffer::kHat, LookOffer::kSkin}},
    };
    // A fixed seed makes the draws the same on each run, so the statistical checks below cannot
    // pass once and fail the next time.
    engine::Random::Seed(11);
    for (const Case& c : cases) {
        // Owning Normal only leaves every other look of the kind.
        GameController::listScrewActive = c.screwsLeft ? std::vector{ScrewType::Normal} : All<ScrewType>();
        GameController::listHatActive = c.hatsLeft ? std::vector{HatType::Normal} : All<HatType>();
        GameController::listSkinActive = c.skinsLeft ? std::vector{SkinType::Normal} : All<SkinType>();
        std::map<int, int> perKind;
        std::set<int> screwsSeen;
        constexpr int kDraws = 600;
        for (int i = 0; i < kDraws; ++i) {
            Button().GetItem();
            const LookOffer& offer = Button().offer;
            ++perKind[offer.ItemType];
            // When everything is owned there is no look and no picture to check. The draw is still
            // counted, so the empty offer must come up in all 600.
            if (offer.ItemType == LookOffer::kNothing) continue;
            EXPECT_NE(offer.ItemId, 0) << "Normal is owned";
            if (offer.ItemType == LookOffer::kScrew) screwsSeen.insert(offer.ItemId);
            EXPECT_TRUE(Button().image->sprite);
        }
        std::set<int> kinds;
        for (auto [kind, n] : perKind) {
            kinds.insert(kind);
            // Uniform among the kinds left: each near its share (well within five standard deviations).
            float share = static_cast<float>(kDraws) / static_cast<float>(c.kinds.size());
            // With three kinds left each share is 200 and may be off by 5 * sqrt(200), about 71;
            // with two it is 300, give or take 87. With a single kind, all 600 draws have to be
            // that one.
            EXPECT_NEAR(n, share, 5 * std::sqrt(share)) << kind;
        }
        // The loop above visits only kinds that came up, so a kind that was never drawn would go
        // unnoticed there. Comparing the whole set catches it.
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(Button().gameObject().activeSelf(), c.screwsLeft || c.hatsLeft || c.skinsLeft);
        EXPECT_EQ(screwsSeen.size(), c.screwsLeft ? 15u : 0u) << "every unowned screw look is offered";
    }
}

TEST_F(LookOfferTest, TheGameScreenButtonIsReRolledAtEveryLoadAndTheWinPopupsOnceItHasOpened) {
    Start();
    EXPECT_TRUE(Button().gameObject().activeSelf());
    EXPECT_NE(Button().offer.ItemType, LookOffer::kNothing);

    RewardButton& win = *ui->winPopup->rewardButton;
    // Rolled beforehand so that the button is showing when the popup opens. The check after OnOpen
    // then sees the popup hide it, not a button that was hidden all along.
    win.GetItem();
    game->SetState(GameController::State::Waiting);
    ui->HideUi();
    ui->winPopup->OnOpen();
    EXPECT_FALSE(win.gameObject().activeSelf());
    runtime.Advance(0.9f);
    EXPECT_FALSE(win.gameObject().activeSelf());
    runtime.Advance(0.2f);  // the board has settled and both buttons have grown
    EXPECT_TRUE(win.gameObject().activeSelf());
    EXPECT_NE(win.offer.ItemType, LookOffer::kNothing);

    // Nothing left to offer: the next load leaves the game screen's button hidden.
    GameController::listScrewActive = All<ScrewType>();
    GameController::listHatActive = All<HatType>();
    GameController::listSkinActive = All<SkinType>();
    // Loading the level again makes the button roll a new offer, and with every look owned that
    // roll hides it.
    game->ReplayLevel();
    EXPECT_FALSE(Button().gameObject().activeSelf());
}

TEST_F(LookOfferTest, TakingSendsTheEventWhateverTheVideoAndOnlyAPaidVideoGrants) {
    StartWithVideos();
    // With every hat and skin owned, a screw look is the one kind left, so the offer's id can be
    // cast to ScrewType.
    GameController::listHatActive = All<HatType>();
    GameController::listSkinActive = All<SkinType>();
    Button().GetItem();
    ASSERT_EQ(Button().offer.ItemType, LookOffer::kScrew);
    auto offered = static_cast<ScrewType>(Button().offer.ItemId);

    Videos("skip");
    Click("ButtonRewardItem");
    EXPECT_EQ(Effects("sfx_button_collect_item"), 1);
    runtime.Frames(1);  // the bridge sends what waits in its queue
    EXPECT_EQ(Events("Item_Reward_Popup"), 1);
    runtime.Advance(kVideoSeconds);
    EXPECT_EQ(GameController::screwType, ScrewType::Normal);
    // An unpaid video leaves the offer standing, so the second click takes the same look that was
    // noted in `offered`.
    EXPECT_TRUE(Button().gameObject().activeSelf());

    Videos("fill");
    Click("ButtonRewardItem");
    runtime.Frames(1);
    EXPECT_EQ(Events("Item_Reward_Popup"), 2);
    runtime.Advance(kVideoSeconds);
    EXPECT_EQ(GameController::screwType, offered);
    EXPECT_TRUE(GameController::Owns(offered));
    EXPECT_FALSE(Button().gameObject().activeSelf());
    // The board wears it at once.
    for (auto& screw : game->currentLevel->Screws)
        EXPECT_EQ(screw->skeleton, screw->skeletons[static_cast<size_t>(offered)]);
}

struct GiftCase {
    int level, countLose;
    bool opens;
};

class GiftLevels : public LookOfferTest, public testing::WithParamInterface<GiftCase> {};

TEST_P(GiftLevels, OpenOnAFirstAttemptOnly) {
    GiftCase c = GetParam();
    // Stored before Start() because the first load already decides whether the gift opens.
    SectionSettings::SetCurrentLevel(c.level);
    Start();
    // Level 3 opens its gift on the first load, so that one is closed before the level is loaded
    // again with the loss counted. The count of one sound below belongs to this first opening; a
    // second would mean the gift had opened again.
    if (c.countLose > 0) {
        // Lost and restarted: the level loads again with the loss counted.
        Gift().OnClose();
        game->countLose = c.countLose;
        game->ReloadLevel();
    }
    runtime.Frames(2);
    EXPECT_EQ(Gift().gameObject().activeSelf(), c.opens);
    EXPECT_EQ(Effects("sfx_popup_gif"), c.opens || c.countLose > 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, GiftLevels,
                         testing::Values(GiftCase{3, 0, true}, GiftCase{8, 0, true}, GiftCase{13, 0, true},
                                         GiftCase{5, 0, false}, GiftCase{10, 0, false},
                                         GiftCase{3, 1, false}),
                         [](const testing::TestParamInfo<GiftCase>& info) {
                             // Turns each case into a readable test name, such as Level3Lost1 for
                             // level 3 with one loss. The names have to differ, which is why the
                             // loss count is part of them.
                             return "Level" + std::to_string(info.param.level) + "Lost" +
                                    std::to_string(info.param.countLose);
                         });

TEST_F(LookOfferTest, TheDeclineGrowsAfterTwoAndAHalfSecondsAndWorksFromThree) {
    SectionSettings::SetCurrentLevel(3);
    Start();
    runtime.Frames(1);
    ASSERT_TRUE(Gift().gameObject().activeSelf());
    engine::Button& decline = *Gift().btnLoseIt;
    // The checks fall at about 2.4, 2.7 and 3.0 seconds after opening: still hidden, growing but
    // not yet taking taps, then ready.
    runtime.Advance(2.3f);  // about 2.4 s since it opened, with the scene's first frames
    EXPECT_EQ(decline.transform().localScale().x, 0.0f);
    EXPECT_FALSE(decline.interactable);
    EXPECT_TRUE(ui->OnBack());  // back is taken, but does not decline yet
    EXPECT_TRUE(Gift().gameObject().activeSelf());
    runtime.Advance(0.3f);
    EXPECT_GT(decline.transform().localScale().x, 0.0f);
    EXPECT_FALSE(decline.interactable);
    runtime.Advance(0.3f);
    EXPECT_TRUE(decline.interactable);
    Click("ButtonGifLoseIt");
    EXPECT_FALSE(Gift().gameObject().activeSelf());
    EXPECT_EQ(Gift().container->transform().localScale().x, 0.0f);

    // Reopened (as the next gift level would): the decline starts small again.
    Gift().OnOpen();
    EXPECT_EQ(decline.transform().localScale().x, 0.0f);
    EXPECT_FALSE(decline.interactable);
}

TEST_F(LookOfferTest, ATapThatWentDownBeforeTheDeclineTookTapsDoesNothing) {
    SectionSettings::SetCurrentLevel(3);
    Start();
    runtime.Frames(1);
    engine::Button& decline = *Gift().btnLoseIt;
    runtime.Advance(2.7f);  // about 2.8 s since it opened: its press effect would end past 3 s
    ASSERT_FALSE(decline.interactable);
    // The click spends a frame and 0.3 seconds, so it starts at about 2.8 seconds and ends at
    // about 3.1. The button becomes ready in between, yet the press came too early and must not
    // count; the second click then closes the gift.
    Click("ButtonGifLoseIt");
    EXPECT_TRUE(decline.interactable);
    EXPECT_TRUE(Gift().gameObject().activeSelf()) << "pressed before 3 s: the offer stays";
    Click("ButtonGifLoseIt");
    EXPECT_FALSE(Gift().gameObject().activeSelf());
}

TEST_F(LookOfferTest, WithEveryLookOwnedTheGiftClosesRightAfterItsSound) {
    Start();
    GameController::listScrewActive = All<ScrewType>();
    GameController::listHatActive = All<HatType>();
    GameController::listSkinActive = All<SkinType>();
    int before = Effects("sfx_popup_gif");
    Gift().OnOpen();
    EXPECT_EQ(Effects("sfx_popup_gif"), before + 1);
    EXPECT_FALSE(Gift().gameObject().activeSelf());
    // Runs past the three seconds the decline would need, to show that a gift closed at once
    // leaves no growth waiting to start later.
    runtime.Advance(3.5f);
    EXPECT_EQ(Gift().btnLoseIt->transform().localScale().x, 0.0f);
}

TEST_F(LookOfferTest, AGiftTakenByVideoIsWornAndCloses) {
    SectionSettings::SetCurrentLevel(8);
    StartWithVideos();
    GameController::listScrewActive = All<ScrewType>();
    GameController::listSkinActive = All<SkinType>();
    // Start has already loaded a level and may have rolled an offer of another kind. Rolling again
    // with only hats left makes the offer certain to be a hat.
    Gift().GetItem();
    ASSERT_EQ(Gift().offer.ItemType, LookOffer::kHat);
    Click("ButtonGifTake");
    runtime.Advance(kVideoSeconds);
    EXPECT_EQ(static_cast<int>(GameController::hatType), Gift().offer.ItemId);
    EXPECT_FALSE(Gift().gameObject().activeSelf());
}
