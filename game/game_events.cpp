#include "game/game_events.h"

#include "core/trace.h"

namespace pinwood {

void GameEvents::Give(const Reward& reward) {
    // Callers give once what they give is in the store.
    Trace::EmitStored("reward", {{"kind", reward.kind}, {"name", reward.name}});
    Instance().rewardGiven.Dispatch(reward);
}

GameEvents& GameEvents::Instance() {
    static GameEvents events;
    return events;
}

}  // namespace pinwood
