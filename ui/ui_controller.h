#pragma once
// The screen controller: owns the three screens (gameplay, main menu, level select) and switches between
// them behind a full-screen fade; shows and hides the gameplay HUD and the warning; holds the popups; runs
// the settings group with the music and sound switches. Shows what the board tells (GameEvents) while it
// is the one controller. Reached by everyone through Instance().

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/listener_list.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/level_data.h"
#include "ui/ui_state.h"

namespace pinwood {

class Explainer;
class GifPopup;
class ListLevel;
class NodePopup;
class RatePopup;
class RevivePopup;
class RewardButton;
class ShopPopup;
class ShortcutOverlay;
class SkillGuide;
class WinPopup;
class WorkshopScreen;
class EditorScreen;

using Callback = std::function<void()>;

class UIController : public engine::Component {
  public:
    static constexpr float kFadeSeconds = 0.45f;
    static constexpr float kSettingTweenSeconds = 0.25f;
    static constexpr float kSettingStepSeconds = 0.2f;
    /// How long a reward is marked on screen (unscaled).
    static constexpr float kRewardSeconds = 1.6f;

    /// The first controller created; null before it and after it is destroyed.
    static UIController* Instance() { return instance_; }

    /// The screen showing; gameplay from creation.
    UIState uiState = UIState::GamePlay;

    // Everything below is set by the screen layout and owned by the scene.
    engine::Ref<engine::GameObject> gamePlay;
    engine::Ref<engine::GameObject> mainMenu;
    /// The level-select screen; its own object is the screen's root.
    engine::Ref<ListLevel> listLevel;
    /// The player's own boards; its own object is the screen's root.
    engine::Ref<WorkshopScreen> workshop;
    /// The workshop's editor; its own object is the screen's root.
    engine::Ref<EditorScreen> editor;
    /// The settings group's buttons in display order; at least one, or the group never stops animating.
    std::vector<engine::Ref<engine::GameObject>> listSettingButton;
    engine::Ref<engine::Image> musicImage;
    std::shared_ptr<engine::Texture> musicEnableSprite, musicDisableSprite;
    engine::Ref<engine::Image> soundImage;
    std::shared_ptr<engine::Texture> soundEnableSprite, soundDisableSprite;
    /// "LEVEL n"; the game controller writes it at each level load.
    engine::Ref<engine::Text> levelName;
    /// HUD pieces HideUi hides and ShowUi shows.
    std::vector<engine::Ref<engine::GameObject>> listHide;
    engine::Ref<engine::GameObject> warning;
    engine::Ref<WinPopup> winPopup;
    engine::Ref<RatePopup> ratePopup;
    engine::Ref<RevivePopup> revivePopup;
    engine::Ref<NodePopup> nodePopup;
    /// The breaking skill's guide; hidden until its video pays.
    engine::Ref<SkillGuide> skillGuide;
    engine::Ref<ShopPopup> shopPopup;
    engine::Ref<GifPopup> gifPopup;
    engine::Ref<engine::GameObject> hintObj;
    /// The game screen's look offer; hidden at each level load and re-rolled after it.
    engine::Ref<RewardButton> rewardButton;
    /// The first-meeting lines (ui/explainer).
    engine::Ref<Explainer> explainer;
    /// The list of the desktop's keys (F1 or ?).
    engine::Ref<ShortcutOverlay> shortcutOverlay;
    /// Full-screen cover; inactive while not fading.
    engine::Ref<engine::Image> fadeScreen;

    bool settingGroupShowing = false;
    bool isPlaySettingAnim = false;

    void OpenGamePlay();
    void OpenMainMenu();
    /// Refused while a level is being set up or played out (gameplay in state Waiting).
    void OpenListLevel();
    /// The workshop, from the main menu (or at start-up with `--workshop DIR`).
    void OpenWorkshop();
    /// The editor on board `n` of the workshop folder; the workshop stays when it cannot be opened.
    void OpenEditor(int n);
    /// Test play of a board from the editor, on the game screen; the editor comes back when it is won,
    /// skipped or left (back, the level list).
    void OpenTestPlay(const LevelData& board);
    /// From test play back to the editor as it was.
    void ReturnToEditor();
    /// Covers the screen, runs `callback` at full cover and uncovers.
    void StartFadeScreen(Callback callback);
    void EndFadeScreen();
    void HideUi();
    void ShowUi();
    void ShowWarning();
    void HideWarning();
    void UpdateMusicState();
    void UpdateSoundState();

    // Button handlers bound by the layout.
    void OnButtonGameplayClicked();
    /// Hides the main menu's promotion (play and select level leave the menu).
    void HideMenuCrossAds();
    void OnPlayButtonClick();
    void OnClickSelectLevel();
    void OnOpenShop();
    void OnOpenGif();
    void UserBroken();
    void RollBack();
    void OnPolicyButtonClick();
    void OnSettingButtonClick();
    void OnMusicButtonClick();
    void OnSoundButtonClick();

    void ZoomOutSetting();
    void ZoomInSetting();
    void ResetZoomSetting();

    /// After a load that put no level on the board (its file is missing or bad): leaves for the level list,
    /// so the player is never stranded on an empty or finished board.
    void ShowListInstead();

    /// Escape: close a rewarded video, the list of keys or the topmost popup, fold the settings, or go back
    /// one screen. True
    /// when it did something.
    bool OnBack();

    void Awake() override;
    void Start() override;
    /// A press on the board (outside the UI) folds an open settings group as its button would, and still
    /// acts on the board: there is no catcher over the board, so board taps never count as UI taps.
    void Update() override;
    void OnDestroy() override;

  private:
    void SetScreens(bool gameplay, bool menu, bool list, bool workshopShown = false,
                    bool editorShown = false);
    void SetState(UIState state);
    void StopSettingTweens();
    void ListenToBoard();
    bool SettingsOnScreen() const;

    std::vector<engine::Ref<engine::Tween>> settingTweens_;
    std::vector<engine::ListenerConnection> boardListeners_;
    static UIController* instance_;
};

}  // namespace pinwood
