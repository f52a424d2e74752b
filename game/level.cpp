/*
 * Judges a board of screws, planks and slots, and runs what follows: the win, the stuck warning
 * with its revive offer, undo, hints and the screw-removing skill. CheckWin is the entry after a
 * change: it either schedules the win or starts the lose watch, where Checking ends at a usable
 * slot or hands over to Verdict. SaveLogStep must run before a change, because undo, restart and
 * the hint's place in the solution are all read from its records. Delayed callbacks that use the
 * level hold a Ref and look it up again when they run, since the level may be gone by then.
 */
#include "game/level.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "core/pose_handler.h"
#include "core/sound_manager.h"
#include "core/trace.h"
#include "core/utils.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/app/random.h"
#include "engine/log/debug_log.h"
#include "engine/render/camera.h"
#include "engine/time/scheduler.h"
#include "game/board_snapshot.h"
#include "game/game_controller.h"
#include "game/game_events.h"
#include "game/hole.h"
#include "game/level_loader.h"
#include "game/level_reward.h"
#include "game/node.h"
#include "game/screw.h"
#include "game/skill_guide.h"
#include "game/wood.h"

namespace pinwood {

void Level::Start() {
    isLoseChecking_ = isRollbacking_ = isUserSkill = false;
    hintCount_ = 0;
    logSteps_.clear();
    InitStart();
    ChangeSkin();
    ChangeScrew();
    ChangHat();
    if (auto* pose = poseBe.get()) pose->Open();
    hintShowed_ = false;
    if (GameController* c = GameController::Instance();
        c && !c->testPlay() &&
        IsGiftStart(c->specialLevel, c->rewardLevel, c->countLose, c->currentLevelID)) {
        engine::Debug::Log(gameObject().name + ": gift level");
        GameEvents::Instance().giftLevel.Dispatch();
    }
}

bool Level::IsGiftStart(bool specialLevel, bool rewardLevel, int countLose, int levelId) {
    // With the other conditions met, this picks levels 3, 8, 13 and so on: 13 % 5 is 3.
    return !specialLevel && !rewardLevel && countLose == 0 && levelId % 5 == 3;
}

// An index is the piece's place in its list, and a null entry still uses up its number. Solution
// taps and snapshots name pieces by these numbers, so reordering Nodes or Screws changes what they
// point to.
void Level::InitStart() {
    for (size_t i = 0; i < Nodes.size(); ++i)
        if (auto* n = Nodes[i].get()) n->SetIndex(static_cast<int>(i));
    for (size_t i = 0; i < Screws.size(); ++i)
        if (auto* s = Screws[i].get()) s->SetIndex(static_cast<int>(i));
}

// Takes the number after the first underscore of the object's name: "Level_12" gives "LV12", and
// so does "Level_12(Clone)", because parsing stops at the first character that is not a digit.
// Without an underscore, or without a number right after it, the clip stays as it was.
void Level::UpdateLevel() {
    const std::string& name = gameObject().name;
    auto cut = name.find('_');
    if (cut == std::string::npos) return;
    int n = 0;
    auto [end, error] = std::from_chars(name.data() + cut + 1, name.data() + name.size(), n);
    if (error != std::errc()) return;
    clip_win_normal = "LV" + std::to_string(n);
}

Screw* Level::GetScrewUp() const {
    for (const auto& ref : Screws) {
        if (Screw* s = ref.get(); s && !s->isOff) return s;
    }
    return nullptr;
}

// Matches by distance between centres, so where planks overlap one slot can return several joints,
// one for each hole lying closer than kPinDistance. The result is empty when no hole lines up.
std::vector<engine::Ref<engine::HingeJoint2D>> Level::GetHingeJoinInNode(const Node& node) const {
    std::vector<engine::Ref<engine::HingeJoint2D>> joints;
    engine::Vec2 at = node.transform().position().xy();
    for (const auto& ref : Holes) {
        Hole* hole = ref.get();
        if (!hole) continue;
        if (engine::Vec2::Distance(hole->transform().position().xy(), at) < kPinDistance)
            joints.push_back(hole->hingeJoint);
    }
    return joints;
}

// The board is cleared in either of two ways: no screw holds a joint any more, even if planks are
// still falling, or every plank has dropped to kGoneBelowY or lower, even if some screw still
// holds a joint.
void Level::CheckWin() {
    int pinning = 0;
    for (const auto& ref : Screws)
        if (Screw* s = ref.get(); s && !s->hingeJoints.empty()) ++pinning;
    bool cleared = pinning == 0;
    if (!cleared) {
        int onBoard = 0;
        for (const auto& ref : Woods)
            if (Wood* w = ref.get(); w && w->transform().position().y > kGoneBelowY) ++onBoard;
        cleared = onBoard == 0;
    }
    if (!cleared) {
        // Arming comes before CheckLose because Checking reads rest_.armed() to tell whether the
        // board may still be settling.
        rest_.Arm(Woods);
        CheckLose();
        return;
    }
    rest_.Disarm();
    // The handle is kept so that CancelJudgements can call the win off when the board is put back
    // during the delay.
    winCall_ = engine::Scheduler::Instance().Delay(gameObject(), kWinDelaySeconds, [] {
        if (GameController* c = GameController::Instance()) c->DOWin();
    });
}

// One watch at a time: isLoseChecking_ stays true through the checks, the warning and the wait for
// the verdict, so repeated calls from Update or CheckWin neither restart the count nor raise a
// second warning.
void Level::CheckLose() {
    if (isLoseChecking_) return;
    ncount_ = kLoseChecks;
    isLoseChecking_ = true;
    loseWatch_ = engine::Scheduler::Instance().Start(gameObject(), Checking());
}

void Level::Update() {
    // A plank that swings over the slot it left, or off the only one free, changes the answer after the
    // seat's watch has ended; the board is looked at again whenever it settles a little more.
    if (!rest_.Step()) return;
    GameController* c = GameController::Instance();
    if (c && c->currentState == GameController::State::Playing) CheckLose();
}

// Looks for a usable slot at intervals and warns when the looks run out. If kLoseChecks were 3,
// NodeCheck would be asked at counts 3, 2 and 1; at 0 a board at rest goes straight to the
// warning, while a settling one keeps being looked at, with the count going below zero.
engine::Routine Level::Checking() {
    float overtime = 0;
    while (true) {
        // A board still moving may yet uncover a slot: no warning while it settles, within bounds.
        bool settling = rest_.armed() && overtime < kRestWaitSeconds;
        if (ncount_ <= 0 && !settling) {
            GameController* c = GameController::Instance();
            if (c && c->isAddingNode) {
                // Ending without a verdict must clear the flag, or CheckLose would refuse every
                // later watch.
                isLoseChecking_ = false;
                co_return;
            }
            engine::Debug::Log(gameObject().name + ": no free slot, warning");
            GameEvents::Instance().stuckWarning.Dispatch(true);
            // isLoseChecking_ is left true on purpose here: the warning is showing, and the flag
            // tells CancelJudgements that there is one to take down. Verdict clears it.
            engine::Ref<Level> self(this);
            verdictCall_ = engine::Scheduler::Instance().Delay(gameObject(), kVerdictSeconds, [self] {
                if (Level* l = self.get()) l->Verdict();
            });
            co_return;
        }
        if (NodeCheck()) {
            isLoseChecking_ = false;
            co_return;
        }
        co_await engine::WaitForSeconds(kLoseCheckSeconds);
        // Only waits after the regular looks count as overtime, so a board that never comes to
        // rest delays the warning by about kRestWaitSeconds and no longer.
        if (ncount_ <= 0) overtime += kLoseCheckSeconds;
        --ncount_;
    }
}

void Level::Verdict() {
    engine::Ref<Level> self(this);
    // Nobody can answer a popup under a video: the verdict waits until it is over.
    if (LevelReward::VideoShowing()) {
        verdictCall_ = engine::Scheduler::Instance().Delay(gameObject(), kLoseCheckSeconds, [self] {
            if (Level* l = self.get()) l->Verdict();
        });
        return;
    }
    // The flag and the warning are both cleared before the isAddingNode exit, so that leaving
    // early neither blocks the next watch nor leaves the warning on screen.
    isLoseChecking_ = false;
    GameEvents& events = GameEvents::Instance();
    events.stuckWarning.Dispatch(false);
    GameController* c = GameController::Instance();
    if (c && c->isAddingNode) return;
    engine::Debug::Log(gameObject().name + ": stuck, revive offered");
    // The answer may come much later, so the level is looked up again then; if it is gone, the
    // answer has no effect.
    events.reviveAsked.Dispatch([self](bool revive) {
        Level* l = self.get();
        if (!l) return;
        if (revive) {
            l->OnRevivePopup();
        } else if (GameController* game = GameController::Instance()) {
            game->DOLose();
        }
    });
}

Node* Level::NodeCheck() const {
    for (const auto& ref : Nodes)
        if (Node* n = ref.get(); n && n->HaveDown(Node::kBlockRadius)) return n;
    return nullptr;
}

// Takes one random pinning screw off the board. With none to take, no record is saved and no gift
// is shown, the trace carries screw -1, and the board is still judged again.
void Level::OnRevivePopup() {
    // A screw left raised would be hidden raised if drawn, and later taps would drive it around unseen.
    if (Screw* up = GetScrewUp()) up->Action_Down();
    std::vector<Screw*> candidates;
    for (const auto& ref : Screws)
        if (Screw* s = ref.get(); s && !s->hingeJoints.empty()) candidates.push_back(s);
    int removed = -1;
    if (!candidates.empty()) {
        Screw* chosen = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
        // Saved after any raised screw is lowered and before the chosen one goes, so undo returns
        // to a board with all its screws down and this one in place.
        SaveLogStep();
        // Detached before it is hidden: CheckWin counts joints on hidden screws too, so one that
        // kept its joints would still count as pinning.
        chosen->AddNode(nullptr);
        chosen->gameObject().SetActive(false);
        removed = chosen->screwIndex;
    }
    Trace::Emit("revive", {{"outcome", "removed"}, {"screw", removed}});
    if (removed >= 0) GameEvents::Give({"revive", "ONE SCREW OUT", "Shops/Screws/0"});
    CheckWin();
}

void Level::HideNode() {
    constexpr float kFade = 0.3f;
    for (const auto& ref : Nodes)
        if (Node* n = ref.get()) Utils::FadeHide(n->gameObject(), kFade);
    for (const auto& ref : Screws)
        if (Screw* s = ref.get()) Utils::FadeHide(s->gameObject(), kFade);
    for (const auto& ref : Woods)
        if (Wood* w = ref.get()) Utils::FadeHide(w->gameObject(), kFade);
    // The pieces a board may add besides would otherwise be left across the win popup's title and panel.
    for (const auto* pieces : {&Movers, &Lines})
        for (const auto& ref : *pieces)
            if (engine::GameObject* o = ref.get()) Utils::FadeHide(*o, kFade);
}

// Times run from the call: pieces start fading at 0.8 s and are gone by 1.1 s, and the pose opens
// at 1.2 s. The callback follows after the pose's timeWait, so a wait of 2 s puts it at 3.2 s;
// without a pose the wait is 0. If the level goes away first, the callback is not run.
void Level::Win(Callback callback) {
    engine::Ref<Level> self(this);
    auto& scheduler = engine::Scheduler::Instance();
    scheduler.Delay(gameObject(), 0.8f, [self] {
        if (Level* l = self.get()) l->HideNode();
    });
    scheduler.Delay(gameObject(), 1.2f, [self, callback] {
        Level* l = self.get();
        if (!l) return;
        float wait = 0;
        if (PoseHandler* pose = l->poseWin.get()) {
            pose->Open();
            wait = pose->timeWait;
        }
        l->Cheer();
        engine::Debug::Log(l->gameObject().name + ": win pose, sound " + l->clip_win_normal);
        SoundManager::PlayEffect(l->clip_win_normal);
        if (callback) engine::Scheduler::Instance().Delay(l->gameObject(), wait, callback);
    });
}

void Level::Lose(Callback callback) {
    SoundManager::PlayEffect("sfx_lose");
    if (callback) callback();
}

// Each record is the board before a change, so record k is what undoing change k returns to, and
// the number of records stands for the number of changes made.
void Level::SaveLogStep() {
    logSteps_.push_back(BoardSnapshot::Take(*this));
}

void Level::RollBack() {
    GameController* c = GameController::Instance();
    auto refuse = [](const char* reason) {
        Trace::Emit("undo", {{"outcome", "refused"}, {"reason", reason}});
        SoundManager::PlayEffect("sfx_wrong_hole");
    };
    if (isRollbacking_ || !c || c->currentState != GameController::State::Playing) {
        refuse("not playing");
        return;
    }
    if (hintShowed_) {
        hintShowed_ = false;
        HideHint();
    }
    isRollbacking_ = true;
    if (logSteps_.empty()) {
        refuse("nothing to take back");
    } else {
        // The record is chosen when undo is asked for, not when the reward arrives. With three
        // records k is 2; if a move during the video adds record 3, ReturnTo(2) still restores
        // record 2 and drops both.
        size_t k = logSteps_.size() - 1;
        engine::Ref<Level> self(this);
        LevelReward::Ask("undo", [self, k] {
            if (Level* l = self.get()) l->ReturnTo(k);
        });
    }
    // The flag covers only this call. A reward that comes later finds it already cleared, so undo
    // can be asked for again in the meantime with the same k.
    isRollbacking_ = false;
}

void Level::ReturnTo(size_t k) {
    // Two requests before one reward name the same record; the second finds it taken back already.
    if (k >= logSteps_.size()) {
        engine::Debug::LogWarning(gameObject().name + ": undo record " + std::to_string(k) + " is gone");
        Trace::Emit("undo", {{"outcome", "dropped"}, {"record", k}});
        return;
    }
    // Restoring comes before erasing because the record is read in place from the list.
    Restore(logSteps_[k]);
    // Records taken after k (a move made while the video ran) describe boards that no longer follow.
    logSteps_.erase(logSteps_.begin() + static_cast<std::ptrdiff_t>(k), logSteps_.end());
    Trace::Emit("undo", {{"outcome", "done"}, {"record", k}});
}

// The first record is the board before the first change, which makes it the start. With no records
// nothing has changed, so there is nothing to reset.
void Level::ReloadLevel() {
    if (logSteps_.empty()) return;
    logSteps_.erase(logSteps_.begin() + 1, logSteps_.end());
    CancelJudgements();
    BoardSnapshot::Restore(*this, logSteps_.front(), BoardSnapshot::Mode::Restart);
}

void Level::Restore(const LogStep& record) {
    CancelJudgements();
    BoardSnapshot::Restore(*this, record, BoardSnapshot::Mode::Undo);
}

// Drops every judgement pending on the board that is about to be replaced; otherwise a win
// scheduled just before an undo would still fire on the restored board.
void Level::CancelJudgements() {
    auto& scheduler = engine::Scheduler::Instance();
    scheduler.Stop(winCall_);
    scheduler.Stop(loseWatch_);
    scheduler.Stop(verdictCall_);
    rest_.Disarm();
    // A stopped watch can no longer clear its own flag, so it is cleared here, or CheckLose would
    // stay blocked. The warning is withdrawn even if the watch had not raised it yet.
    if (!isLoseChecking_) return;
    isLoseChecking_ = false;
    GameEvents::Instance().stuckWarning.Dispatch(false);
}

namespace {
constexpr const char* kHatSlot = "hair-item";
constexpr const char* kCheer = "win";
}  // namespace

// Resetting the slots to the setup pose empties the hat slot, so the hat goes back on afterwards: a new
// skin never takes the hat with it.
void Level::ChangeSkin() {
    int32_t skin = static_cast<int32_t>(GameController::skinType);
    // Skin 0 is named "skin-none", while skin 3 is "skin-3".
    std::string name = skin == 0 ? "skin-none" : "skin-" + std::to_string(skin);
    for (const auto& character : nvcAnims) {
        auto* skeleton = character ? character->GetComponent<engine::SkeletonAnimation>() : nullptr;
        if (!skeleton || !skeleton->valid()) continue;
        skeleton->SetSkin(name);
        skeleton->skeleton().SetSlotsToSetupPose();
        skeleton->ApplyNow();
        WearHat(*character);
    }
}

void Level::Cheer() {
    for (const auto& character : nvcAnims) {
        auto* skeleton = character ? character->GetComponent<engine::SkeletonAnimation>() : nullptr;
        if (skeleton && skeleton->valid() && skeleton->state().SetAnimation(0, kCheer, true))
            skeleton->ApplyNow();
    }
}

void Level::ChangHat() {
    for (const auto& character : nvcAnims)
        if (character) WearHat(*character);
}

void Level::WearHat(engine::GameObject& character) {
    auto* skeleton = character.GetComponent<engine::SkeletonAnimation>();
    if (!skeleton || !skeleton->valid()) return;
    int32_t hat = static_cast<int32_t>(GameController::hatType);
    // Hat 4 puts "hair/shop/4" in the slot. For hat 0 the slot is looked up first, so a skeleton
    // without one is left alone.
    if (hat != 0) {
        skeleton->SetAttachment(kHatSlot, "hair/shop/" + std::to_string(hat));
    } else if (skeleton->FindSlot(kHatSlot)) {
        skeleton->SetAttachment(kHatSlot, "");
    }
}

void Level::ChangeScrew() {
    for (const auto& ref : Screws)
        if (Screw* s = ref.get()) s->OnChangeScrewType(GameController::screwType);
}

// Returns how many solution moves the board has behind it, 0 for an untouched board, or -1 when it
// does not match. Taps come in pairs, screw then slot: with two records, the taps screw 2, slot 5,
// screw 0, slot 2 predict screw 2 in slot 5 and screw 0 in slot 2. Only the resulting positions
// are compared, so moves made in another order that end the same still match.
int Level::SolutionMovesMade() const {
    if (logSteps_.empty()) return 0;
    // One record is taken before every move: replay that many of the solution's moves from the first.
    std::vector<int> at;
    for (const ScrewLog& s : logSteps_.front().Screws)
        at.push_back(s.nodeIndex);
    size_t moves = logSteps_.size();
    for (size_t j = 0; j < moves; ++j) {
        // More records than the solution has moves cannot be a part of it.
        if (2 * j + 1 >= solution.size()) return -1;
        const TapData& screw = solution[2 * j];
        const TapData& slot = solution[2 * j + 1];
        if (screw.target != TapData::Target::Screw || slot.target != TapData::Target::Slot) return -1;
        if (screw.index < 0 || static_cast<size_t>(screw.index) >= at.size()) return -1;
        at[screw.index] = slot.index;
    }
    for (size_t i = 0; i < Screws.size() && i < at.size(); ++i) {
        const Screw* s = Screws[i].get();
        const Node* n = s ? s->node.get() : nullptr;
        // A screw in no slot reads as -1, the same way UseFoundHint records it.
        if ((n ? n->nodeIndex : -1) != at[i]) return -1;
    }
    return static_cast<int>(moves);
}

void Level::UseHint(bool resetOffTheWay) {
    if (hintShowed_) return;
    // Nothing to walk through: the caller gets its button back instead of a hand that never shows.
    if (hints.empty()) {
        engine::Debug::LogWarning(gameObject().name + ": no hint markers; no hint");
        Trace::Emit("hint", {{"outcome", "refused"}, {"reason", "no markers"}});
        HideHint();
        return;
    }
    int made = SolutionMovesMade();
    // Without leave to reset, a board off the solution ends the hint here and keeps the player's
    // moves.
    if (made < 0 && !resetOffTheWay) {
        Trace::Emit("hint", {{"outcome", "ended"}, {"reason", "off the solution"}});
        HideHint();
        return;
    }
    // Moves that follow the solution are kept: the hand shows the next one.
    hintCount_ = 2 * std::max(made, 0);
    // Every marker is used up, so none is left to show: the walkthrough begins again at marker 0,
    // and made = -1 forces the reset that goes with it. Before this, three moves made would give
    // marker 6, as each move takes two taps.
    if (hintCount_ >= static_cast<int>(hints.size())) hintCount_ = 0, made = -1;
    hintShowed_ = true;
    if (made < 0) ReloadLevel();
    ShowMarker(hintCount_);
    // hintCount_ is one past the marker on show, and 0 means none is shown; NextHint depends on
    // this when it reads entry hintCount_ - 1.
    ++hintCount_;
}

// Advances the walkthrough when a tap lands within kHintReach of the spot the hand points to. A
// tap elsewhere is ignored, or ends the hint when it made a move.
void Level::NextHint(engine::Vec2 touchPos, bool move) {
    const auto& walk = Walk();
    int count = static_cast<int>(walk.size());
    if (!hintShowed_ || hintCount_ == 0) return;
    // The stored walkthrough's last marker stays until the board is won; a searched one ends once its last
    // move is made, and the next hint searches again.
    bool last = hintCount_ >= count;
    if (last && found_.empty()) return;
    engine::GameObject* shown = walk[hintCount_ - 1].get();
    // Markers stand off from their spot by kHintOffset, so it is subtracted to get the spot
    // itself. If the marker is gone, the tap is measured against itself and always counts as a
    // hit.
    engine::Vec2 aim = shown ? shown->transform().position().xy() - kHintOffset : touchPos;
    if (engine::Vec2::Distance(touchPos, aim) > kHintReach) {
        if (!move) return;  // another screw raised: it may yet go back down
        hintShowed_ = false;
        Trace::Emit("hint", {{"outcome", "ended"}, {"marker", hintCount_ - 1}});
        HideHint();
        return;
    }
    if (last) {
        hintShowed_ = false;
        Trace::Emit("hint", {{"outcome", "done"}});
        HideHint();
        return;
    }
    for (auto& marker : walk)
        if (marker) marker->SetActive(false);
    ShowMarker(hintCount_);
    ++hintCount_;
}

// Besides hiding the hand, this hands the hint button back, which is why refused hints call it
// too. It does not touch hintShowed_; the callers here have it false before they call.
void Level::HideHint() {
    for (auto& marker : hints)
        if (marker) marker->SetActive(false);
    DropFound();
    hintCount_ = 0;
    GameEvents::Instance().hintButton.Dispatch(true);
    if (GameController* c = GameController::Instance()) c->isHint = false;
}

void Level::DropFound() {
    for (auto& marker : found_)
        engine::GameObject::Destroy(marker.get());
    found_.clear();
}

// Turns taps into markers by following where each screw would stand. With screw 1 in slot 0, the
// taps screw 1, slot 4, screw 1, slot 6 give markers at slots 0, 4, 4 and 6.
void Level::UseFoundHint(const std::vector<TapData>& taps) {
    if (hintShowed_) return;
    DropFound();
    // A screw tapped a second time stands in the slot the first of its moves took it to.
    std::vector<int> screwAt;
    for (const auto& ref : Screws) {
        const Node* node = ref ? ref->node.get() : nullptr;
        screwAt.push_back(node ? node->nodeIndex : -1);
    }
    int raised = -1;
    for (const TapData& tap : taps) {
        bool screw = tap.target == TapData::Target::Screw;
        int slot =
            screw ? (tap.index >= 0 && tap.index < static_cast<int>(screwAt.size()) ? screwAt[tap.index] : -1)
                  : tap.index;
        // A tap that names no existing slot or screw ends the list; the markers before it are
        // kept, as they still lead in order from the present board.
        if (slot < 0 || slot >= static_cast<int>(Nodes.size()) || !Nodes[slot]) break;
        if (screw)
            raised = tap.index;
        else if (raised >= 0)
            screwAt[std::exchange(raised, -1)] = tap.index;
        engine::Vec2 target = Nodes[slot]->transform().position().xy();
        found_.push_back(LevelLoader::Marker(*this, "FoundHint_" + std::to_string(found_.size()), target));
    }
    if (found_.empty()) {
        HideHint();
        return;
    }
    hintShowed_ = true;
    Trace::Emit("hint", {{"outcome", "searched"}, {"taps", found_.size()}});
    ShowMarker(0);
    hintCount_ = 1;
}

// The index is not checked, so callers must keep it below the walkthrough's size. A marker that no
// longer exists shows nothing and sends no trace.
void Level::ShowMarker(int index) {
    engine::GameObject* marker = Walk()[index].get();
    if (!marker) return;
    marker->SetActive(true);
    // The hand pops in, then taps on the spot for as long as it shows.
    for (auto* hand : marker->GetComponentsInChildren<engine::SkeletonAnimation>()) {
        hand->state().SetAnimation(0, "be", false);
        hand->state().AddAnimation(0, "idle", true, 0);
        hand->ApplyNow();
    }
    // Where the hand points, in the world and in window pixels, for whoever drives the game from outside.
    engine::Vec2 aim = marker->transform().position().xy() - kHintOffset;
    nlohmann::json fields = {{"marker", index}, {"of", Walk().size()}, {"x", aim.x}, {"y", aim.y}};
    if (engine::Camera* camera = engine::Camera::main()) {
        engine::Vec2 at = camera->WorldToScreenPoint(aim);
        fields["screen"] = {std::round(at.x), std::round(at.y)};
    }
    Trace::Emit("hint", fields);
}

void Level::UserSkill() {
    if (isUserSkill) return;
    // A skill cancelled by a tap off the screws stays paid until it has struck: no second video.
    if (skillPaid_) {
        Trace::Emit("skill", {{"outcome", "rearmed"}});
        GameEvents::Instance().skillArmed.Dispatch();
        return;
    }
    engine::Ref<Level> self(this);
    LevelReward::Ask("skill", [self] {
        if (Level* l = self.get()) l->skillPaid_ = true;
        GameEvents::Instance().skillArmed.Dispatch();
    });
}

void Level::BrokenScrew(Screw& screw) {
    engine::Ref<Level> self(this);
    engine::Ref<Screw> target(screw);
    // The strike lands later, so level and screw are looked up again, and a screw hidden in the
    // meantime is left alone. The payment is used up only past that check, so a strike that finds
    // no target leaves the skill paid.
    GameEvents::Instance().skillStrike.Dispatch(screw.transform().position().xy(), [self, target] {
        Level* level = self.get();
        Screw* s = target.get();
        if (!level || !s || !s->gameObject().activeSelf()) return;
        level->skillPaid_ = false;
        // This record lets undo bring the screw back; it also adds one to the moves
        // SolutionMovesMade replays.
        level->SaveLogStep();
        // Hidden raised, it would stay raised: the next tap on any screw would be refused as a second raise.
        if (!s->isOff) s->Action_Down();
        s->AddNode(nullptr);
        s->gameObject().SetActive(false);
        Trace::Emit("skill", {{"step", "hit"}, {"screw", s->screwIndex}});
        level->CheckWin();
    });
}

}  // namespace pinwood
