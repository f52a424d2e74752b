#include "game/game_events.h"

namespace pinwood {

GameEvents& GameEvents::Instance() {
    static GameEvents events;
    return events;
}

}  // namespace pinwood
