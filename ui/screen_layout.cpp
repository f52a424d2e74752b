/*
 * Assembles the game's object tree in code and wires the pieces together. Build creates the sound
 * manager, the rate controller and the canvas, then runs one helper per screen or popup; the
 * helpers fill in fields of the shared UIController or return what they built for Build to store.
 * Canvas children are created back to front, so the build order is also the drawing order. The
 * UIController's host stays inactive while its fields are being set, and switching it on is the
 * last step.
 */
#include "ui/screen_layout.h"

#include <string>

#include "core/resources_cache.h"
#include "core/section_settings.h"
#include "core/sound_manager.h"
#include "core/task_util.h"
#include "core/ui_factory.h"
#include "core/warning.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_warm_up.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "game/game_controller.h"
#include "game/skill_guide.h"
#include "services/cross_ads_event.h"
#include "ui/base_button.h"
#include "ui/button_effect.h"
#include "ui/camera_viewport_handle.h"
#include "ui/editor_screen.h"
#include "ui/explainer.h"
#include "ui/fullscreen_switch.h"
#include "ui/game_play.h"
#include "ui/list_level.h"
#include "ui/list_level_layout.h"
#include "ui/looks_layout.h"
#include "ui/main_menu.h"
#include "ui/node_popup.h"
#include "ui/popup_layout.h"
#include "ui/progress_notice.h"
#include "ui/rate_controller.h"
#include "ui/rate_popup.h"
#include "ui/revive_popup.h"
#include "ui/reward_button.h"
#include "ui/ribbon.h"
#include "ui/scale_screen.h"
#include "ui/shortcut_overlay.h"
#include "ui/skill_guide_layout.h"
#include "ui/ui_controller.h"
#include "ui/win_popup.h"
#include "ui/workshop_screen.h"

namespace pinwood {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using Place = UiFactory::Place;

// Anchors are fractions of the parent, x from the left and y from the bottom. Since y grows
// upwards, a place hung from kTop needs a negative offset to land inside the screen and one on
// kBottom a positive offset.
constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f};
constexpr float kRound = 76;    // round HUD buttons
constexpr float kSetting = 50;  // buttons of the settings group
constexpr float kSettingGap = 4;
// The settings button is centred at -56 and 76 high, so it ends at -94 and leaves 6 units above
// the group. Moving or enlarging that button means revisiting this value.
constexpr float kSettingTop = -100;  // the group's top edge, just under the settings button
const Color kDim = Color::Hex(0x1a120c, 0.55f);
constexpr float kLoadLaterSeconds = 0.05f;

// Keeps the given order but drops paths that do not load. The list can therefore be shorter than
// the call or empty, and an index into it need not match a position in the arguments.
ClipList LoadClips(std::initializer_list<const char*> paths) {
    ClipList clips;
    for (const char* path : paths) {
        if (auto clip = ResourcesCache::Load<engine::AudioClip>(path)) clips.push_back(clip);
    }
    return clips;
}

// Effects, music and the page turn get a source each, so the looping track and the fixed page clip
// do not share settings with one-off sounds.
void BuildSoundManager() {
    auto& object = GameObject::Create("SoundManager");
    auto& effects = object.AddComponent<engine::AudioSource>();
    auto& music = GameObject::Create("Music", &object.transform()).AddComponent<engine::AudioSource>();
    music.loop = true;
    auto& page = GameObject::Create("PageTurn", &object.transform()).AddComponent<engine::AudioSource>();
    page.clip = ResourcesCache::Load<engine::AudioClip>("Sounds/page_turn");

    auto& sounds = object.AddComponent<SoundManager>();
    sounds.audioSource = effects;
    sounds.backgroundSound = music;
    sounds.nextPageLevelAudioSource = page;
    sounds.listMusicGamePlay = LoadClips({"Music/game_1", "Music/game_2"});
    // The first screen needs only the game music: the rest loads once the first frames are on screen, so
    // the board is not held up by sounds it does not play yet.
    engine::Ref<SoundManager> later(sounds);
    // The manager is already in use when this runs, so for the first 0.05 seconds the lists and
    // clips filled here are still empty. The handle is tested because the manager may be gone by
    // then.
    TaskUtil::Delay(
        object,
        [later] {
            if (!later) return;
            later->listMusicMainMenu = LoadClips({"Music/menu_1", "Music/menu_2"});
            later->listMusicSelectLevel = LoadClips({"Music/list_1", "Music/list_2"});
            later->listDialogWin =
                LoadClips({"Sounds/dialog_win_1", "Sounds/dialog_win_2", "Sounds/dialog_win_3"});
            later->playButton = ResourcesCache::Load<engine::AudioClip>("Sounds/play_button");
            later->choiceLevel = ResourcesCache::Load<engine::AudioClip>("Sounds/choice_level");
            later->winSound = LoadClips({"Sounds/win_1"});
            later->loseSound = LoadClips({"Sounds/lose_1"});
        },
        kLoadLaterSeconds);
}

GameObject& Screen(const char* name, GameObject& canvas) {
    return UiFactory::Fill(name, canvas);
}

// Presses are split by owner: UIController handlers go through `call`, the level list and skip go
// to the GamePlay component added here, the hint goes to the game controller and fullscreen to a
// static switch.
void BuildHud(UIController& ui, GameObject& root) {
    auto& play = root.AddComponent<GamePlay>();
    engine::Ref<UIController> c(ui);
    engine::Ref<GamePlay> hud(play);
    // Turns a UIController member function into a plain callback. Each callback copies the handle
    // instead of keeping the reference, so a press after the controller is destroyed does nothing.
    auto call = [c](void (UIController::*handler)()) {
        return [c, handler] {
            if (c) (c.get()->*handler)();
        };
    };

    auto& top = UiFactory::Fill("HudTop", root);
    auto& level = UiFactory::Rect("LevelName", top, {kTop, {0, -56}, {300, 64}});
    ui.levelName = UiFactory::Label(level, "LEVEL " + std::to_string(SectionSettings::CurrentLevel()), 40);

    UiFactory::Button<BaseButton>("ButtonSettings", top, {kTopLeft, {52, -56}, {kRound, kRound}},
                                  "UI/button_settings", call(&UIController::OnSettingButtonClick));
    struct Setting {
        const char* name;
        const char* sprite;
        std::function<void()> press;
    } settings[] = {
        {"ButtonMusic", "UI/button_music_on", call(&UIController::OnMusicButtonClick)},
        {"ButtonSound", "UI/button_sound_on", call(&UIController::OnSoundButtonClick)},
        {"ButtonFullscreen", "UI/button_fullscreen", [] { FullscreenSwitch::Toggle(); }},
        {"ButtonPolicy", "UI/button_policy", call(&UIController::OnPolicyButtonClick)},
    };
    // The column ends where it did with three larger buttons: the levels lay their slots out clear of that
    // strip (levelcheck's safe area).
    float y = kSettingTop - kSetting / 2;
    // The centres come out at -125, -179, -233 and -287, so the column ends at -312. Each handler
    // is moved out of its entry, which leaves the table good for a single pass.
    for (Setting& s : settings) {
        auto& button = UiFactory::Button<BaseButton>(s.name, top, {kTopLeft, {52, y}, {kSetting, kSetting}},
                                                     s.sprite, std::move(s.press));
        // Zero scale keeps the buttons out of sight although their positions are final, so
        // revealing the group is a matter of scale alone.
        button.transform().SetLocalScale({0, 0, 0});
        ui.listSettingButton.emplace_back(button.gameObject());
        y -= kSetting + kSettingGap;
    }
    // The indices follow the table above: 0 is music, 1 sound, 2 fullscreen. Reordering or
    // inserting entries there needs the same change here, or the switch and the on/off pictures
    // end up on the wrong buttons.
    ui.listSettingButton[2]->AddComponent<FullscreenSwitch>();
    ui.musicImage = ui.listSettingButton[0]->GetComponent<engine::Image>();
    ui.soundImage = ui.listSettingButton[1]->GetComponent<engine::Image>();
    ui.musicEnableSprite = UiFactory::Sprite("UI/button_music_on");
    ui.musicDisableSprite = UiFactory::Sprite("UI/button_music_off");
    ui.soundEnableSprite = UiFactory::Sprite("UI/button_sound_on");
    ui.soundDisableSprite = UiFactory::Sprite("UI/button_sound_off");

    UiFactory::Button<BaseButton>("ButtonLevelList", top, {kTopRight, {-52, -56}, {kRound, kRound}},
                                  "UI/button_list", [hud] {
                                      if (hud) hud->OnClickSelectLevel();
                                  });
    UiFactory::Button<BaseButton>("ButtonShop", top, {kTopRight, {-52, -56 - kRound - 10}, {kRound, kRound}},
                                  "UI/button_shop", call(&UIController::OnOpenShop));
    // Two steps of 86 and an extra 10 put the centre at -238. The extra makes room for the larger
    // 84-unit size: the button starts at -196, 16 units below the end of the shop button at -180.
    RewardButton& offer = LooksLayout::BuildRewardButton(
        "ButtonRewardItem", top, {kTopRight, {-52, -56 - 2 * (kRound + 10) - 10}, {kRound + 8, kRound + 8}});
    ui.rewardButton = offer;

    auto& bottom = UiFactory::Fill("HudBottom", root);
    // Spreads four centres, 116 apart, evenly about the middle: -174, -58, 58 and 174. The factor
    // 1.5 is half of the three steps between them, so a fifth button would need 2.
    float x = -1.5f * (kRound + 40);
    auto& hint = UiFactory::Button<ButtonEffect>("ButtonHint", bottom, {kBottom, {x, 72}, {84, 84}},
                                                 "UI/button_hint", [] {
                                                     // Looked up at press time, not captured, so a press
                                                     // reaches whichever controller exists then and does
                                                     // nothing when there is none.
                                                     if (GameController* game = GameController::Instance())
                                                         game->OnHint();
                                                 });
    ui.hintObj = hint.gameObject();
    x += kRound + 40;
    UiFactory::Button<ButtonEffect>("ButtonSkip", bottom, {kBottom, {x, 72}, {84, 84}}, "UI/button_skip",
                                    [hud] {
                                        if (hud) hud->OnClickSkipLevel();
                                    });
    x += kRound + 40;
    UiFactory::Button<ButtonEffect>("ButtonUndo", bottom, {kBottom, {x, 72}, {84, 84}}, "UI/button_undo",
                                    call(&UIController::RollBack));
    x += kRound + 40;
    UiFactory::Button<ButtonEffect>("ButtonSkill", bottom, {kBottom, {x, 72}, {84, 84}}, "UI/button_skill",
                                    call(&UIController::UserBroken));
    // The two groups are handed over whole, so a button added under either is included without
    // further wiring. The warning hangs from the root and is not part of the list.
    ui.listHide = {top, bottom};

    // A sign the player reads at a glance: the board is stuck, the verdict is coming.
    auto& warning = UiFactory::Rect("Warning", root, {kCentre, {0, 250}, {440, 130}});
    UiFactory::AddImage(warning, "UI/warning_sign").raycastTarget = false;
    warning.AddComponent<Warning>();
    auto& words = UiFactory::Rect("WarningText", warning, {kCentre, {50, 4}, {310, 80}});
    UiFactory::Label(words, Warning::kMessage, 32);
    warning.SetActive(false);
    ui.warning = warning;
}

// The menu has two parents: its buttons sit under the canvas root, the backdrop and logo under the
// camera. Switching the root off does not hide the pictures, so MainMenu gets handles to them and
// each is deactivated here separately.
MainMenu& BuildMainMenu(UIController& ui, GameObject& root, engine::Camera& camera) {
    engine::Ref<UIController> c(ui);
    auto& menu = root.AddComponent<MainMenu>();
    // World pictures riding on the camera, in front of anything the board left behind.
    auto& backdrop = GameObject::Create("MenuBackdrop", &camera.transform());
    backdrop.transform().SetLocalPosition({0, 0, 6});
    auto& backdropSprite = backdrop.AddComponent<engine::SpriteRenderer>();
    backdropSprite.sprite = UiFactory::Sprite("UI/bg_menu");
    menu.backdrop = backdropSprite;
    auto& logo = GameObject::Create("MenuLogo", &camera.transform());
    // The height is read once, at build time: a camera size of 5 puts the logo 2 units above the
    // centre, and nothing here moves it if the size changes later. Depth 5 is one unit nearer than
    // the backdrop.
    logo.transform().SetLocalPosition({0, camera.orthographicSize * 0.4f, 5});
    menu.skeleton = logo.AddComponent<engine::SkeletonAnimation>("Skeletons/logo");
    backdrop.SetActive(false);
    logo.SetActive(false);

    auto& play = UiFactory::Button<BaseButton>("ButtonPlay", root, {kCentre, {0, -170}, {300, 110}},
                                               "UI/button_wide_green", [c] {
                                                   if (c) c->OnButtonGameplayClicked();
                                               });
    UiFactory::Label(play.gameObject(), "PLAY", 52);
    engine::Ref<MainMenu> m(menu);
    UiFactory::Button<BaseButton>("ButtonMenuLevelList", root, {kCentre, {-60, -300}, {kRound, kRound}},
                                  "UI/button_list", [m] {
                                      if (m) m->OnClickSelectLevel();
                                  });
    UiFactory::Button<BaseButton>("ButtonMenuShop", root, {kCentre, {60, -300}, {kRound, kRound}},
                                  "UI/button_shop", [c] {
                                      if (c) c->OnOpenShop();
                                  });
    auto& workshop = UiFactory::Button<BaseButton>("ButtonWorkshop", root, {kCentre, {0, -420}, {260, 90}},
                                                   "UI/button_wide_green", [m] {
                                                       if (m) m->OnClickWorkshop();
                                                   });
    UiFactory::Label(workshop.gameObject(), "WORKSHOP", 36);
    menu.crossAds = CrossAdsEvent::CreateSlot(root, kCentre, {0, 10}, 0.7f);
    return menu;
}

// The root is switched off before WinPopup is added, so the popup does not start until it is first
// shown, with its fields already set. Its confetti is added afterwards by BuildWinEffects.
void BuildWinPopup(UIController& ui, GameObject& canvas) {
    auto& root = UiFactory::Fill("WinPopup", canvas);
    root.SetActive(false);
    auto& popup = root.AddComponent<WinPopup>();
    engine::Ref<WinPopup> p(popup);
    auto& panel = UiFactory::Fill("WinPanel", root);
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    // The contents begin fully transparent, so activating the root is not enough to show them: the
    // alpha of popup.container has to be raised too.
    group.alpha = 0;
    popup.container = group;
    Ribbon::Titled("WinRibbon", panel, {kTop, {0, -150}, {440, 120}}, "WELL DONE!", 46);
    auto& won = UiFactory::Rect("WinLevel", panel, {kTop, {0, -240}, {300, 60}});
    popup.levelLabel = UiFactory::Label(won, "", 38);
    // Added before the buttons so that it is drawn behind them. It spans 50 to 300 units from the
    // bottom; Next covers 170 to 270 and the round buttons 82 to 158, while the reward button
    // starts above it at 325.
    auto& strip = UiFactory::Rect("WinStrip", panel, {kBottom, {0, 175}, {460, 250}});
    UiFactory::AddImage(strip, "UI/panel_small");

    auto& next = UiFactory::Button<BaseButton>("ButtonNext", panel, {kBottom, {0, 220}, {260, 100}},
                                               "UI/button_wide_green", [p] {
                                                   if (p) p->OnClickNextLevel();
                                               });
    UiFactory::Label(next.gameObject(), "NEXT", 46);
    popup.nextButton = next.gameObject();
    auto& replay = UiFactory::Button<BaseButton>(
        "ButtonReplay", panel, {kBottom, {-150, 120}, {kRound, kRound}}, "UI/button_replay", [p] {
            if (p) p->OnClickReplayLevel();
        });
    popup.replayButton = replay.gameObject();
    UiFactory::Button<BaseButton>("ButtonWinLevelList", panel, {kBottom, {150, 120}, {kRound, kRound}},
                                  "UI/button_list", [p] {
                                      if (p) p->OnClickSelectLevel();
                                  });
    popup.rewardButton =
        LooksLayout::BuildRewardButton("ButtonWinRewardItem", panel, {kBottom, {0, 380}, {110, 110}});
    popup.crossAds = CrossAdsEvent::CreateSlot(panel, kTop, {0, -380}, 0.9f);
    ui.winPopup = popup;
}

// Confetti bursting up from both lower corners of the view; they ride on the camera like the menu's art.
void BuildWinEffects(WinPopup& popup, engine::Camera& camera) {
    for (int side : {-1, 1}) {
        auto& corner =
            GameObject::Create(side < 0 ? "WinConfettiLeft" : "WinConfettiRight", &camera.transform());
        // Starts 0.3 units below the lower edge of the view, at -5.3 for a camera size of 5, so
        // pieces enter from off screen. The sideways offset of 2.4 is fixed and does not follow
        // the view's width.
        corner.transform().SetLocalPosition({side * 2.4f, -camera.orthographicSize - 0.3f, 9});
        for (int k = 0; k < 3; ++k) {
            auto& piece = GameObject::Create("Confetti", &corner.transform());
            auto& fx = piece.AddComponent<engine::ParticleSystem>();
            fx.texture = UiFactory::Sprite("Particles/confetti_" + std::to_string(k + (side > 0 ? 3 : 0)));
            fx.burstCount = 22;
            fx.lifetime = 2.4f;
            fx.startSpeed = 7.5f + 2.5f * k;  // one speed per system: three arcs, not one
            fx.gravity = 7;
            fx.direction = 90 - side * 18.0f;
            fx.spreadDegrees = 70;
            fx.startSize = 0.34f;
            fx.endSize = 0.26f;
            fx.speedJitter = 0.3f;  // scattered, not three rigid arcs
            fx.spinDegrees = 540;
            fx.drag = 0.6f;
            // The seeds are 7, 9 and 11 on the left and 8, 10 and 12 on the right, so no two of
            // the six systems share one.
            fx.randomSeed = static_cast<uint32_t>(7 + k * 2 + (side > 0));
        }
        // The popup gets one system per corner, on the parent object. Its burst is zero, so it
        // adds no pieces to those of its three children.
        popup.fxWin.emplace_back(corner.AddComponent<engine::ParticleSystem>());
        popup.fxWin.back()->burstCount = 0;
    }
}

RatePopup& BuildRatePopup(GameObject& canvas) {
    auto& root = UiFactory::Fill("RatePopup", canvas);
    // Built inactive: the popup wires its stars when first shown, once everything below is in place.
    root.SetActive(false);
    UiFactory::AddImage(root, "", kDim);
    auto& popup = root.AddComponent<RatePopup>();
    engine::Ref<RatePopup> p(popup);
    auto& panel = UiFactory::Rect("RatePanel", root, {kCentre, {0, 0}, {440, 340}});
    // Showing this popup takes two steps: activating the root and scaling the panel, kept as
    // popup.container, up from zero.
    panel.transform().SetLocalScale({0, 0, 0});
    UiFactory::AddImage(panel, "UI/panel_small");
    auto& title = UiFactory::Rect("RateTitle", panel, {kTop, {0, -70}, {400, 60}});
    UiFactory::Label(title, "ENJOYING PINWOOD?", 32);
    popup.container = panel;
    popup.spActive = UiFactory::Sprite("UI/star_on");
    popup.spInActive = UiFactory::Sprite("UI/star_off");
    for (int i = 0; i < RatePopup::kStars; ++i) {
        // Centres are 76 apart around i = 2, which gives -152, -76, 0, 76 and 152 for five stars.
        // The 2 is fixed, so another kStars would set the row off centre.
        auto& star =
            UiFactory::Button<ButtonEffect>("RateStar" + std::to_string(i + 1), panel,
                                            {kCentre, {(i - 2) * 76.0f, 10}, {68, 68}}, "UI/star_off", [] {});
        popup.buttons.emplace_back(star);
    }
    auto& rate = UiFactory::Button<BaseButton>("ButtonRate", panel, {kBottom, {0, 70}, {240, 90}},
                                               "UI/button_wide_green", [p] {
                                                   if (p) p->OnRateButtonClick();
                                               });
    UiFactory::Label(rate.gameObject(), "RATE", 40);
    popup.btnRate = rate;
    popup.crossAds = CrossAdsEvent::CreateSlot(root, kCentre, {0, -330}, 0.9f);
    return popup;
}

}  // namespace

UIController& ScreenLayout::Build(engine::Camera& camera) {
    BuildSoundManager();

    auto& rateHost = GameObject::Create("RateController");
    auto& rateController = rateHost.AddComponent<RateController>();

    GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    auto& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
    // Set before ScaleScreen is added, because that component applies itself at creation and works
    // against the UI's reference shape.
    scaler.referenceResolution = {kReferenceWidth, kReferenceHeight};
    camera.gameObject().AddComponent<ScaleScreen>(engine::Ref<engine::CanvasScaler>(scaler));
    if (GameController* game = GameController::Instance()) game->canvasScaler = scaler;
    camera.gameObject().AddComponent<CameraViewportHandle>(engine::Ref<engine::Camera>(camera));

    // Built inactive so that nothing starts before the controller is wired; it goes live at the end.
    auto& host = GameObject::Create("UIController");
    host.SetActive(false);
    auto& ui = host.AddComponent<UIController>();

    auto& gamePlay = Screen("GamePlay", canvas);
    BuildHud(ui, gamePlay);
    ui.skillGuide = SkillGuideLayout::Build(gamePlay, camera);
    ui.gamePlay = gamePlay;
    // Gameplay is the one screen left active. This screen and the three after it are switched off
    // before their contents are added, so those components do not start while the layout is being
    // built.
    auto& mainMenu = Screen("MainMenu", canvas);
    mainMenu.SetActive(false);
    MainMenu& menu = BuildMainMenu(ui, mainMenu, camera);
    ui.mainMenu = mainMenu;
    auto& list = Screen("LevelSelect", canvas);
    list.SetActive(false);
    ui.listLevel = ListLevelLayout::Build(list);
    auto& workshop = Screen("Workshop", canvas);
    workshop.SetActive(false);
    ui.workshop = BuildWorkshopScreen(workshop);
    auto& editor = Screen("Editor", canvas);
    editor.SetActive(false);
    ui.editor = BuildEditorScreen(editor);
    // The menu's and the level list's full-screen pictures are not on the first screen: they are decoded
    // once it is up, so opening either later does not stall its fade.
    auto& warmUp = GameObject::Create("PictureWarmUp").AddComponent<engine::TextureWarmUp>();
    // Reads the sprites back from the built screens, so it has to follow both. The level list's
    // container must carry an Image, since the result is dereferenced directly.
    warmUp.textures = {menu.backdrop->sprite, ui.listLevel->container->GetComponent<engine::Image>()->sprite};

    BuildWinPopup(ui, canvas);
    // Depends on the line before, which sets ui.winPopup.
    BuildWinEffects(*ui.winPopup, camera);
    ui.revivePopup = PopupLayout::BuildRevive(canvas);
    ui.nodePopup = PopupLayout::BuildNode(canvas);
    RatePopup& rate = BuildRatePopup(canvas);
    // The rate controller was created first and has had no popup until now. It shares this one
    // with the UIController.
    rateController.ratePopup = rate;
    ui.ratePopup = rate;
    LooksLayout::BuildGifPopup(ui, canvas);
    LooksLayout::BuildShop(ui, canvas);

    // Created after the screens and popups so that it covers them. It starts inactive and with
    // zero opacity, so it has to be both activated and made opaque to hide anything.
    auto& fade = UiFactory::Fill("FadeScreen", canvas);
    auto& fadeImage = UiFactory::AddImage(fade, "UI/fade", Color::Hex(0x1a120c, 0));
    fade.SetActive(false);
    ui.fadeScreen = fadeImage;

    // A store that cannot be written would lose the player's progress without a word: say so on every
    // screen, in front of everything, for as long as it lasts.
    ProgressNotice::Build(canvas);
    ui.explainer = Explainer::Build(host, ui);
    ui.shortcutOverlay = ShortcutOverlay::Build(host, ui);

    // The controller may start from here on, so whatever it reads at startup must be assigned
    // above. The explainer and the shortcut overlay were built under the same host and go live
    // with it.
    host.SetActive(true);
    return ui;
}

}  // namespace pinwood
