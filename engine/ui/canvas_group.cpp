/*
 * Climbs from the object itself to the root, stopping after the first level where an enabled group
 * is not interactable.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/game_object.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    for (const Transform* t = &object.transform(); t && allowed; t = t->parent()) {
        t->gameObject().ForEachComponent<CanvasGroup>([&](const CanvasGroup& group) {
            if (group.enabled() && !group.interactable) allowed = false;
        });
    }
    return allowed;
}

}  // namespace engine
