/*
 * Works out whether a control can be used and shows the answer as a tint. Pointer events and
 * OnDisable change pressed_ and tint at once; the header's LateUpdate tints again, so a flag set
 * directly still shows. The enabled groups are cached until the hierarchy version moves.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/hierarchy_version.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && GroupsAllow();
}

// Disabled groups are left out when found rather than checked per call: enabling one bumps the version.
bool Selectable::GroupsAllow() const {
    if (groupsFoundAt_ != HierarchyVersion::current()) {
        groups_.clear();
        for (const Transform* t = &transform(); t; t = t->parent()) {
            t->gameObject().ForEachComponent<CanvasGroup>([&](const CanvasGroup& group) {
                if (group.enabled()) groups_.push_back(&group);
            });
        }
        groupsFoundAt_ = HierarchyVersion::current();
    }
    // With no enabled group the list is empty and all_of gives true.
    return std::ranges::all_of(groups_, [](const CanvasGroup* group) { return group->interactable; });
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pressed_ = IsInteractable();
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* target = targetGraphic ? targetGraphic.get() : gameObject().GetComponent<Graphic>();
    if (!target) return;
    if (transition == Transition::None) {
        target->tint = Color::White();
        return;
    }
    // Disabled outranks pressed: a control locked while held shows disabledColor even though
    // pressed_ stays true until release or OnDisable.
    target->tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

}  // namespace engine
