#include "game/level_reward.h"

#include <utility>

#include "core/trace.h"
#include "engine/app/debug_log.h"
#include "game/game_controller.h"
#include "game/level.h"

namespace pinwood {
namespace {

std::function<void()>& Pending() {
    static std::function<void()> pending;
    return pending;
}

void ShowRewardedAd(std::function<void()> completion) {
    engine::Debug::Log("Show Rewarded Ad");
    Pending() = std::move(completion);
}

}  // namespace

void LevelReward::Ask(const std::string& kind, std::function<void()> grant) {
    GameController* game = GameController::Instance();
    engine::Ref<Level> asked = game ? game->currentLevel : engine::Ref<Level>();
    Trace::Emit(kind, {{"outcome", "asked"}});
    ShowRewardedAd([kind, asked, grant = std::move(grant)] {
        GameController* c = GameController::Instance();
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
    return static_cast<bool>(Pending());
}

bool LevelReward::PayPending() {
    auto completion = std::exchange(Pending(), nullptr);
    if (completion) completion();
    return static_cast<bool>(completion);
}

void LevelReward::ClearPending() {
    Pending() = nullptr;
}

}  // namespace pinwood
