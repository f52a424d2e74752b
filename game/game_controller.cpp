#include "game/game_controller.h"

#include <algorithm>
#include <cmath>

#include "core/local_store.h"
#include "core/section_settings.h"
#include "core/sound_manager.h"
#include "core/task_util.h"
#include "core/trace.h"
#include "engine/log/debug_log.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/time/scheduler.h"
#include "engine/ui/canvas_scaler.h"
#include "game/board_file.h"
#include "game/game_events.h"
#include "game/hint_search.h"
#include "game/level.h"
#include "game/level_loader.h"
#include "game/level_parser.h"
#include "game/level_reward.h"
#include "game/level_source.h"
#include "game/look_catalog.h"
#include "game/node.h"
#include "game/screw.h"
#include "services/bridge.h"

namespace pinwood {
namespace {

// Where each screw and slot of a freshly loaded level sits on the screen, in pixels (origin top left), so
// that a test driving the real window knows where to click.
// The moves that won a test play, read from the undo record, as taps; none when a screw was taken off the
// board (a revive, the skill), which no taps replay.
std::optional<std::vector<TapData>> WinningTaps(const Level& level) {
    std::vector<TapData> taps;
    for (const BoardFile::Step& step : BoardFile::Of(level, "", "").steps) {
        if (step.slot < 0) return std::nullopt;
        taps.push_back({TapData::Target::Screw, step.screw});
        taps.push_back({TapData::Target::Slot, step.slot});
    }
    return taps;
}

void TracePoints(const Level& level) {
    engine::Camera* camera = engine::Camera::main();
    if (!Trace::isOpen() || !camera) return;
    auto points = [camera](const auto& pieces) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& piece : pieces) {
            engine::Vec2 at =
                piece ? camera->WorldToScreenPoint(piece->transform().position().xy()) : engine::Vec2{};
            list.push_back({std::round(at.x), std::round(at.y)});
        }
        return list;
    };
    Trace::Emit("points", {{"screws", points(level.Screws)}, {"slots", points(level.Nodes)}});
}

// The one way every kind of look is chosen: remember and store the choice, dress the board when it shows
// the game screen (and, for screws, `playingOnly` while playing), and own the look, writing the owned list
// only when it grew.
template <class Look>
void ChangeLook(const GameController& game, Look look, Look& chosen, std::vector<Look>& owned,
                void (*storeChoice)(Look), void (*storeOwned)(const std::vector<Look>&),
                void (Level::*dress)(), bool playingOnly) {
    if (!IsKnownLook(look)) {
        engine::Debug::LogWarning("look " + std::to_string(static_cast<int32_t>(look)) +
                                  " is unknown; ignored");
        return;
    }
    chosen = look;
    storeChoice(look);
    engine::Ref<Level> board = game.currentLevel;
    bool playing = game.currentState == GameController::State::Playing;
    if (board && (!playingOnly || playing)) {
        GameEvents::Instance().lookChosen.Dispatch([board, dress] {
            if (Level* level = board.get()) (level->*dress)();
        });
    }
    if (std::find(owned.begin(), owned.end(), look) != owned.end()) return;
    owned.push_back(look);
    storeOwned(owned);
    GameEvents::Give({"look", std::string(LookKind<Look>::kRewardName),
                      std::string(LookKind<Look>::kShopFolder) + std::to_string(static_cast<int32_t>(look))});
}

}  // namespace

GameController* GameController::instance_ = nullptr;
std::vector<SkinType> GameController::listSkinActive;
SkinType GameController::skinType = SkinType::Normal;
std::vector<ScrewType> GameController::listScrewActive;
ScrewType GameController::screwType = ScrewType::Normal;
std::vector<HatType> GameController::listHatActive;
HatType GameController::hatType = HatType::Normal;
std::vector<int32_t> GameController::listLevelActive;
std::vector<int32_t> GameController::listLevelPass;

int GameController::Clamp(int level) {
    return std::clamp(level, 0, LevelSource::Last());
}

const char* GameController::StateName(State state) {
    switch (state) {
        case State::Playing:
            return "Playing";
        case State::Waiting:
            return "Waiting";
        case State::None:
            return "None";
    }
    return "?";
}

void GameController::SetState(State state) {
    if (state != currentState) Trace::Emit("state", {{"state", StateName(state)}});
    currentState = state;
}

void GameController::Awake() {
    instance_ = this;
    currentState = State::Waiting;
    if (unlockAllLevel) {
        SectionSettings::SetBiggestPlayLevel(LevelSource::Last());
        SectionSettings::SetCurrentLevel(LevelSource::Last());
    }
    if (LevelSource::FromFolder()) {
        // A tester's folder may begin past level 1 (one board under test at its own number): a new player
        // stands at its first board, so it opens with no stand-in line and its cell is not locked.
        int first = LevelSource::Numbers().front();
        if (SectionSettings::BiggestPlayLevel() < first) SectionSettings::SetBiggestPlayLevel(first);
        if (SectionSettings::CurrentLevel() < first) SectionSettings::SetCurrentLevel(first);
    }
    currentLevelID = Clamp(SectionSettings::CurrentLevel());
}

void GameController::Start() {
    isHint = isAddingNode = false;
    countLose = 0;
    MatchCanvasToScreen();
    skinType = LookCatalog::Wearable(LocalStore::GetSkinType(), LocalStore::kSkinKey);
    screwType = LookCatalog::Wearable(LocalStore::GetScrewType(), LocalStore::kScrewKey);
    hatType = LookCatalog::Wearable(LocalStore::GetHatType(), LocalStore::kHatKey);
    listSkinActive = LocalStore::GetSkinTypeActive();
    listScrewActive = LocalStore::GetScrewTypeActive();
    listHatActive = LocalStore::GetHatTypeActive();
    LookCatalog::WarnUnknown(listSkinActive, LocalStore::kSkinListKey);
    LookCatalog::WarnUnknown(listScrewActive, LocalStore::kScrewListKey);
    LookCatalog::WarnUnknown(listHatActive, LocalStore::kHatListKey);
    listLevelActive = LocalStore::GetLevelActive();
    listLevelPass = LocalStore::GetLevelPass();
}

void GameController::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

float GameController::CurrentScreenAspect() const {
    engine::Camera* camera = engine::Camera::main();
    float aspect = camera ? camera->aspect() : 1080.0f / 1920.0f;
    return TaskUtil::Round(aspect, 2);
}

float GameController::CanvasMatchFor(float roundedAspect) {
    constexpr float kWidestMatchedByWidth = 0.56f;
    return roundedAspect <= kWidestMatchedByWidth ? 0.0f : 1.0f;
}

void GameController::MatchCanvasToScreen() {
    if (engine::CanvasScaler* scaler = canvasScaler.get())
        scaler->matchWidthOrHeight = CanvasMatchFor(CurrentScreenAspect());
}

bool GameController::LoadLevel(int id, bool reLoad) {
    if (rewardLevel) id = currentRewardLevelId;
    // A missing or bad template leads to the nearest level that plays, so no stored number or damaged file
    // can leave the player on a board that never comes; only when none loads does nothing change here, and
    // the caller decides where the player goes.
    std::optional<LevelData> data =
        testBoard_ ? testBoard_ : LevelLoader::ReadPlayable(Clamp(id), SectionSettings::TotalLevel);
    if (!data) return false;
    int n = data->number;
    if (!testBoard_ && n != Clamp(id)) (rewardLevel ? currentRewardLevelId : currentLevelID) = n;

    GameEvents& events = GameEvents::Instance();
    events.levelLoading.Dispatch(n);
    if (engine::Camera* camera = engine::Camera::main())
        camera->transform().SetPosition(engine::Vec3(0, 0, -10));
    isHint = false;
    SetState(State::Playing);
    DestroyLevel();
    engine::GameObject* parent = levelParent ? levelParent.get() : &gameObject();
    Level& level = LevelLoader::Build(*data, parent->transform());
    level.gameObject().name = "Level_" + std::to_string(n);
    currentLevelObject = level.gameObject();
    currentLevel = level;
    Trace::Emit("level", {{"n", n}, {"reload", reLoad}, {"test", testPlay()}});
    TracePoints(level);
    // The first level and every teaching level walk the player through their solution by themselves, and
    // hide the hint button before the HUD shows, so the HUD never lists a button it hides.
    bool tutorial =
        !testBoard_ && (currentLevelID == 1 || data->walkthrough) && !specialLevel && !rewardLevel;
    events.levelBuilt.Dispatch(tutorial);
    if (!reLoad && !testBoard_) {
        if (Bridge* bridge = Bridge::Instance()) bridge->SendEventLoadLevel(currentLevelID);
    }
    if (tutorial) {
        engine::Ref<GameController> self(this);
        engine::Scheduler::Instance().Delay(gameObject(), kTutorialHintSeconds, [self] {
            GameController* c = self.get();
            if (!c || c->isHint) return;
            c->isHint = true;
            if (Level* level = c->currentLevel.get()) level->UseHint(false);
        });
    }
    events.levelStarted.Dispatch();
    return true;
}

bool GameController::PlayTestBoard(const LevelData& data) {
    if (std::string fault = LevelParser::Validate(data, LevelParser::Accept::Draft); !fault.empty()) {
        engine::Debug::LogWarning("test play refused: " + fault);
        return false;
    }
    testBoard_ = data;
    if (LoadLevel(currentLevelID, false)) return true;
    testBoard_.reset();
    return false;
}

void GameController::DestroyLevel() {
    if (engine::GameObject* old = currentLevelObject.get()) {
        // Deactivated at once so its bodies leave the world now, not at the end of the frame.
        old->SetActive(false);
        engine::GameObject::Destroy(old);
    }
    currentLevelObject.Reset();
    currentLevel.Reset();
    engine::Resources::UnloadUnusedAssets();
}

bool GameController::NextLevel() {
    if (specialLevel || rewardLevel) {
        specialLevel = rewardLevel = false;
    } else {
        countLose = 0;
        SetBiggestLevelData();
        NextLevelData();
    }
    return LoadLevel(currentLevelID, false);
}

bool GameController::ReplayLevel() {
    return LoadLevel(currentLevelID, false);
}

bool GameController::ReloadLevel() {
    if (!testBoard_) SectionSettings::SetCurrentLevel(Clamp(currentLevelID));
    bool loaded = LoadLevel(currentLevelID, true);
    if (loaded) SetState(State::Playing);
    return loaded;
}

void GameController::LeaveWonBoard() {
    currentLevelID = Clamp(SectionSettings::CurrentLevel());
}

void GameController::NextLevelData() {
    StoreNextLevel();
    currentLevelID = LevelSource::After(currentLevelID);
}

void GameController::SetBiggestLevelData() {
    if (SectionSettings::BiggestPlayLevel() < currentLevelID)
        SectionSettings::SetBiggestPlayLevel(Clamp(currentLevelID));
}

void GameController::ChangeLevel(int value) {
    currentLevelID = Clamp(value);
    SectionSettings::SetCurrentLevel(currentLevelID);
}

void GameController::AddLevelActive(int level) {
    if (std::find(listLevelActive.begin(), listLevelActive.end(), level) != listLevelActive.end()) return;
    listLevelActive.push_back(level);
    LocalStore::SetLevelActive(listLevelActive);
    GameEvents::Give(
        {"level", "LEVEL " + std::to_string(level) + " UNLOCKED", "IconLevels/" + std::to_string(level)});
}

void GameController::AddLevelPass(int level) {
    if (std::find(listLevelPass.begin(), listLevelPass.end(), level) != listLevelPass.end()) return;
    listLevelPass.push_back(level);
    LocalStore::SetLevelPass(listLevelPass);
}

void GameController::OnHint() {
    if (isHint || !currentLevel) return;
    // A hint on a board that is being won or lost would reload a finished board; a level without markers
    // has nothing to show, so it is refused before the player watches a video for nothing.
    const char* refusal = currentState != State::Playing ? "not playing"
                          : currentLevel->hints.empty()  ? "no markers"
                                                         : nullptr;
    if (refusal) {
        engine::Debug::LogWarning(std::string("hint refused: ") + refusal);
        Trace::Emit("hint", {{"outcome", "refused"}, {"reason", refusal}});
        SoundManager::PlayEffect("sfx_wrong_hole");
        return;
    }
    // Off the stored solution's way, a win is searched from the board as it stands while the video plays.
    Level& level = *currentLevel;
    HintSearch* search = level.gameObject().GetComponent<HintSearch>();
    if (!search) search = &level.gameObject().AddComponent<HintSearch>();
    if (level.SolutionMovesMade() < 0)
        search->Search();
    else
        search->Stop();
    engine::Ref<GameController> self(this);
    auto give = [self](std::vector<TapData> taps) {
        GameController* c = self.get();
        // Two requests before one reward: the first reward already gave the hint.
        if (c && !c->isHint && c->currentState == State::Playing) c->GiveHint(taps);
    };
    if (level.hintPaid) {
        Trace::Emit("hint", {{"outcome", "free"}});
        search->Paid(give, true);
        return;
    }
    engine::Ref<HintSearch> searching(*search);
    LevelReward::Ask("hint", [self, searching, give] {
        GameController* c = self.get();
        if (!c || c->isHint) return;
        if (Level* l = c->currentLevel.get()) l->hintPaid = true;
        if (HintSearch* s = searching.get()) s->Paid(give, false);
    });
}

void GameController::GiveHint(const std::vector<TapData>& found) {
    isHint = true;
    SoundManager::PlayEffect("sfx_btn_hint");
    GameEvents::Instance().hintButton.Dispatch(false);
    if (Level* level = currentLevel.get()) {
        if (found.empty())
            level->UseHint();
        else
            level->UseFoundHint(found);
    }
    if (Bridge* bridge = Bridge::Instance(); bridge && !testBoard_) bridge->SendEventShowHint(currentLevelID);
}

void GameController::OnSkipLevelButtonClick() {
    if (currentState != State::Playing) {
        Trace::Emit("skip", {{"outcome", "refused"}, {"reason", "not playing"}});
        return;
    }
    engine::Ref<GameController> self(this);
    LevelReward::Ask("skip", [self] {
        if (GameController* c = self.get()) c->SkipNewLevel();
    });
}

void GameController::SkipNewLevel() {
    SetState(State::Waiting);
    Trace::Emit("skip", {{"outcome", "done"}, {"level", currentLevelID}});
    if (Level* level = currentLevel.get()) level->HideHint();
    if (testBoard_) {
        GameEvents::Instance().testPlayOver.Dispatch(TestPlayEnd{});
        return;
    }
    if (NextLevel()) return;
    GameEvents::Instance().noLevel.Dispatch();
}

void GameController::DOWin() {
    countLose = 0;
    if (currentState == State::Waiting) return;
    if (Level* level = currentLevel.get(); level && isHint) level->HideHint();
    SetState(State::Waiting);
    if (testBoard_) {
        // The author's own board: nothing of the player's progress is written.
        Trace::Emit("win", {{"test", true}});
        Level* level = currentLevel.get();
        TestPlayEnd end{true, level ? WinningTaps(*level) : std::nullopt};
        if (level) level->Win([end] { GameEvents::Instance().testPlayOver.Dispatch(end); });
        return;
    }
    int passed = PlayedLevelID();
    AddLevelPass(passed);
    if (!specialLevel && !rewardLevel) {
        SetBiggestLevelData();
        StoreNextLevel();
    }
    // Written once the store has the win.
    Trace::EmitStored("win", {{"level", passed}});
    if (Level* level = currentLevel.get()) {
        level->Win([] {
            engine::Debug::Log("win sequence over, win popup");
            GameEvents::Instance().winShown.Dispatch();
        });
    }
}

// A win is kept even when the player never presses "next": quitting at the popup, or leaving it for the
// list, must find the next level reached on the next launch. The popup's own replay and next still read
// `currentLevelID`, so they act on the level just won.
void GameController::StoreNextLevel() {
    int biggest = SectionSettings::BiggestPlayLevel();
    if (currentLevelID == biggest) SectionSettings::SetBiggestPlayLevel(LevelSource::After(biggest));
    SectionSettings::SetCurrentLevel(LevelSource::After(currentLevelID));
}

void GameController::DOLose() {
    if (currentState == State::Waiting) return;
    if (Level* level = currentLevel.get(); level && isHint) level->HideHint();
    if (!testBoard_) ++countLose;
    Trace::Emit("lose", {{"level", currentLevelID}, {"countLose", countLose}});
    engine::Ref<GameController> self(this);
    if (Level* level = currentLevel.get()) {
        level->Lose([self] {
            GameController* c = self.get();
            if (!c || c->ReloadLevel()) return;
            GameEvents::Instance().noLevel.Dispatch();
        });
    }
}

void GameController::ChangeSkinType(SkinType skin) {
    ChangeLook(*this, skin, skinType, listSkinActive, &LocalStore::SetSkinType,
               &LocalStore::SetSkinTypeActive, &Level::ChangeSkin, false);
}

void GameController::ChangeScrewType(ScrewType screw) {
    ChangeLook(*this, screw, screwType, listScrewActive, &LocalStore::SetScrewType,
               &LocalStore::SetScrewTypeActive, &Level::ChangeScrew, true);
}

void GameController::ChangeHatType(HatType hat) {
    ChangeLook(*this, hat, hatType, listHatActive, &LocalStore::SetHatType, &LocalStore::SetHatTypeActive,
               &Level::ChangHat, false);
}

std::vector<SkinType> GameController::GetListSkinInActive() {
    return LookCatalog::Unowned(listSkinActive);
}
std::vector<ScrewType> GameController::GetListScrewInActive() {
    return LookCatalog::Unowned(listScrewActive);
}
std::vector<HatType> GameController::GetListHatInActive() {
    return LookCatalog::Unowned(listHatActive);
}

std::shared_ptr<engine::Texture> GameController::GetSpriteSkin(SkinType skin) {
    return LookCatalog::Sprite(skin);
}
std::shared_ptr<engine::Texture> GameController::GetSpriteScrew(ScrewType screw) {
    return LookCatalog::Sprite(screw);
}
std::shared_ptr<engine::Texture> GameController::GetSpriteHat(HatType hat) {
    return LookCatalog::Sprite(hat);
}

}  // namespace pinwood
