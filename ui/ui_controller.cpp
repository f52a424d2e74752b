/*
 * Turns board events, button taps and the back key into changes of screen, HUD and popups. Awake
 * claims the single instance and connects the board's events; Start then opens the first screen. A
 * switch pairs SetScreens, which chooses the visible root, with SetState, which records the screen
 * and destroys the level, so a board has to be loaded after both. Where a fade is used, the work
 * travels as a callback that runs once the screen is covered. By then the scene may have changed,
 * so callbacks look their targets up again or test a reference first.
 */
#include "ui/ui_controller.h"

#include <string>
#include <utility>

#include "core/notice.h"
#include "core/resources_cache.h"
#include "core/screen_trace.h"
#include "core/sound_manager.h"
#include "engine/app/application.h"
#include "engine/input/input.h"
#include "engine/log/debug_log.h"
#include "engine/ui/button.h"
#include "game/game_controller.h"
#include "game/game_events.h"
#include "game/input_util.h"
#include "game/level.h"
#include "game/skill_guide.h"
#include "platform/ads/ad_video_overlay.h"
#include "services/bridge.h"
#include "ui/editor_screen.h"
#include "ui/explainer.h"
#include "ui/gif_popup.h"
#include "ui/list_level.h"
#include "ui/main_menu.h"
#include "ui/node_popup.h"
#include "ui/rate_popup.h"
#include "ui/revive_popup.h"
#include "ui/reward_button.h"
#include "ui/shop_popup.h"
#include "ui/shortcut_overlay.h"
#include "ui/win_popup.h"
#include "ui/workshop_screen.h"

namespace pinwood {
namespace {

constexpr float kSoundVolume = 1;

void PlayEffect(const char* name) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySoundEffect(name, kSoundVolume);
}

// Takes a pointer to member so that callers can name a clip list without holding a manager; the
// list is read only after the null check.
void PlayMusic(const ClipList SoundManager::*list) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayBackgroundSound(sounds->*list);
}

// SetState puts the game into Waiting on each switch, so this holds from the moment gameplay opens
// until the game moves on to another state. Without a game controller it is false, and the
// callers' guards let the action through.
bool IsWaitingInGameplay(UIState state) {
    GameController* game = GameController::Instance();
    return state == UIState::GamePlay && game && game->currentState == GameController::State::Waiting;
}

}  // namespace

UIController* UIController::instance_ = nullptr;

// Only the first controller registers itself and listens to the board. A second one would
// otherwise answer each event again, for example by showing a reward notice twice.
void UIController::Awake() {
    if (!instance_) {
        instance_ = this;
        ListenToBoard();
    }
    engine::Application::SetTargetFrameRate(60);
    uiState = UIState::GamePlay;
}

void UIController::Start() {
    UpdateSoundState();
    UpdateMusicState();
    if (WorkshopScreen::OpenAtStart())
        OpenWorkshop();
    else
        OpenGamePlay();
}

// The listeners capture a plain `this`, so they are dropped before the object goes. The comparison
// keeps a second controller's destruction from unregistering the first.
void UIController::OnDestroy() {
    boardListeners_.clear();
    if (instance_ == this) instance_ = nullptr;
}

// The connections go with this controller, so `this` is alive in every listener.
void UIController::ListenToBoard() {
    GameEvents& board = GameEvents::Instance();
    auto listen = [this](engine::ListenerConnection connection) {
        boardListeners_.push_back(std::move(connection));
    };
    listen(board.rewardGiven.Connect([this](const Reward& reward) {
        SoundManager::PlayEffect("sfx_buy_item_reward");
        Notice::Show(gameObject(), {reward.name, ResourcesCache::Load<engine::Texture>(reward.picture),
                                    kRewardSeconds, true});
    }));
    listen(board.levelLoading.Connect([this](int n) {
        if (RewardButton* offer = rewardButton.get()) ScreenTrace::SetActive(&offer->gameObject(), false);
        if (levelName) levelName->text = "LEVEL " + std::to_string(n);
    }));
    listen(board.levelBuilt.Connect([this](bool tutorial) {
        if (hintObj) {
            if (auto* button = hintObj->GetComponent<engine::Button>()) button->interactable = true;
            hintObj->SetActive(!tutorial);
        }
        // Besides bringing the HUD back, this hides a revive, node or win popup still showing from
        // the previous board.
        ShowUi();
    }));
    listen(board.levelStarted.Connect([this] {
        // A look is the player's own game: none is offered on a workshop board in test play.
        GameController* game = GameController::Instance();
        if (game && game->testPlay()) return;
        if (RewardButton* offer = rewardButton.get()) offer->GetItem();
    }));
    listen(board.noLevel.Connect([this] { ShowListInstead(); }));
    listen(board.giftLevel.Connect([this] { OnOpenGif(); }));
    listen(board.stuckWarning.Connect([this](bool stuck) { stuck ? ShowWarning() : HideWarning(); }));
    listen(board.reviveAsked.Connect([this](std::function<void(bool)> answer) {
        if (RevivePopup* popup = revivePopup.get()) popup->OnOpen(std::move(answer));
    }));
    listen(board.slotAsked.Connect([this](std::function<void(bool)> answer) {
        if (NodePopup* popup = nodePopup.get()) popup->OnOpen(std::move(answer));
    }));
    listen(board.hintButton.Connect([this](bool shown) { ScreenTrace::SetActive(hintObj.get(), shown); }));
    listen(board.hud.Connect([this](bool shown) { shown ? ShowUi() : HideUi(); }));
    listen(board.skillArmed.Connect([this] {
        if (SkillGuide* guide = skillGuide.get()) guide->Open();
    }));
    listen(board.skillStrike.Connect([this](engine::Vec2 at, std::function<void()> blow) {
        if (SkillGuide* guide = skillGuide.get()) guide->Broken(at, std::move(blow));
    }));
    // `end` is captured by value because the callback runs after the cover fade, when the event's
    // argument may be gone. The editor's screen is brought back before it is told the result.
    listen(board.testPlayOver.Connect([this](const TestPlayEnd& end) {
        StartFadeScreen([end] {
            UIController* c = UIController::Instance();
            if (!c) return;
            c->ReturnToEditor();
            if (EditorScreen* e = c->editor.get()) e->TestPlayOver(end);
        });
    }));
    listen(board.winShown.Connect([this] {
        HideUi();
        if (WinPopup* popup = winPopup.get()) popup->OnOpen();
    }));
    // `dress` is called on the spot or not at all. On the other screens SetState has already
    // destroyed the level.
    listen(board.lookChosen.Connect([this](const std::function<void()>& dress) {
        if (uiState == UIState::GamePlay) dress();
    }));
}

// Callers set exactly one flag; the workshop and editor flags default to false, so the
// three-argument calls hide both. Some screens are held as components, and their object can be
// asked for only when the reference is set, hence the null fallback. Popups are not touched here.
void UIController::SetScreens(bool gameplay, bool menu, bool list, bool workshopShown, bool editorShown) {
    ScreenTrace::SetActive(gamePlay.get(), gameplay);
    ScreenTrace::SetActive(mainMenu.get(), menu);
    ScreenTrace::SetActive(listLevel ? &listLevel->gameObject() : nullptr, list);
    ScreenTrace::SetActive(workshop ? &workshop->gameObject() : nullptr, workshopShown);
    ScreenTrace::SetActive(editor ? &editor->gameObject() : nullptr, editorShown);
}

// Every switch leaves the board empty and the game waiting; only the gameplay screen loads a level again.
void UIController::SetState(UIState state) {
    // Set before the level is destroyed, so whatever reads uiState during DestroyLevel already
    // sees the new screen.
    uiState = state;
    ScreenTrace::Screen(UIStateName(state));
    if (GameController* game = GameController::Instance()) {
        game->SetState(GameController::State::Waiting);
        game->DestroyLevel();
    }
}

// SetState must come before LoadLevel: in the other order it would destroy the level just loaded.
// When the load fails, the early return also skips the gameplay music, since the level list starts
// its own.
void UIController::OpenGamePlay() {
    SetScreens(true, false, false);
    SetState(UIState::GamePlay);
    GameController* game = GameController::Instance();
    if (game && !game->LoadLevel(game->currentLevelID, false)) {
        ShowListInstead();
        return;
    }
    PlayMusic(&SoundManager::listMusicGamePlay);
}

void UIController::ShowListInstead() {
    GameController* game = GameController::Instance();
    if (!game) return;
    engine::Debug::LogWarning("level " + std::to_string(game->currentLevelID) +
                              " is not on the board; showing the level list");
    // The list refuses to leave a game that waits; None lets this one switch through.
    game->SetState(GameController::State::None);
    // OpenListLevel's SetState returns the game to Waiting, so None lasts only until that switch.
    // During test play the same call leads back to the editor instead of the list.
    OpenListLevel();
}

// Unlike OpenListLevel, this has no guard against a waiting game and switches in any state.
void UIController::OpenMainMenu() {
    SetScreens(false, true, false);
    ResetZoomSetting();
    SetState(UIState::MainMenu);
    PlayMusic(&SoundManager::listMusicMainMenu);
}

void UIController::OpenListLevel() {
    // Checked ahead of the waiting guard, so a test board can be left for the editor even while
    // the game waits.
    if (GameController* game = GameController::Instance(); game && game->testPlay()) {
        ReturnToEditor();
        return;
    }
    if (IsWaitingInGameplay(uiState)) return;
    SetScreens(false, false, true);
    if (listLevel) listLevel->OnOpen(false, true);
    SetState(UIState::SelectLevel);
    PlayMusic(&SoundManager::listMusicSelectLevel);
}

// Reached from the main menu and at start-up only, never from a board in play.
void UIController::OpenWorkshop() {
    SetScreens(false, false, false, true);
    SetState(UIState::Workshop);
    PlayMusic(&SoundManager::listMusicSelectLevel);
}

// The editor's screen is already showing when its Open runs. If that fails, the reason is saved
// first, the workshop is switched back in, and the message is then shown there, where the player
// can see it.
void UIController::OpenEditor(int n) {
    if (!editor) return;
    SetScreens(false, false, false, false, true);
    SetState(UIState::Editor);
    if (!editor->Open(WorkshopScreen::Folder(), n)) {
        std::string why = editor->said();
        OpenWorkshop();
        if (workshop) workshop->Say(why);
    }
}

// Follows the order of OpenGamePlay: SetState clears the old level before the test board is built.
// On failure the editor returns first, so that its message appears on a visible screen.
void UIController::OpenTestPlay(const LevelData& board) {
    GameController* game = GameController::Instance();
    if (!game) return;
    SetScreens(true, false, false);
    SetState(UIState::GamePlay);
    if (!game->PlayTestBoard(board)) {
        ReturnToEditor();
        if (EditorScreen* e = editor.get()) e->Say("Cannot play this board: the game could not build it.");
        return;
    }
    PlayMusic(&SoundManager::listMusicGamePlay);
}

// Test play is ended before SetState destroys its board. The editor is shown again without calling
// Open, so it comes back as it was left.
void UIController::ReturnToEditor() {
    if (GameController* game = GameController::Instance()) game->EndTestPlay();
    SetScreens(false, false, false, false, true);
    SetState(UIState::Editor);
}

// Covers the screen in 0.45 s on the unscaled clock, so a stopped game clock does not hold it up.
// The callback runs even if this controller has been destroyed meanwhile, so it must check
// whatever it uses.
void UIController::StartFadeScreen(Callback callback) {
    // With no cover in the scene the switch still happens, only at once. An empty callback is
    // skipped because calling an empty std::function throws.
    if (!fadeScreen) {
        if (callback) callback();
        return;
    }
    engine::Image* fade = fadeScreen.get();
    ScreenTrace::SetActive(&fade->gameObject(), true);
    engine::Ref<engine::Image> image = fadeScreen;
    engine::Ref<UIController> self(this);
    engine::Tween::Alpha([image] { return image ? image->color.a : 0.0f; },
                         [image](float a) {
                             if (image) image->color.a = a;
                         },
                         1, kFadeSeconds)
        .SetEase(engine::Ease::InBack)
        .SetUnscaled()
        .SetLink(fade->gameObject())
        .OnComplete([self, callback = std::move(callback)] {
            // Only starts the uncovering, which takes another 0.45 s; the callback on the next
            // line therefore makes its switch while the cover is still up.
            if (self) self->EndFadeScreen();
            if (callback) callback();
        });
}

// The cover is deactivated only when the tween ends. OnBack reads its active flag as "a fade is
// running", so screen changes by the back key stay blocked through both halves, about 0.9 s on a
// running clock.
void UIController::EndFadeScreen() {
    if (!fadeScreen) return;
    engine::Ref<engine::Image> image = fadeScreen;
    engine::Tween::Alpha([image] { return image ? image->color.a : 0.0f; },
                         [image](float a) {
                             if (image) image->color.a = a;
                         },
                         0, kFadeSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetLink(fadeScreen->gameObject())
        .OnComplete([image] {
            if (image) ScreenTrace::SetActive(&image->gameObject(), false);
        });
}

// Entries of listHide may be empty references; they are passed on as null. The warning is hidden
// separately, so callers need not know whether it is one of the pieces.
void UIController::HideUi() {
    HideWarning();
    for (auto& piece : listHide)
        ScreenTrace::SetActive(piece.get(), false);
}

// Hides the three popups directly, without their OnClose, so whatever closing them normally does
// is not run from here. The rate, shop and gift popups are left as they are.
void UIController::ShowUi() {
    if (revivePopup) ScreenTrace::SetActive(&revivePopup->gameObject(), false);
    if (nodePopup) ScreenTrace::SetActive(&nodePopup->gameObject(), false);
    if (winPopup) ScreenTrace::SetActive(&winPopup->gameObject(), false);
    HideWarning();
    for (auto& piece : listHide) {
        ScreenTrace::SetActive(piece.get(), true);
        // The HUD's buttons, for a test driving the window (they are shown from the start: no "active").
        if (piece) ScreenTrace::Ready(*piece);
    }
}

void UIController::ShowWarning() {
    ScreenTrace::SetActive(warning.get(), true);
}

void UIController::HideWarning() {
    ScreenTrace::SetActive(warning.get(), false);
}

// The icon is always taken from the manager's setting, not flipped on its own, so the two agree
// after start-up and after each tap.
void UIController::UpdateMusicState() {
    SoundManager* sounds = SoundManager::Instance();
    if (!musicImage || !sounds) return;
    musicImage->sprite = sounds->MusicEnable() ? musicEnableSprite : musicDisableSprite;
}

void UIController::UpdateSoundState() {
    SoundManager* sounds = SoundManager::Instance();
    if (!soundImage || !sounds) return;
    soundImage->sprite = sounds->SoundEnable() ? soundEnableSprite : soundDisableSprite;
}

// The special and reward flags are cleared first because OpenGamePlay loads a level straight away.
void UIController::OnButtonGameplayClicked() {
    if (GameController* game = GameController::Instance()) {
        game->specialLevel = false;
        game->rewardLevel = false;
    }
    PlayEffect("sfx_btn_play");
    HideMenuCrossAds();
    OpenGamePlay();
}

void UIController::HideMenuCrossAds() {
    MainMenu* menu = mainMenu ? mainMenu->GetComponent<MainMenu>() : nullptr;
    if (menu && menu->crossAds) menu->crossAds->HideCrossAds();
}

// Loads the level behind the fade without switching screens (the roots stay as they are).
void UIController::OnPlayButtonClick() {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayAudioClip(sounds->playButton);
    engine::Ref<UIController> self(this);
    StartFadeScreen([self] {
        GameController* game = GameController::Instance();
        // `self` is tested last on purpose: the level is loaded even if this controller has gone,
        // and only the fallback to the list needs it.
        if (game && !game->LoadLevel(game->currentLevelID, false) && self) self->ShowListInstead();
    });
    PlayMusic(&SoundManager::listMusicGamePlay);
}

// Unlike OpenListLevel, this changes neither uiState nor the screen roots itself; it only calls
// the list's OnOpen once the screen is covered. The music changes at the tap, ahead of the fade.
void UIController::OnClickSelectLevel() {
    HideMenuCrossAds();
    engine::Ref<ListLevel> list = listLevel;
    StartFadeScreen([list] {
        if (list) list->OnOpen(false, true);
    });
    PlayMusic(&SoundManager::listMusicSelectLevel);
}

// On the gameplay screen the shop opens only in state Playing. A waiting game refuses silently,
// while in other states the tap still sounds but opens nothing. Outside gameplay the game's state
// does not matter.
void UIController::OnOpenShop() {
    if (IsWaitingInGameplay(uiState)) return;
    PlayEffect("sfx_button_shop");
    GameController* game = GameController::Instance();
    if (uiState == UIState::GamePlay && game && game->currentState != GameController::State::Playing) return;
    if (ShopPopup* shop = shopPopup.get()) shop->OnOpen();
}

void UIController::OnOpenGif() {
    if (GifPopup* gift = gifPopup.get()) gift->OnOpen();
}

// Asks the level for the skill, but only in play. The guide is not opened here; that happens when
// the board sends skillArmed.
void UIController::UserBroken() {
    GameController* game = GameController::Instance();
    if (!game || game->currentState != GameController::State::Playing) return;
    PlayEffect("sfx_button_broken");
    if (Level* level = game->currentLevel.get()) level->UserSkill();
}

// Needs only a current level; unlike UserBroken it does not check the game's state.
void UIController::RollBack() {
    GameController* game = GameController::Instance();
    if (Level* level = game ? game->currentLevel.get() : nullptr) level->RollBack();
}

void UIController::OnPolicyButtonClick() {
    if (Bridge* bridge = Bridge::Instance()) bridge->PrivacyPolicy();
}

void UIController::Update() {
    if (uiState != UIState::GamePlay || !settingGroupShowing) return;
    // Presses on the UI are left out, so a tap on one of the group's own buttons does not fold the
    // group under it.
    if (engine::Input::GetMouseButtonDown() && !InputUtil::CheckTouchUI()) OnSettingButtonClick();
}

// settingGroupShowing flips when an animation starts, not when it ends, so it names the state
// being moved to. Taps are ignored until the animation is over, which keeps opening and closing
// from overlapping.
void UIController::OnSettingButtonClick() {
    if (isPlaySettingAnim) return;
    if (settingGroupShowing) {
        ZoomInSetting();
    } else {
        ZoomOutSetting();
    }
}

void UIController::OnMusicButtonClick() {
    SoundManager* sounds = SoundManager::Instance();
    if (!sounds) return;
    // The new setting is written before the icon and the background music are updated, as both
    // follow from it.
    sounds->SetMusicEnable(!sounds->MusicEnable());
    UpdateMusicState();
    sounds->UpdateSoundBG();
}

void UIController::OnSoundButtonClick() {
    SoundManager* sounds = SoundManager::Instance();
    if (!sounds) return;
    sounds->SetSoundEnable(!sounds->SoundEnable());
    UpdateSoundState();
}

void UIController::ZoomOutSetting() {
    settingGroupShowing = true;
    isPlaySettingAnim = true;
    PlayEffect("sfx_btn_setting_show");
    StopSettingTweens();
    engine::Ref<UIController> self(this);
    for (size_t i = 0; i < listSettingButton.size(); ++i) {
        engine::GameObject* button = listSettingButton[i].get();
        if (!button) continue;
        auto& tween = engine::Tween::Scale(button->transform(), 1.0f, kSettingTweenSeconds)
                          .SetDelay(static_cast<float>(i) * kSettingStepSeconds)
                          .SetUnscaled();
        // The last button finishes last, so it alone clears the flag that blocks further taps.
        // That entry must therefore refer to a live button.
        if (i + 1 == listSettingButton.size())
            tween.OnComplete([self] {
                if (self) self->isPlaySettingAnim = false;
            });
        settingTweens_.emplace_back(&tween);
    }
}

// Folds in reverse order. `k` counts up and the index is n - k, which avoids running an unsigned
// counter below zero. With four buttons, index 3 starts at 0.2 s and index 0 at 0.8 s, ending at
// 1.05 s.
void UIController::ZoomInSetting() {
    settingGroupShowing = false;
    isPlaySettingAnim = true;
    PlayEffect("sfx_btn_setting_close");
    StopSettingTweens();
    engine::Ref<UIController> self(this);
    size_t n = listSettingButton.size();
    for (size_t k = 1; k <= n; ++k) {
        engine::GameObject* button = listSettingButton[n - k].get();
        if (!button) continue;
        auto& tween = engine::Tween::Scale(button->transform(), 0.0f, kSettingTweenSeconds)
                          .SetDelay(static_cast<float>(k) * kSettingStepSeconds)
                          .SetUnscaled();
        // Here k == n means index 0, the first button in display order and the last to fold, so it
        // is the one that ends the animation.
        if (k == n)
            tween.OnComplete([self] {
                if (self) self->isPlaySettingAnim = false;
            });
        settingTweens_.emplace_back(&tween);
    }
}

// Entering the main menu must leave the group closed even while it was still unfolding: the running
// tweens are stopped, or they would grow the buttons again after this.
void UIController::ResetZoomSetting() {
    StopSettingTweens();
    settingGroupShowing = false;
    // Cleared by hand because the handler that normally does it belongs to a tween that has just
    // been stopped.
    isPlaySettingAnim = false;
    for (auto& button : listSettingButton) {
        if (button) button->transform().SetLocalScale({0, 0, 0});
    }
}

// Tests whether the buttons are active, not their size: folded buttons have scale 0 but still
// count. The caller therefore checks settingGroupShowing as well.
bool UIController::SettingsOnScreen() const {
    for (const auto& button : listSettingButton)
        if (button && button->activeInHierarchy()) return true;
    return false;
}

// Entries are references that may be empty by now, hence the test before Kill. Both zoom methods
// call this first, so old tweens do not pull the same buttons towards another scale.
void UIController::StopSettingTweens() {
    for (auto& tween : settingTweens_) {
        if (tween) tween->Kill();
    }
    settingTweens_.clear();
}

// Works from the topmost layer down, and the first match takes the key, so one press closes one
// thing. The order of the checks is the behaviour: moving a screen's check above the popups would
// leave the screen from under an open popup.
bool UIController::OnBack() {
    // A rewarded video lies over everything: back closes it (a skip, nothing paid).
    if (platform::AdVideoOverlay* video = platform::AdVideoOverlay::Showing()) {
        video->Close();
        return true;
    }
    // This list and the explainer are checked ahead of the fade test, so they can be closed even
    // while a fade is running.
    if (shortcutOverlay && shortcutOverlay->open()) {
        shortcutOverlay->Close();
        return true;
    }
    if (explainer && explainer->showing()) {
        explainer->Dismiss();
        return true;
    }
    // A switch behind the fade is already on its way; a second one would run it twice.
    if (fadeScreen && fadeScreen->gameObject().activeSelf()) return false;
    if (GameController* game = GameController::Instance();
        game && game->testPlay() && uiState == UIState::GamePlay &&
        game->currentState == GameController::State::Playing) {
        // Only a test board in state Playing is left this way; in other states the key goes on to
        // the checks below. The controller is looked up again because the callback runs after the
        // cover fade.
        StartFadeScreen([] {
            if (UIController* c = UIController::Instance()) c->ReturnToEditor();
        });
        return true;
    }
    // An armed skill is given up, as a tap on its cancel area does.
    if (skillGuide && skillGuide->isOpen()) {
        skillGuide->Close();
        return true;
    }
    // activeInHierarchy also requires active parents, so a popup left active under a hidden screen
    // does not swallow the key.
    if (ratePopup && ratePopup->gameObject().activeInHierarchy()) {
        ratePopup->OnClose();
        return true;
    }
    if (revivePopup && revivePopup->gameObject().activeInHierarchy()) {
        revivePopup->OnClose();
        return true;
    }
    if (nodePopup && nodePopup->gameObject().activeInHierarchy()) {
        nodePopup->OnClose();
        return true;
    }
    if (shopPopup && shopPopup->gameObject().activeInHierarchy()) {
        shopPopup->OnExit();
        return true;
    }
    // The gift is declined only once its decline button may be pressed; until then back does nothing.
    if (gifPopup && gifPopup->gameObject().activeInHierarchy()) {
        // The key counts as used even when the button is not ready, which keeps it from reaching
        // the screens behind the gift.
        if (gifPopup->btnLoseIt && gifPopup->btnLoseIt->interactable) gifPopup->OnClose();
        return true;
    }
    if (winPopup && winPopup->gameObject().activeInHierarchy()) {
        // Back takes the same way out as the popup's choice of the level list.
        winPopup->OnClickSelectLevel();
        return true;
    }
    // The group stays open on the HUD behind other screens; Escape folds it only where the player sees it.
    if (settingGroupShowing && !isPlaySettingAnim && SettingsOnScreen()) {
        ZoomInSetting();
        return true;
    }
    // The screens come last, once nothing lies over them, and each decides for itself what back
    // means.
    if (uiState == UIState::SelectLevel && listLevel) {
        listLevel->OnClickBackToMainMenu();
        return true;
    }
    if (uiState == UIState::Workshop && workshop) {
        workshop->OnBack();
        return true;
    }
    if (uiState == UIState::Editor && editor) {
        editor->OnBack();
        return true;
    }
    // Reached on the main menu, and in ordinary gameplay with nothing open to close: back does
    // nothing there, and the caller is told so.
    return false;
}

}  // namespace pinwood
