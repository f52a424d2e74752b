#include "ui/ui_controller.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "core/notice.h"
#include "core/section_settings.h"
#include "engine/input/input.h"
#include "engine/log/debug_log.h"
#include "engine/render/texture_warm_up.h"
#include "engine/store/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/level.h"
#include "game/plank_palette.h"
#include "game/screw.h"
#include "tests/support/content_copy.h"
#include "tests/support/full_disk.h"
#include "tests/support/screens_fixture.h"
#include "tests/support/temp_dir.h"
#include "ui/editor_screen.h"
#include "ui/fullscreen_switch.h"
#include "ui/main_menu.h"
#include "ui/rate_popup.h"
#include "ui/shop_popup.h"
#include "ui/win_popup.h"

using pinwood::SectionSettings;
using pinwood::UIState;

class UIControllerTest : public screenstest::ScreensTest {
  protected:
    float SettingScale(size_t i) { return ui->listSettingButton[i]->transform().localScale().x; }
};

TEST_F(UIControllerTest, StartUpOpensTheGameScreenWithTheSavedLevelAndItsMusicAtOnce) {
    SectionSettings::SetCurrentLevel(3);
    Start();
    EXPECT_EQ(ui->uiState, UIState::GamePlay);
    ASSERT_TRUE(game->currentLevel);
    EXPECT_EQ(game->currentLevelObject->name, "Level_3");
    EXPECT_EQ(game->currentState, State::Playing);
    EXPECT_EQ(ui->levelName->text, "LEVEL 3");
    EXPECT_TRUE(ui->gamePlay->activeSelf());
    EXPECT_FALSE(ui->mainMenu->activeSelf());
    EXPECT_FALSE(ui->listLevel->gameObject().activeSelf());
    EXPECT_TRUE(Music() == "game_1" || Music() == "game_2") << Music();
    EXPECT_FALSE(MusicFading());
    EXPECT_EQ(sounds->backgroundSound->volume(), 1.0f);
    EXPECT_EQ(ui->musicImage->sprite, ui->musicEnableSprite);
    EXPECT_FALSE(engine::GameObject::Find("ReadOnlyNotice")) << "a writable store needs no notice";
}

// The menu's and the list's backgrounds are decoded after start-up, one a frame, but only where someone
// watches: the headless run never decodes them.
TEST_F(UIControllerTest, OtherScreensBackgroundsDecodeAfterStartUpOnlyWhenWatched) {
    Start();
    auto menu = ui->mainMenu->GetComponent<pinwood::MainMenu>()->backdrop->sprite;
    auto list = ui->listLevel->container->GetComponent<engine::Image>()->sprite;
    ASSERT_TRUE(menu && list);
    runtime.Advance(2);
    EXPECT_FALSE(menu->decoded());
    EXPECT_FALSE(list->decoded());
    driver.device().SetWatched(true);
    runtime.Frames(1);
    EXPECT_TRUE(menu->decoded());
    EXPECT_FALSE(list->decoded()) << "two in one frame";
    runtime.Frames(1);
    EXPECT_TRUE(list->decoded());
    runtime.Frames(2);
    auto* host = engine::GameObject::Find("PictureWarmUp");
    ASSERT_TRUE(host);
    EXPECT_EQ(host->GetComponent<engine::TextureWarmUp>(), nullptr) << "gone once done";
}

TEST_F(UIControllerTest, SettingsButtonIsIgnoredWhileTheGroupAnimates) {
    Start();
    ui->OnSettingButtonClick();
    EXPECT_TRUE(ui->settingGroupShowing);
    EXPECT_EQ(Effects("sfx_btn_setting_show"), 1);
    runtime.Advance(0.3f);
    ui->OnSettingButtonClick();  // still unfolding: ignored
    EXPECT_TRUE(ui->settingGroupShowing);
    EXPECT_EQ(Effects("sfx_btn_setting_close"), 0);
    runtime.Advance(0.5f);  // the last of four starts at 0.6 s and takes 0.25 s
    EXPECT_TRUE(ui->isPlaySettingAnim);
    EXPECT_EQ(SettingScale(0), 1.0f);
    EXPECT_LT(SettingScale(3), 1.0f);
    runtime.Advance(0.1f);
    EXPECT_FALSE(ui->isPlaySettingAnim);
    for (size_t i = 0; i < ui->listSettingButton.size(); ++i)
        EXPECT_EQ(SettingScale(i), 1.0f) << i;

    ui->OnSettingButtonClick();
    EXPECT_FALSE(ui->settingGroupShowing);
    EXPECT_EQ(Effects("sfx_btn_setting_close"), 1);
    runtime.Advance(0.5f);  // the last button folds first (0.2 s), the first last (0.8 s)
    EXPECT_EQ(SettingScale(3), 0.0f);
    EXPECT_GT(SettingScale(0), 0.0f);
    EXPECT_TRUE(ui->isPlaySettingAnim);
    runtime.Advance(0.6f);
    EXPECT_FALSE(ui->isPlaySettingAnim);
    EXPECT_EQ(SettingScale(0), 0.0f);
}

TEST_F(UIControllerTest, ABoardTapFoldsTheOpenSettingsGroupAndStillActsOnTheBoard) {
    SectionSettings::SetCurrentLevel(1);
    Start();
    pinwood::Level& level = *game->currentLevel;
    auto tap = [&](engine::Vec2 world) {
        engine::Vec2 at = camera->WorldToScreenPoint(world);
        engine::Input::QueueEvent({engine::PointerEvent::Kind::Down, at});
        engine::Input::QueueEvent({engine::PointerEvent::Kind::Up, at});
        runtime.Frames(1);
    };
    ui->OnSettingButtonClick();
    tap({0, -1});  // still unfolding: the settings button's guard holds for the board too
    EXPECT_TRUE(ui->settingGroupShowing);
    runtime.Advance(0.9f);

    tap(level.Screws[0]->transform().position().xy());
    EXPECT_FALSE(ui->settingGroupShowing);
    EXPECT_EQ(Effects("sfx_btn_setting_close"), 1);
    EXPECT_FALSE(level.Screws[0]->isOff) << "the tap raised the screw as well";
    runtime.Advance(0.5f);
    EXPECT_EQ(SettingScale(3), 0.0f) << "folding on the button's own timing";
    EXPECT_GT(SettingScale(0), 0.0f);

    runtime.Advance(1.0f);
    tap({0, -1});  // folded: a board tap leaves the group alone
    EXPECT_FALSE(ui->settingGroupShowing);
    EXPECT_EQ(Effects("sfx_btn_setting_show"), 1);
    EXPECT_EQ(Effects("sfx_btn_setting_close"), 1);
}

TEST_F(UIControllerTest, EnteringTheMainMenuFoldsTheSettingsAtOnceEvenMidAnimation) {
    Start();
    ui->OnSettingButtonClick();
    runtime.Advance(0.3f);
    ui->OpenMainMenu();
    runtime.Advance(1.0f);
    EXPECT_FALSE(ui->settingGroupShowing);
    EXPECT_FALSE(ui->isPlaySettingAnim);
    for (size_t i = 0; i < ui->listSettingButton.size(); ++i)
        EXPECT_EQ(SettingScale(i), 0.0f) << i;
    EXPECT_EQ(ui->uiState, UIState::MainMenu);
    EXPECT_FALSE(game->currentLevel);
    EXPECT_EQ(game->currentState, State::Waiting);
}

// Headless there is no window to fill the screen: the switch says so instead of doing nothing.
TEST_F(UIControllerTest, TheFullscreenSwitchSaysWhyWhenThereIsNoWindow) {
    Start();
    ui->OnSettingButtonClick();
    runtime.Advance(1.0f);
    engine::GameObject* button = engine::GameObject::Find("ButtonFullscreen");
    ASSERT_TRUE(button);
    auto picture = button->GetComponent<engine::Image>()->sprite;
    engine::Vec2 at = engine::RectTransform::Of(*button).ScreenBounds().center();
    engine::Input::QueueEvent({engine::PointerEvent::Kind::Down, at});
    engine::Input::QueueEvent({engine::PointerEvent::Kind::Up, at});
    runtime.Advance(0.3f);  // the button swells out and back, then acts
    ASSERT_TRUE(pinwood::Notice::Showing());
    EXPECT_EQ(pinwood::Notice::Showing()->text(), pinwood::FullscreenSwitch::kRefused);
    EXPECT_EQ(button->GetComponent<engine::Image>()->sprite, picture) << "still offers to fill the screen";
    EXPECT_TRUE(ui->settingGroupShowing) << "a press on the group keeps it open";
}

TEST_F(UIControllerTest, ShopButtonFollowsScreenAndPlayState) {
    Start();
    engine::GameObject& shop = ui->shopPopup->gameObject();
    struct Case {
        UIState screen;
        State state;
        bool sound, opens;
    } cases[] = {
        {UIState::GamePlay, State::Waiting, false, false},
        {UIState::GamePlay, State::None, true, false},
        {UIState::GamePlay, State::Playing, true, true},
        {UIState::MainMenu, State::Waiting, true, true},
    };
    for (const Case& c : cases) {
        shop.SetActive(false);
        int before = Effects("sfx_button_shop");
        ui->uiState = c.screen;
        game->currentState = c.state;
        ui->OnOpenShop();
        runtime.Advance(1);  // the shop shows once the screen fade covers
        EXPECT_EQ(Effects("sfx_button_shop") - before, c.sound ? 1 : 0)
            << int(c.screen) << "/" << int(c.state);
        EXPECT_EQ(shop.activeSelf(), c.opens) << int(c.screen) << "/" << int(c.state);
    }
}

TEST_F(UIControllerTest, SkillButtonActsOnlyWhilePlaying) {
    Start();
    for (State state : {State::Waiting, State::None, State::Playing}) {
        game->currentState = state;
        ui->UserBroken();
    }
    EXPECT_EQ(Effects("sfx_button_broken"), 1);
}

TEST_F(UIControllerTest, LevelListIsRefusedWhileALevelIsBeingPlayedOut) {
    Start();
    std::string music = Music();
    game->currentState = State::Waiting;
    ui->OpenListLevel();
    EXPECT_EQ(ui->uiState, UIState::GamePlay);
    EXPECT_FALSE(ui->listLevel->gameObject().activeSelf());
    EXPECT_TRUE(game->currentLevel);
    EXPECT_FALSE(MusicFading());
    EXPECT_EQ(Music(), music);

    game->currentState = State::Playing;
    ui->OpenListLevel();
    EXPECT_EQ(ui->uiState, UIState::SelectLevel);
    EXPECT_TRUE(ui->listLevel->gameObject().activeSelf());
    EXPECT_FALSE(ui->gamePlay->activeSelf());
    EXPECT_EQ(game->currentState, State::Waiting);
    runtime.Frames(1);
    EXPECT_FALSE(game->currentLevel);
    runtime.Advance(2.1f);
    EXPECT_TRUE(Music() == "list_1" || Music() == "list_2") << Music();
}

TEST_F(UIControllerTest, TogglingMusicTwiceRestoresIconAndSettingAndRestartsTheMusic) {
    Start();
    ui->OnMusicButtonClick();
    EXPECT_EQ(ui->musicImage->sprite, ui->musicDisableSprite);
    EXPECT_FALSE(SectionSettings::MusicEnable());
    runtime.Advance(1.1f);
    EXPECT_EQ(Music(), "");
    runtime.Advance(1.0f);

    ui->OnMusicButtonClick();
    EXPECT_EQ(ui->musicImage->sprite, ui->musicEnableSprite);
    EXPECT_TRUE(SectionSettings::MusicEnable());
    // On again: a main-menu track at once, even on the game screen.
    EXPECT_TRUE(Music() == "menu_1" || Music() == "menu_2") << Music();
    EXPECT_EQ(sounds->backgroundSound->volume(), 1.0f);

    ui->OnSoundButtonClick();
    EXPECT_EQ(ui->soundImage->sprite, ui->soundDisableSprite);
    EXPECT_FALSE(SectionSettings::SoundEnable());
    ui->OnSoundButtonClick();
    EXPECT_EQ(ui->soundImage->sprite, ui->soundEnableSprite);
}

TEST_F(UIControllerTest, FadeCoversInRealTimeAndRunsTheCallbackAtFullCover) {
    Start();
    float alphaAtCallback = -1;
    engine::Time::SetTimeScale(0);
    ui->StartFadeScreen([&] { alphaAtCallback = ui->fadeScreen->color.a; });
    EXPECT_TRUE(ui->fadeScreen->gameObject().activeSelf());
    runtime.Advance(0.5f);
    EXPECT_EQ(alphaAtCallback, 1.0f);
    // Uncovering runs on game time: it waits while the game is paused.
    runtime.Advance(1.0f);
    EXPECT_EQ(ui->fadeScreen->color.a, 1.0f);
    engine::Time::SetTimeScale(1);
    runtime.Advance(0.5f);
    EXPECT_FALSE(ui->fadeScreen->gameObject().activeSelf());
    EXPECT_EQ(ui->fadeScreen->color.a, 0.0f);
}

TEST_F(UIControllerTest, HudHidesAndShowsAndShowingClosesThePopupsAndTheWarning) {
    Start();
    ui->ShowWarning();
    EXPECT_TRUE(ui->warning->activeSelf());
    ui->HideUi();
    EXPECT_FALSE(ui->warning->activeSelf());
    for (auto& piece : ui->listHide)
        EXPECT_FALSE(piece->activeSelf());
    ui->winPopup->gameObject().SetActive(true);
    ui->ShowWarning();
    ui->ShowUi();
    EXPECT_FALSE(ui->winPopup->gameObject().activeSelf());
    EXPECT_FALSE(ui->warning->activeSelf());
    for (auto& piece : ui->listHide)
        EXPECT_TRUE(piece->activeSelf());
}

TEST_F(UIControllerTest, ScreensGoRoundFromListToMenuToGame) {
    Start();
    ui->OpenListLevel();
    ASSERT_TRUE(ui->OnBack());   // Escape on the list: its back button
    EXPECT_FALSE(ui->OnBack());  // pressed again behind the fade: nothing more
    runtime.Advance(0.5f);
    EXPECT_EQ(ui->uiState, UIState::MainMenu);
    EXPECT_TRUE(ui->mainMenu->activeSelf());
    EXPECT_FALSE(ui->OnBack());  // nothing further back from the menu
    game->specialLevel = true;
    ui->OnButtonGameplayClicked();
    EXPECT_FALSE(game->specialLevel);
    EXPECT_EQ(Effects("sfx_btn_play"), 1);
    EXPECT_EQ(ui->uiState, UIState::GamePlay);
    EXPECT_TRUE(game->currentLevel);
    EXPECT_EQ(game->currentState, State::Playing);
}

// Escape folds the settings group where the player sees it; on the level list, where the open group is
// hidden with the game screen, it goes back from the list.
TEST_F(UIControllerTest, EscapeFoldsTheSettingsOnlyOnTheGameScreen) {
    Start();
    ui->OnSettingButtonClick();
    runtime.Advance(0.9f);
    ASSERT_TRUE(ui->OnBack());
    EXPECT_FALSE(ui->settingGroupShowing);
    EXPECT_EQ(ui->uiState, UIState::GamePlay);
    runtime.Advance(0.9f);

    ui->OnSettingButtonClick();
    runtime.Advance(0.9f);
    ui->OpenListLevel();
    ASSERT_TRUE(ui->OnBack());
    runtime.Advance(0.5f);
    EXPECT_EQ(ui->uiState, UIState::MainMenu);
    EXPECT_FALSE(ui->settingGroupShowing);
}

TEST_F(UIControllerTest, EscapeClosesTheRatePopupOnceItMayClose) {
    Start();
    ui->ratePopup->OnOpen();
    runtime.Advance(0.6f);
    EXPECT_TRUE(ui->OnBack());
    EXPECT_FALSE(ui->ratePopup->gameObject().activeSelf());
}

// The names scripts and docs/automation.md use: every button of the screens has one, and only one. The
// level list's cells are named after the level they show now ("LevelCell_N"), the workshop's rows after
// their place in its list ("WorkshopRowK"), each unique among those shown.
TEST_F(UIControllerTest, EveryButtonHasItsOwnStableName) {
    Start();
    ui->OpenListLevel();
    std::multiset<std::string> names;
    std::set<std::string> cellsShown;
    for (auto* canvas : runtime.scene().FindObjectsOfType<engine::Canvas>()) {
        for (auto* button : canvas->gameObject().GetComponentsInChildren<engine::Button>(true)) {
            const std::string& name = button->gameObject().name;
            if (!name.starts_with("LevelCell_") && !name.starts_with("WorkshopRow")) {
                names.insert(name);
            } else if (button->gameObject().activeInHierarchy()) {
                EXPECT_TRUE(cellsShown.insert(name).second) << name;
            }
        }
    }
    std::multiset<std::string> documented = {
        "ButtonSettings",   "ButtonMusic",         "ButtonSound",       "ButtonPolicy",
        "ButtonFullscreen", "ButtonLevelList",     "ButtonShop",        "ButtonHint",
        "ButtonSkip",       "ButtonUndo",          "ButtonSkill",       "ButtonPlay",
        "ButtonMenuShop",   "ButtonMenuLevelList", "ButtonListBack",    "ButtonNext",
        "ButtonReplay",     "ButtonWinLevelList",  "RateStar1",         "RateStar2",
        "RateStar3",        "RateStar4",           "RateStar5",         "ButtonRate",
        "ButtonRewardItem", "ButtonWinRewardItem", "ButtonShopBack",    "ButtonGifTake",
        "ButtonGifLoseIt",  "ButtonRevive",        "ButtonReviveClose", "ButtonWatch",
        "ButtonNodeClose",
    };
    for (auto [kind, count] : {std::pair{"Screw", 16}, {"Hat", 27}, {"Skin", 19}})
        for (int i = 0; i < count; ++i)
            documented.insert("ShopCell_" + std::string(kind) + "_" + std::to_string(i));
    for (const char* workshop : {"ButtonShortcutsClose",
                                 "ButtonWorkshop",
                                 "ButtonWorkshopBack",
                                 "ButtonWorkshopNew",
                                 "ButtonWorkshopEdit",
                                 "ButtonWorkshopPlay",
                                 "ButtonWorkshopDuplicate",
                                 "ButtonWorkshopImport",
                                 "ButtonWorkshopDelete",
                                 "ButtonWorkshopExport",
                                 "ButtonWorkshopConfirmDelete",
                                 "ButtonWorkshopCancelDelete",
                                 "ButtonEditorBack",
                                 "ButtonEditorUndo",
                                 "ButtonEditorRedo",
                                 "ButtonEditorPlay",
                                 "ButtonEditorSolve",
                                 "ButtonEditorSave",
                                 "ButtonEditorName",
                                 "ButtonEditorAuthor",
                                 "ButtonEditorTurnLeft",
                                 "ButtonEditorTurnRight",
                                 "ButtonEditorDelete",
                                 "ButtonEditorLayerUp",
                                 "ButtonEditorLayerDown"})
        documented.insert(workshop);
    for (const auto& entry : pinwood::EditorScreen::Palette())
        documented.insert(std::string("ButtonEditor") + entry.name);
    for (size_t i = 1; i <= pinwood::PlankPalette::Colours().size(); ++i)
        documented.insert("ButtonEditorColour" + std::to_string(i));
    EXPECT_EQ(names, documented);
    EXPECT_TRUE(cellsShown.contains("LevelCell_1"));
}

// A stored level that does not load must not strand the player: the nearest level that plays opens, and the
// level list's continue opens it again rather than the missing one.
TEST_F(UIControllerTest, ALevelThatDoesNotLoadLeadsToTheNearestThatDoes) {
    engine::MemoryLog log;
    SectionSettings::SetCurrentLevel(0);  // the clamp keeps 0, and no level has number 0
    Start();
    ASSERT_TRUE(game->currentLevel);
    EXPECT_EQ(game->currentLevelObject->name, "Level_1");
    EXPECT_EQ(ui->uiState, UIState::GamePlay);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Levels/Level_0 cannot be played; playing level 1"));
    ui->OpenListLevel();
    ui->OpenGamePlay();
    ASSERT_TRUE(game->currentLevel);
    EXPECT_EQ(game->currentLevelObject->name, "Level_1");
}

// With no level at all the list is the one screen left that does not lie.
TEST_F(UIControllerTest, NoLevelAtAllLeadsToTheList) {
    testsupport::ContentCopy content;  // no level in it
    engine::MemoryLog log;
    Start();
    EXPECT_FALSE(game->currentLevel);
    EXPECT_EQ(ui->uiState, UIState::SelectLevel);
    EXPECT_TRUE(ui->listLevel->gameObject().activeSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "showing the level list"));
}

// The same from a running game: next or replay at the win popup, or the reload after a loss, whose level
// will not load. The template error is logged and the nearest level that loads opens; when none does, the
// list opens, never the finished board with no HUD.
class StrandedTest : public UIControllerTest {
  protected:
    void SetUp() override {
        UIControllerTest::SetUp();
        content.LinkLevel(6);
        SectionSettings::SetBiggestPlayLevel(6);
        SectionSettings::SetCurrentLevel(6);
        Start();
        ASSERT_TRUE(game->currentLevel);
    }
    void WinAndPress(void (pinwood::WinPopup::*button)()) {
        game->DOWin();
        runtime.Advance(3.0f);
        ASSERT_TRUE(ui->winPopup->gameObject().activeSelf());
        (ui->winPopup.get()->*button)();
        runtime.Advance(0.5f);
    }
    void ExpectTheList(int level) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Levels/Level_" + std::to_string(level)));
        EXPECT_EQ(ui->uiState, UIState::SelectLevel);
        EXPECT_TRUE(ui->listLevel->gameObject().activeSelf());
        EXPECT_FALSE(ui->winPopup->gameObject().activeSelf());
        EXPECT_FALSE(game->currentLevel);
        EXPECT_EQ(game->currentState, State::Waiting);
    }

    testsupport::ContentCopy content;
    engine::MemoryLog log;
};

TEST_F(StrandedTest, NextToALevelThatWillNotLoadPlaysTheNearestThatDoes) {
    WinAndPress(&pinwood::WinPopup::OnClickNextLevel);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Levels/Level_7 cannot be played; playing level 6"));
    ASSERT_TRUE(game->currentLevel);
    EXPECT_EQ(game->currentLevelObject->name, "Level_6");
    EXPECT_EQ(ui->uiState, UIState::GamePlay);
    EXPECT_FALSE(ui->winPopup->gameObject().activeSelf());
    EXPECT_EQ(SectionSettings::CurrentLevel(), 7);  // the win still counts
}

TEST_F(StrandedTest, ReplayOfALevelThatWillNotLoad) {
    content.RemoveLevel(6);
    WinAndPress(&pinwood::WinPopup::OnClickReplayLevel);
    ExpectTheList(6);
}

TEST_F(StrandedTest, ReloadAfterALossOfALevelThatWillNotLoad) {
    content.RemoveLevel(6);
    game->DOLose();
    ExpectTheList(6);
}

// A store that cannot be written keeps the run going in memory; the player is told on every screen that
// progress will not be saved, and the notice lets taps through to what lies below it.
TEST_F(UIControllerTest, AStoreThatCannotBeWrittenShowsANotice) {
    testsupport::TempDir dir;
    std::ofstream(dir.File("occupied")) << "a file where the data folder should be";
    engine::Prefs::Open(dir.File("occupied"));
    Start();
    engine::GameObject* notice = engine::GameObject::Find("ReadOnlyNotice");
    ASSERT_TRUE(notice);
    auto* label = notice->GetComponentInChildren<engine::Text>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, "PROGRESS WILL NOT BE SAVED");
    EXPECT_FALSE(label->raycastTarget);
    ui->OpenListLevel();
    EXPECT_TRUE(notice->activeInHierarchy()) << "on the list too";
    engine::Prefs::OpenInMemory();
}

// Writes that start failing mid-run (a disk that fills) show the same notice from the next frame on, until a
// write succeeds again.
TEST_F(UIControllerTest, WritesThatFailMidRunShowTheNoticeUntilOneSucceeds) {
    testsupport::TempDir dir;
    engine::Prefs::Open(dir.path());
    Start();
    EXPECT_FALSE(engine::GameObject::Find("ReadOnlyNotice"));
    {
        testsupport::FullDisk full;
        SectionSettings::SetCurrentLevel(12);
        runtime.Frames(1);
        EXPECT_TRUE(engine::GameObject::Find("ReadOnlyNotice")) << "the player is told at once";
        EXPECT_EQ(SectionSettings::CurrentLevel(), 12) << "the game goes on with the kept value";
    }
    SectionSettings::SetCurrentLevel(13);
    runtime.Frames(1);
    EXPECT_FALSE(engine::GameObject::Find("ReadOnlyNotice")) << "saved again, so the notice goes";
    engine::Prefs::Open(dir.path());
    EXPECT_EQ(SectionSettings::CurrentLevel(), 13);
    engine::Prefs::OpenInMemory();
}
