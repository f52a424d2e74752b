#pragma once
// The single driver of play: owns the loaded level, the play state, the level number and the progress
// flags; loads, reloads and advances levels and carries out a win or a loss once the board has decided it.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/look_types.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "game/level_data.h"

namespace engine {
class CanvasScaler;
}

namespace pinwood {

class Level;

class GameController : public engine::Component {
  public:
    enum class State : int32_t { Playing = 0, Waiting = 1, None = 2 };

    /// The one controller; set at creation, cleared when it is destroyed.
    static GameController* Instance() { return instance_; }

    State currentState = State::Waiting;
    /// The loaded level's component and object; none between levels.
    engine::Ref<Level> currentLevel;
    engine::Ref<engine::GameObject> currentLevelObject;
    /// Container the level objects are made under (set in the scene; this object when unset).
    engine::Ref<engine::GameObject> levelParent;
    /// The UI scaler whose width-or-height match start-up sets (set in the scene).
    engine::Ref<engine::CanvasScaler> canvasScaler;
    bool playBeforeLastLevel = false;
    int currentLevelID = 1;
    int countLose = 0;
    bool isHint = false;
    int currentRewardLevelId = 0;
    bool specialLevel = false;
    bool rewardLevel = false;
    bool isAddingNode = false;
    /// Set in the scene (the testers' `--unlock-all`): start-up marks every level as reached. It is read at
    /// creation, so it comes with the constructor.
    bool unlockAllLevel = false;

    static std::vector<SkinType> listSkinActive;
    static SkinType skinType;
    static std::vector<ScrewType> listScrewActive;
    static ScrewType screwType;
    static std::vector<HatType> listHatActive;
    static HatType hatType;
    static std::vector<int32_t> listLevelActive;
    static std::vector<int32_t> listLevelPass;

    static constexpr float kTutorialHintSeconds = 0.5f;

    /// Test play of a board being made in the workshop, with the game's rules: built from `data`, it writes
    /// nothing of the player's progress, sends no level analytics, gives hint, undo and skip for free (the
    /// author's own board) and leaves the current level as it was; a win or a skip ends it
    /// (GameEvents::testPlayOver). False when `data` is not a board the loader can build.
    bool PlayTestBoard(const LevelData& data);
    bool testPlay() const { return testBoard_.has_value(); }
    /// Back to the levels: the next load reads them again.
    void EndTestPlay() { testBoard_.reset(); }
    /// Builds level `id` (clamped). A number with no template or a bad file leaves everything as it was and
    /// answers false; the caller then has to take the player somewhere (GameEvents::noLevel).
    bool LoadLevel(int id, bool reLoad);
    void DestroyLevel();
    /// These three answer what their LoadLevel answered.
    bool NextLevel();
    bool ReplayLevel();
    bool ReloadLevel();
    /// The board of a win was left for the list or the menu, with neither next nor replay: the level the
    /// win stored becomes the current one, so PLAY, the list and the store agree.
    void LeaveWonBoard();
    /// The level on the board: a level unlocked from the list is played without becoming currentLevelID.
    int PlayedLevelID() const { return rewardLevel ? currentRewardLevelId : currentLevelID; }
    void NextLevelData();
    void SetBiggestLevelData();
    void ChangeLevel(int value);
    void AddLevelActive(int level);
    void AddLevelPass(int level);
    void OnHint();
    /// The hint itself, once paid for: the walkthrough shows and `Hint_NN` is sent. With `found` (a win's
    /// next moves searched from the board as it stands) the walkthrough shows those and keeps the player's
    /// moves.
    void GiveHint(const std::vector<TapData>& found = {});
    void OnSkipLevelButtonClick();
    void SkipNewLevel();
    void DOWin();
    void DOLose();

    /// Choose a look and own it for good. A skin or hat shows on the game screen at once; a screw look only
    /// while playing (a finished board keeps its screws until the next level).
    void ChangeSkinType(SkinType skin);
    void ChangeScrewType(ScrewType screw);
    void ChangeHatType(HatType hat);
    /// The looks of a kind not owned yet, in enumeration order.
    static std::vector<SkinType> GetListSkinInActive();
    static std::vector<ScrewType> GetListScrewInActive();
    static std::vector<HatType> GetListHatInActive();
    /// The shop picture of a look; null when it is missing.
    static std::shared_ptr<engine::Texture> GetSpriteSkin(SkinType skin);
    static std::shared_ptr<engine::Texture> GetSpriteScrew(ScrewType screw);
    static std::shared_ptr<engine::Texture> GetSpriteHat(HatType hat);
    /// The same questions and choice for any kind, for code written once for all three.
    static bool Owns(SkinType skin) { return Holds(listSkinActive, skin); }
    static bool Owns(ScrewType screw) { return Holds(listScrewActive, screw); }
    static bool Owns(HatType hat) { return Holds(listHatActive, hat); }
    static bool Wears(SkinType skin) { return skin == skinType; }
    static bool Wears(ScrewType screw) { return screw == screwType; }
    static bool Wears(HatType hat) { return hat == hatType; }
    void Change(SkinType skin) { ChangeSkinType(skin); }
    void Change(ScrewType screw) { ChangeScrewType(screw); }
    void Change(HatType hat) { ChangeHatType(hat); }
    /// The main camera's aspect (width over height) rounded to two decimals.
    float CurrentScreenAspect() const;
    /// Width (0) for a rounded aspect up to 0.56, height (1) above: a phone-shaped screen or narrower keeps
    /// the UI's full width on screen.
    static float CanvasMatchFor(float roundedAspect);
    /// Sets `canvasScaler`'s match for the screen now; at start, and again after every window resize.
    void MatchCanvasToScreen();

    /// Sets the play state and reports the change to the trace.
    void SetState(State state);
    static const char* StateName(State state);
    /// Into 0 to the last level there is (the game's, or a tester's folder's).
    static int Clamp(int level);

    explicit GameController(bool unlockAll = false) : unlockAllLevel(unlockAll) {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    template <class Look>
    static bool Holds(const std::vector<Look>& list, Look look) {
        return std::find(list.begin(), list.end(), look) != list.end();
    }
    /// Stores progress as if "next" had been pressed: the biggest level one on when it is the one played,
    /// the current level one on; `currentLevelID` stays.
    void StoreNextLevel();

    static GameController* instance_;
    std::optional<LevelData> testBoard_;
};

}  // namespace pinwood
