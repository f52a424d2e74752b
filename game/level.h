#pragma once
// The board of one loaded level: every piece in lists, the win and lose tests, the win sequence and the
// undo log. Lives on the level's root object; everything it schedules is owned by that object and dies with
// it.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/time/routine.h"
#include "engine/time/scheduler.h"
#include "game/board_rest.h"
#include "game/level_data.h"
#include "game/log_step.h"

namespace pinwood {

class Node;
class Screw;
class Hole;
class Wood;
class PoseHandler;

class Level : public engine::Component {
  public:
    using Callback = std::function<void()>;

    std::vector<engine::Ref<Node>> Nodes;
    std::vector<engine::Ref<Screw>> Screws;
    std::vector<engine::Ref<Hole>> Holes;
    std::vector<engine::Ref<Wood>> Woods;
    /// Key i belongs with lock i.
    std::vector<engine::Ref<engine::GameObject>> Keys;
    std::vector<engine::Ref<engine::GameObject>> Locks;
    /// The collectible item; none when the level has none.
    engine::Ref<engine::GameObject> Item;
    /// Moving and spinning obstacles: kinematic bodies that push planks; not part of the undo records.
    std::vector<engine::Ref<engine::GameObject>> Movers;
    /// The ropes and wires drawn across the board.
    std::vector<engine::Ref<engine::GameObject>> Lines;
    /// The characters whose skin and hat follow the player's looks.
    std::vector<engine::Ref<engine::GameObject>> nvcAnims;
    std::string clip_win_normal;
    engine::Ref<PoseHandler> poseBe, poseWin, poseLose;
    /// Hint markers in solution order, inactive at start.
    std::vector<engine::Ref<engine::GameObject>> hints;
    /// The level file's number, and its text (empty for a board made in code).
    int number = 0;
    std::string levelText;
    /// The taps the markers stand for.
    std::vector<TapData> solution;
    engine::Ref<engine::GameObject> winPos;
    bool isUserSkill = false;
    /// A hint's video was watched on this board: further hints until it is won, lost or left are free.
    bool hintPaid = false;

    static constexpr float kPinDistance = 0.07f;
    static constexpr float kGoneBelowY = -10;
    static constexpr int kLoseChecks = 10;
    static constexpr float kLoseCheckSeconds = 0.2f;
    static constexpr float kVerdictSeconds = 1.5f;
    /// How long past its checks a watch waits for a still moving board to rest before it warns (a mover
    /// can keep a plank from ever resting).
    static constexpr float kRestWaitSeconds = 4.0f;
    static constexpr float kWinDelaySeconds = 0.3f;
    /// Where a hint marker sits from the screw or slot its tap is on, in world units.
    static constexpr engine::Vec2 kHintOffset{0.64f, -0.3f};
    /// How near to a marker's screw or slot a tap must be to follow the walkthrough.
    static constexpr float kHintReach = 0.3f;

    void InitStart();
    /// Authoring aid: "LV" + the number after "_" in the object's name.
    void UpdateLevel();
    /// The first raised screw in list order, or null.
    Screw* GetScrewUp() const;
    /// The joints of every hole within kPinDistance of the slot, in Holes order.
    std::vector<engine::Ref<engine::HingeJoint2D>> GetHingeJoinInNode(const Node& node) const;

    /// After every change of the board: the win test, else the lose watch, which also follows the planks
    /// until they rest.
    void CheckWin();
    void CheckLose();
    /// The first slot that could take a screw now, or null.
    Node* NodeCheck() const;
    /// The revive: seats a raised screw, then takes one pinning screw off the board (none when no screw
    /// pins anything) and judges the board again.
    void OnRevivePopup();
    /// The win's fade of the board: slots, screws and planks, and the moving pieces and lines with them.
    void HideNode();
    void Win(Callback callback);
    void Lose(Callback callback);
    void SaveLogStep();
    /// Takes back the last change after a rewarded video; refused while not in play or with no record.
    void RollBack();
    /// Back to the first record, the start of the attempt, keeping only that record.
    void ReloadLevel();
    /// The board as `record` (one taken of this level) has it, every pending judgement of the board it
    /// replaces called off. The log is left as it is.
    void Restore(const LogStep& record);

    /// The hint walkthrough from the marker of the next move when the player's moves so far are the
    /// solution's; otherwise back to the start of the attempt and the first marker (`resetOffTheWay`), or
    /// no walkthrough at all (the automatic one never takes a move back). Refused (the hint button given
    /// back) on a level without markers.
    void UseHint(bool resetOffTheWay = true);
    /// The walkthrough of `taps` (a win's next moves searched from the board as it stands): markers made
    /// for them, the player's moves kept. It ends once they are made, or at a move elsewhere.
    void UseFoundHint(const std::vector<TapData>& taps);
    /// A screw raised (`move` false) or sent to a slot (`move` true) at `touchPos`: the next marker when it
    /// is the one the marker on screen points at. Raising another screw keeps the walkthrough (it may be
    /// lowered again); a move elsewhere ends it, once made.
    void NextHint(engine::Vec2 touchPos, bool move);
    /// How many moves of the solution the board stands after, or -1 when it has left the solution's way.
    int SolutionMovesMade() const;
    /// The markers of the walkthrough: the searched ones while they show, else the stored ones.
    const std::vector<engine::Ref<engine::GameObject>>& Walk() const {
        return found_.empty() ? hints : found_;
    }
    /// Hides every marker and gives the hint button back.
    void HideHint();
    /// The breaking skill: asks for its video, whose reward arms the skill guide.
    void UserSkill();
    /// Armed: sends the guide to `screw`, which it knocks out at the blow.
    void BrokenScrew(Screw& screw);

    /// Dress the characters and the screws in the game controller's chosen looks.
    void ChangeSkin();
    void ChangHat();
    void ChangeScrew();

    const std::vector<LogStep>& logSteps() const { return logSteps_; }
    bool isLoseChecking() const { return isLoseChecking_; }
    bool hintShowed() const { return hintShowed_; }
    int hintCount() const { return hintCount_; }

    /// Gift popup rule at level start: first attempt, a normal level, number 3, 8, 13, ...
    static bool IsGiftStart(bool specialLevel, bool rewardLevel, int countLose, int levelId);

    void Start() override;
    /// Looks again for a free slot each time a plank comes to rest or leaves the view after a change.
    void Update() override;

  private:
    engine::Routine Checking();
    /// Every character jumps for joy (its "win" loop) as the win pose opens.
    void Cheer();
    /// Puts the chosen hat on one character, or clears the hat slot for Normal.
    static void WearHat(engine::GameObject& character);
    void Verdict();
    void ShowMarker(int index);
    void DropFound();
    /// The undo video's reward: the board as record `k` has it, and the record gone.
    void ReturnTo(size_t k);
    /// A pending win call, lose watch or verdict judged a board that a restore has just replaced.
    void CancelJudgements();

    std::vector<LogStep> logSteps_;
    /// Markers made for a searched walkthrough; destroyed when it ends.
    std::vector<engine::Ref<engine::GameObject>> found_;
    bool hintShowed_ = false;
    /// The skill's video was watched and the skill has not struck yet: it re-arms without another.
    bool skillPaid_ = false;
    int hintCount_ = 0;
    int ncount_ = 0;
    bool isLoseChecking_ = false;
    bool isRollbacking_ = false;
    engine::ScheduleHandle winCall_, loseWatch_, verdictCall_;
    BoardRest rest_;
};

}  // namespace pinwood
