/*
 * Each request is bound to the Level object on the board at the time of asking. The callback
 * handed to the bridge may run much later, so it looks up the controller again instead of keeping
 * a pointer to it.
 */
#include "game/level_reward.h"

#include <utility>

#include "core/trace.h"
#include "engine/log/debug_log.h"
#include "game/game_controller.h"
#include "game/level.h"
#include "services/ads_manager.h"
#include "services/bridge.h"

namespace pinwood {

void LevelReward::Ask(const std::string& kind, std::function<void()> grant) {
    GameController* game = GameController::Instance();
    engine::Ref<Level> asked = game ? game->currentLevel : engine::Ref<Level>();
    // The author testing their own board pays nothing for a hint, an undo or a skip.
    if (game && game->testPlay() && (kind == "hint" || kind == "undo" || kind == "skip")) {
        Trace::Emit(kind, {{"outcome", "free"}});
        grant();
        return;
    }
    Trace::Emit(kind, {{"outcome", "asked"}});
    Bridge* bridge = Bridge::Instance();
    if (!bridge) return;
    bridge->ShowRewardedAd([kind, asked, grant = std::move(grant)] {
        GameController* c = GameController::Instance();
        // The objects are compared, not level numbers, so a reloaded copy of the same level does
        // not match. When no level was on the board at asking time, `asked` is empty and the
        // reward is dropped.
        bool same = asked && c && c->currentLevel.get() == asked.get();
        if (!same || c->currentState != GameController::State::Playing) {
            engine::Debug::LogWarning(kind + ": reward arrived for a level no longer in play; dropped");
            Trace::Emit(kind, {{"outcome", "dropped"}});
            return;
        }
        grant();
    });
}

bool LevelReward::VideoShowing() {
    AdsManager* ads = AdsManager::Instance();
    return ads && ads->isShowingVideo();
}

}  // namespace pinwood
