#include "game/game_events.h"

#include "core/trace.h"
#include "engine/store/prefs.h"

namespace pinwood {

void GameEvents::Give(const Reward& reward) {
    // Callers give once what they give is in the store; the line says so when the store could not keep it.
    nlohmann::json fields = {{"kind", reward.kind}, {"name", reward.name}};
    if (engine::Prefs::Store().IsLosingProgress()) fields["saved"] = false;
    Trace::Emit("reward", std::move(fields));
    Instance().rewardGiven.Dispatch(reward);
}

GameEvents& GameEvents::Instance() {
    static GameEvents events;
    return events;
}

}  // namespace pinwood
