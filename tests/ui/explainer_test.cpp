// The first meeting with a locked extra slot, the look offer's tile and the level list's "?" is explained
// once, with the pointing hand, out of the way of a walkthrough, and goes at a tap or Escape.

#include "ui/explainer.h"

#include <gtest/gtest.h>

#include "engine/store/prefs.h"
#include "engine/ui/text.h"
#include "tests/support/offer_fixture.h"
#include "ui/reward_button.h"
#include "ui/ui_controller.h"

using pinwood::Explainer;

namespace {

class ExplainerTest : public screenstest::OfferTest {
  protected:
    void SetUp() override {
        OfferTest::SetUp();
        for (const auto& topic : {Explainer::kLookOffer, Explainer::kLockedSlot, Explainer::kNextLevel})
            engine::Prefs::DeleteKey(topic.key);
    }
    Explainer& explainer() { return *ui->explainer; }
    std::string Line() {
        auto* text = explainer().gameObject().GetComponentInChildren<engine::Text>();
        return explainer().showing() && text ? text->text : "";
    }
};

}  // namespace

TEST_F(ExplainerTest, ALockedSlotIsExplainedOnceAndATapTakesTheLineAway) {
    engine::Prefs::SetInt(Explainer::kLookOffer.key, 1);  // met before
    Start();
    game->isHint = true;  // a walkthrough has the player's attention: the line waits
    pinwood::Level& level = Board(screenstest::StuckBoard(true));
    runtime.Frames(3);
    EXPECT_FALSE(explainer().showing());
    game->isHint = false;
    runtime.Frames(2);
    EXPECT_EQ(Line(), Explainer::kLockedSlot.text);
    EXPECT_EQ(engine::Prefs::GetInt(Explainer::kLockedSlot.key, 0), 1);
    TapPiece(*level.Screws[0]);
    runtime.Frames(1);
    EXPECT_FALSE(explainer().showing());
    EXPECT_FALSE(level.Screws[0]->isOff) << "the tap went on to the screw";
    Board(screenstest::StuckBoard(true));
    runtime.Frames(3);
    EXPECT_NE(Line(), Explainer::kLockedSlot.text) << "explained once";
}

TEST_F(ExplainerTest, TheLookOfferIsExplainedAndEscapeTakesTheLineAway) {
    Start();
    Board(screenstest::StuckBoard());
    ui->rewardButton->gameObject().SetActive(true);
    runtime.Frames(2);
    EXPECT_EQ(Line(), Explainer::kLookOffer.text);
    EXPECT_TRUE(ui->OnBack());
    EXPECT_FALSE(explainer().showing());
    EXPECT_EQ(ui->uiState, pinwood::UIState::GamePlay) << "Escape closed only the line";
}
