/*
 * Turns the other toggles off when one reports that it went on, holding the members by Ref and
 * skipping any that are gone.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine {

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // Works on a copy because SetIsOn runs listeners, which may join or leave the group and so
    // change toggles_.
    auto snapshot = toggles_;
    for (Ref<Toggle>& other : snapshot) {
        if (other && other.get() != &toggle) other->SetIsOn(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (const Ref<Toggle>& t : toggles_) {
        if (t && t->isOn()) return t.get();
    }
    return nullptr;
}

void ToggleGroup::Register(Toggle& toggle) {
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(toggle)) == toggles_.end())
        toggles_.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::Start() {
    if (allowSwitchOff || AnyTogglesOn()) return;
    for (Ref<Toggle>& t : toggles_) {
        if (t) {
            // SetIsOn may run listeners that change toggles_, so the loop must not go on after it.
            t->SetIsOn(true);
            return;
        }
    }
}

}  // namespace engine
