/*
 * Flips the toggle's state on a click, shows it through the graphic and keeps its group informed,
 * with every change of isOn_ passing through SetIsOn.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace engine {

void Toggle::SetIsOn(bool on, bool notify) {
    if (isOn_ == on) return;
    isOn_ = on;
    ShowGraphic();
    // The group switches the others off before this toggle's own listeners hear of the change;
    // those calls pass false, so they do not notify the group again.
    if (on && group_) group_->NotifyToggleOn(*this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.get() == group) return;
    if (group_) group_->Unregister(*this);
    group_ = group;
    if (!group) return;
    group->Register(*this);
    if (isOn_) group->NotifyToggleOn(*this);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (isOn_ && group_ && !group_->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
    if (graphic) graphic->SetEnabled(isOn_);
}

}  // namespace engine
