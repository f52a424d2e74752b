#include "game/node.h"

#include "core/sound_manager.h"
#include "core/trace.h"
#include "engine/physics/physics2d.h"
#include "engine/tween/tween.h"
#include "game/game_events.h"
#include "game/level.h"
#include "game/screw.h"

namespace pinwood {

// Derives hasSew and the marker from `screw` and isLockAds, so call it after changing either of
// them.
void Node::LockUpdate() {
    hasSew = static_cast<bool>(screw);
    if (auto* marker = ads.get()) marker->SetActive(isLockAds);
}

void Node::RemoveScrew() {
    screw.Reset();
    LockUpdate();
}

void Node::HideAds() {
    if (auto* marker = ads.get()) marker->SetActive(false);
    // Cleared along with the marker, or the next LockUpdate would show the marker again.
    isLockAds = false;
}

bool Node::IsBlocked(float radius) const {
    engine::Transform* parent = transform().parent();
    float boardScale = parent ? parent->localScale().x : 1.0f;
    // The radius follows the parent's x scale: 0.1 on a board scaled to 0.8 tests a circle of
    // 0.08.
    return engine::Physics2D::OverlapCircle(transform().position().xy(), radius * boardScale, layerMask) !=
           nullptr;
}

bool Node::HaveDown(float radius) const {
    if (isLockAds || screw) return false;
    return !IsBlocked(radius);
}

void Node::ShowPopupAddNode() {
    GameEvents& events = GameEvents::Instance();
    events.stuckWarning.Dispatch(false);
    engine::Ref<Node> self(this);
    events.slotAsked.Dispatch([self](bool opened) {
        if (Node* n = self.get(); n && opened) {
            n->HideAds();
            GameEvents::Give({"slot", "EXTRA SLOT", "Board/slot"});
        }
    });
}

void Node::OnPointerDown() {
    // InputUtil::CheckTouchUI(): the input routing gives the UI every touch first, so a touch over the UI
    // never reaches a collider.
    Level* level = Board();
    if (!level) return;
    if (isLockAds) {
        ShowPopupAddNode();
        return;
    }
    if (hasSew) return;
    if (IsBlocked(kBlockRadius)) {
        Trace::Emit("blocked", {{"slot", nodeIndex}});
        if (auto* effect = particle.get()) effect->Play();
        SoundManager::PlayEffect("sfx_wrong_hole");
        level->CheckLose();
        return;
    }
    Screw* up = level->GetScrewUp();
    // A screw already on its way has its slot: a quick second tap must not send it twice.
    if (!up || up->travelling()) return;
    level->SaveLogStep();
    up->StartTravel(*this);
    level->NextHint(transform().position().xy(), true);
}

}  // namespace pinwood
