#include "ui/node_popup.h"

#include "core/sound_manager.h"
#include "core/trace.h"
#include "game/game_controller.h"
#include "game/level.h"

namespace pinwood {
namespace {

void SetAddingNode(bool adding) {
    if (GameController* game = GameController::Instance()) game->isAddingNode = adding;
}

}  // namespace

void NodePopup::OnOpen(Answer answer) {
    GameController* game = GameController::Instance();
    if (!game || game->currentState == GameController::State::Waiting) {
        Trace::Emit("addnode", {{"outcome", "refused"}, {"reason", "waiting"}});
        return;
    }
    game->isAddingNode = true;
    SoundManager::PlayEffect("sfx_popup_node");
    Trace::Emit("addnode", {{"outcome", "open"}});
    Show(std::move(answer), nullptr);
}

void NodePopup::OnBuyNode() {
    engine::Ref<NodePopup> self(this);
    AskVideo("addnode", [self] {
        NodePopup* p = self.get();
        Trace::Emit("addnode", {{"outcome", "opened"}});
        p->Reply(true);
        p->Hide();
        SetAddingNode(false);
    });
}

void NodePopup::OnClose() {
    if (!allowClickClose) return;
    Trace::Emit("addnode", {{"outcome", "declined"}});
    Reply(false);
    if (container) container->transform().SetLocalScale({0, 0, 0});
    SetAddingNode(false);
    // The board may have become stuck while the popup was up: judge it now (it may offer the revive).
    GameController* game = GameController::Instance();
    if (Level* level = game ? game->currentLevel.get() : nullptr) level->CheckWin();
    Hide();
}

void NodePopup::OnDisable() {
    // Taken down with its level unanswered, it must not leave the next board unable to lose.
    if (open()) SetAddingNode(false);
    OfferPopup::OnDisable();
}

}  // namespace pinwood
