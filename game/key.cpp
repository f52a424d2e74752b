#include "game/key.h"

#include "engine/physics/collider2d.h"
#include "engine/scene/game_object.h"
#include "game/lock.h"
#include "game/screw.h"

namespace pinwood {

void Key::OnTriggerEnter2D(engine::Collider2D& other) {
    // Contacts of one step are all delivered after it: a second plank in that step finds the key hidden.
    if (!gameObject().activeInHierarchy() || other.gameObject().tag != "Wood") return;
    if (Screw* s = screw.get()) s->isLocks = false;
    if (Lock* lock = ic_lock.get()) lock->Broken();
    gameObject().SetActive(false);
}

}  // namespace pinwood
