#include "game/level.h"

#include <charconv>

#include "core/pose_handler.h"
#include "core/sound_manager.h"
#include "core/utils.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/app/random.h"
#include "engine/log/debug_log.h"
#include "engine/time/scheduler.h"
#include "game/game_controller.h"
#include "game/hole.h"
#include "game/node.h"
#include "game/screw.h"
#include "game/wood.h"
#include "ui/ui_controller.h"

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
        c && IsGiftStart(c->specialLevel, c->rewardLevel, c->countLose, c->currentLevelID)) {
        engine::Debug::Log(gameObject().name + ": gift level");
        if (UIController* ui = UIController::Instance()) ui->OnOpenGif();
    }
}

bool Level::IsGiftStart(bool specialLevel, bool rewardLevel, int countLose, int levelId) {
    return !specialLevel && !rewardLevel && countLose == 0 && levelId % 5 == 3;
}

void Level::InitStart() {
    for (size_t i = 0; i < Nodes.size(); ++i)
        if (auto* n = Nodes[i].get()) n->SetIndex(static_cast<int>(i));
    for (size_t i = 0; i < Screws.size(); ++i)
        if (auto* s = Screws[i].get()) s->SetIndex(static_cast<int>(i));
}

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
        CheckLose();
        return;
    }
    engine::Scheduler::Instance().Delay(gameObject(), kWinDelaySeconds, [] {
        if (GameController* c = GameController::Instance()) c->DOWin();
    });
}

void Level::CheckLose() {
    if (isLoseChecking_) return;
    ncount_ = kLoseChecks;
    isLoseChecking_ = true;
    engine::Scheduler::Instance().Start(gameObject(), Checking());
}

engine::Routine Level::Checking() {
    while (true) {
        if (ncount_ <= 0) {
            GameController* c = GameController::Instance();
            if (c && c->isAddingNode) {
                isLoseChecking_ = false;
                co_return;
            }
            engine::Debug::Log(gameObject().name + ": no free slot, warning");
            if (UIController* ui = UIController::Instance()) ui->ShowWarning();
            engine::Ref<Level> self(this);
            engine::Scheduler::Instance().Delay(gameObject(), kVerdictSeconds, [self] {
                if (Level* l = self.get()) l->Verdict();
            });
            co_return;
        }
        if (NodeCheck()) {
            isLoseChecking_ = false;
            co_return;
        }
        co_await engine::WaitForSeconds(kLoseCheckSeconds);
        --ncount_;
    }
}

void Level::Verdict() {
    isLoseChecking_ = false;
    if (UIController* ui = UIController::Instance()) ui->HideWarning();
    GameController* c = GameController::Instance();
    if (c && c->isAddingNode) return;
    engine::Debug::Log(gameObject().name + ": stuck, revive offered");
    // revivePopup.OnOpen(answer) joins with the screen controller: true -> OnRevivePopup(), false ->
    // GameController::DOLose().
}

Node* Level::NodeCheck() const {
    for (const auto& ref : Nodes)
        if (Node* n = ref.get(); n && n->HaveDown(Node::kBlockRadius)) return n;
    return nullptr;
}

void Level::OnRevivePopup() {
    std::vector<Screw*> candidates;
    for (const auto& ref : Screws)
        if (Screw* s = ref.get(); s && !s->hingeJoints.empty()) candidates.push_back(s);
    // With no pinning screw the board was already found cleared; there is nothing to remove.
    if (candidates.empty()) return;
    Screw* chosen = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
    SaveLogStep();
    chosen->AddNode(nullptr);
    chosen->gameObject().SetActive(false);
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
}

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
        engine::Debug::Log(l->gameObject().name + ": win pose, sound " + l->clip_win_normal);
        SoundManager::PlayEffect(l->clip_win_normal);
        if (callback) engine::Scheduler::Instance().Delay(l->gameObject(), wait, callback);
    });
}

void Level::Lose(Callback callback) {
    SoundManager::PlayEffect("sfx_lose");
    if (callback) callback();
}

void Level::SaveLogStep() {
    LogStep step;
    if (auto* item = Item.get()) step.itemPositon = item->transform().position();
    for (const auto& key : Keys)
        step.Keys.push_back(key && key->activeSelf());
    for (const auto& ref : Nodes) {
        Node* n = ref.get();
        Screw* s = n ? n->screw.get() : nullptr;
        step.Nodes.push_back({s ? s->screwIndex : -1, n && n->isLockAds});
    }
    for (const auto& ref : Screws) {
        Screw* s = ref.get();
        if (!s) {
            step.Screws.push_back({});
            continue;
        }
        Node* n = s->node.get();
        step.Screws.push_back({n ? n->nodeIndex : -1, s->isLocks, s->gameObject().activeSelf(),
                               s->transform().position(), s->hingeJoints});
    }
    for (const auto& ref : Woods) {
        Wood* w = ref.get();
        if (!w) {
            step.Woods.push_back({});
            continue;
        }
        WoodLog log{
            w->transform().position(), Quaternion::AboutZ(w->transform().rotation()), w->hingeJoints, {}};
        for (const auto& joint : w->hingeJoints) {
            int index = -1;
            engine::HingeJoint2D* j = joint.get();
            if (j && j->enabled() && j->connectedBody()) {
                // The connected body is a screw's pin; the pin object names its screw.
                for (const auto& sref : Screws)
                    if (Screw* s = sref.get(); s && s->body.get() == j->connectedBody())
                        index = s->screwIndex;
            }
            log.listIndexScrew.push_back(index);
        }
        step.Woods.push_back(std::move(log));
    }
    logSteps_.push_back(std::move(step));
}

namespace {
constexpr const char* kHatSlot = "hair-item";
}

// Resetting the slots to the setup pose empties the hat slot, so the hat goes back on afterwards: a new
// skin never takes the hat with it.
void Level::ChangeSkin() {
    int32_t skin = static_cast<int32_t>(GameController::skinType);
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

void Level::ChangHat() {
    for (const auto& character : nvcAnims)
        if (character) WearHat(*character);
}

void Level::WearHat(engine::GameObject& character) {
    auto* skeleton = character.GetComponent<engine::SkeletonAnimation>();
    if (!skeleton || !skeleton->valid()) return;
    int32_t hat = static_cast<int32_t>(GameController::hatType);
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

}  // namespace pinwood
