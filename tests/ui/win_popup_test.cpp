#include "ui/win_popup.h"

#include <gtest/gtest.h>

#include "core/section_settings.h"
#include "engine/store/prefs.h"
#include "engine/ui/canvas_group.h"
#include "game/level.h"
#include "tests/support/screens_fixture.h"
#include "ui/rate_controller.h"
#include "ui/rate_popup.h"

using pinwood::SectionSettings;
using pinwood::UIState;

class WinPopupTest : public screenstest::ScreensTest {
  protected:
    pinwood::WinPopup& Popup() { return *ui->winPopup; }
    /// Opens the popup over the loaded level, as the end of a win does.
    void Open() {
        game->currentState = State::Waiting;
        ui->HideUi();
        Popup().OnOpen();
    }
};

TEST_F(WinPopupTest, OpeningFramesTheBoardAndGrowsTheButtonsInTurn) {
    Start();
    engine::Vec3 winAt = game->currentLevel->winPos->transform().position();
    Open();
    EXPECT_TRUE(Popup().gameObject().activeSelf());
    EXPECT_TRUE(Popup().hasClick);
    EXPECT_EQ(Popup().levelLabel->text, "LEVEL " + std::to_string(game->currentLevelID));
    EXPECT_EQ(Popup().nextButton->transform().localScale().x, 0.0f);
    EXPECT_EQ(Count(engine::AudioEvent::Kind::OneShot, "dialog_win_1") +
                  Count(engine::AudioEvent::Kind::OneShot, "dialog_win_2") +
                  Count(engine::AudioEvent::Kind::OneShot, "dialog_win_3"),
              1);
    // The characters at the board's corners, where the panel comes, fade away with the board.
    const auto& characters = game->currentLevel->nvcAnims;
    ASSERT_FALSE(characters.empty());
    EXPECT_TRUE(characters[0]->activeSelf());
    runtime.Advance(0.55f);
    for (const auto& character : characters)
        EXPECT_FALSE(character->activeSelf());
    engine::Vec3 cameraAt = camera->transform().position();
    EXPECT_NEAR(cameraAt.x, winAt.x, 1e-4f);
    EXPECT_NEAR(cameraAt.y, winAt.y, 1e-4f);
    EXPECT_EQ(cameraAt.z, -10.0f);
    runtime.Advance(0.3f);
    EXPECT_EQ(Popup().replayButton->transform().localScale().x, 1.0f);
    EXPECT_LT(Popup().nextButton->transform().localScale().x, 1.0f);
    runtime.Advance(0.25f);
    EXPECT_EQ(Popup().nextButton->transform().localScale().x, 1.0f);
    runtime.Advance(0.5f);
    EXPECT_EQ(Popup().container->alpha, 1.0f);
}

TEST_F(WinPopupTest, OnlyTheFirstActionOfAnOpeningRuns) {
    Start();
    Open();
    runtime.Advance(1.2f);
    Popup().OnClickNextLevel();
    Popup().OnClickNextLevel();
    Popup().OnClickReplayLevel();
    Popup().OnClickSelectLevel();
    runtime.Advance(0.5f);  // full cover: the next level loads
    ASSERT_TRUE(game->currentLevelObject);
    EXPECT_EQ(game->currentLevelObject->name, "Level_2");
    engine::Ref<engine::GameObject> loaded = game->currentLevelObject;
    runtime.Advance(1.0f);
    EXPECT_EQ(game->currentLevelObject, loaded);  // no replay after it
    EXPECT_EQ(Effects("sfx_button_next"), 1);
    EXPECT_EQ(ui->uiState, UIState::GamePlay);
    EXPECT_FALSE(Popup().gameObject().activeSelf());
    EXPECT_EQ(SectionSettings::CurrentLevel(), 2);

    // The next opening is armed again.
    Open();
    Popup().OnClickReplayLevel();
    runtime.Advance(0.5f);
    EXPECT_NE(game->currentLevelObject, loaded);
    EXPECT_EQ(game->currentLevelObject->name, "Level_2");
}

// A quick replay closes the popup while its panel is still fading in: that fade must stop with the close,
// or the next opening starts at full alpha with no fade of its own.
TEST_F(WinPopupTest, AQuickReplayStopsThePanelFadeAndTheNextOpeningFadesInAgain) {
    Start();
    Open();
    runtime.Advance(0.8f);  // the replay button has grown; the panel fade is under way
    Popup().OnClickReplayLevel();
    runtime.Advance(1.2f);  // closed at full cover, 0.45 s later, and past where the old fade would end
    EXPECT_FALSE(Popup().gameObject().activeSelf());
    EXPECT_EQ(Popup().container->alpha, 0.0f);

    Open();
    EXPECT_EQ(Popup().container->alpha, 0.0f);
    runtime.Advance(0.75f);
    EXPECT_GT(Popup().container->alpha, 0.0f);
    EXPECT_LT(Popup().container->alpha, 1.0f);
    runtime.Advance(1.0f);
    EXPECT_EQ(Popup().container->alpha, 1.0f);
}

TEST_F(WinPopupTest, SelectLevelOpensTheListAndLeavesTheBoardEmpty) {
    Start();
    Open();
    runtime.Advance(1.2f);
    Popup().OnClickSelectLevel();
    runtime.Advance(0.5f);
    EXPECT_EQ(ui->uiState, UIState::SelectLevel);
    EXPECT_TRUE(ui->listLevel->gameObject().activeSelf());
    EXPECT_FALSE(Popup().gameObject().activeSelf());
    EXPECT_FALSE(game->currentLevel);
    runtime.Advance(2.1f);
    EXPECT_TRUE(Music() == "list_1" || Music() == "list_2") << Music();
}

TEST_F(WinPopupTest, WinningTheLastLevelStoresWinAllAndNextLeadsToTheList) {
    Start();
    game->currentLevelID = SectionSettings::TotalLevel;
    Open();
    EXPECT_TRUE(SectionSettings::IsWinAll());
    EXPECT_EQ(engine::Prefs::GetInt("WinAllKey"), 1);
    runtime.Advance(1.2f);
    Popup().OnClickNextLevel();
    runtime.Advance(0.5f);
    EXPECT_EQ(ui->uiState, UIState::SelectLevel);
    EXPECT_EQ(game->currentLevelID, SectionSettings::TotalLevel);
    EXPECT_FALSE(game->currentLevel);
}

TEST_F(WinPopupTest, WinningTheLastLevelWithPlayBeforeLastLevelPlaysItAgain) {
    Start();
    game->currentLevelID = SectionSettings::TotalLevel;
    game->playBeforeLastLevel = true;
    Open();
    runtime.Advance(1.2f);
    Popup().OnClickNextLevel();
    runtime.Advance(0.5f);
    EXPECT_EQ(ui->uiState, UIState::GamePlay);
    EXPECT_EQ(game->currentLevelID, SectionSettings::TotalLevel);
}

TEST_F(WinPopupTest, EveryWinRunsTheRateCheckHalfASecondAfterOpening) {
    SectionSettings::SetCurrentLevel(6);
    Start();
    Open();
    runtime.Advance(0.45f);
    EXPECT_EQ(pinwood::RateController::RateLevel(), 0);
    runtime.Advance(0.1f);
    EXPECT_EQ(pinwood::RateController::RateLevel(), 6);
    runtime.Advance(0.5f);
    EXPECT_TRUE(ui->ratePopup->gameObject().activeSelf());
}

// A reward level is counted at the player's own current level.
TEST_F(WinPopupTest, RateCheckAfterARewardLevelReadsTheCurrentLevel) {
    SectionSettings::SetCurrentLevel(6);
    Start();
    game->rewardLevel = true;
    game->currentRewardLevelId = 9;
    Open();
    runtime.Advance(1.1f);
    EXPECT_EQ(pinwood::RateController::RateLevel(), 6);
    EXPECT_TRUE(ui->ratePopup->gameObject().activeSelf());
}

// The win stores the next level at once; once the board is left for the list and the menu, PLAY plays that
// level, not the one just won again.
TEST_F(WinPopupTest, PlayAfterLeavingAWonBoardPlaysTheLevelTheWinStored) {
    SectionSettings::SetCurrentLevel(2);
    Start();
    game->DOWin();
    EXPECT_EQ(SectionSettings::CurrentLevel(), 3);
    Open();
    runtime.Advance(1.2f);
    EXPECT_TRUE(ui->OnBack());  // Escape: the list
    runtime.Advance(1.0f);
    ASSERT_EQ(ui->uiState, UIState::SelectLevel);
    EXPECT_TRUE(ui->OnBack());  // Escape: the menu
    runtime.Advance(1.0f);
    ASSERT_EQ(ui->uiState, UIState::MainMenu);
    ui->OnButtonGameplayClicked();
    runtime.Advance(1.0f);
    ASSERT_TRUE(game->currentLevel);
    EXPECT_EQ(game->currentLevel->gameObject().name, "Level_3");
    EXPECT_EQ(game->currentLevelID, 3);
    EXPECT_EQ(SectionSettings::CurrentLevel(), 3);
}

// A level unlocked from the list is played without becoming the current level: the popup names the level
// won, as the HUD and the win did.
TEST_F(WinPopupTest, TheLabelNamesTheLevelWonWhenItWasUnlockedFromTheList) {
    SectionSettings::SetCurrentLevel(4);
    Start();
    game->rewardLevel = true;
    game->currentRewardLevelId = 5;
    ASSERT_TRUE(game->LoadLevel(5, false));
    Open();
    EXPECT_EQ(Popup().levelLabel->text, "LEVEL 5");
    EXPECT_EQ(game->currentLevelID, 4) << "what the popup does next still follows the current level";
}
