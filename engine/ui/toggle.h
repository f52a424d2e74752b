#pragma once
// An on/off control: a tap flips it, showing its check graphic only while it is on and telling
// onValueChanged. In a ToggleGroup, turning one on turns the others off, and the group may forbid turning
// the last one off.

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  public:
    /// Enabled while the toggle is on.
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Changes the state; listeners hear of a change only when `notify` is set.
    void SetIsOn(bool on, bool notify = true);
    ToggleGroup* group() const { return group_.get(); }
    /// Joins `group` (null leaves any group).
    void SetGroup(ToggleGroup* group);

    void Start() override { ShowGraphic(); }
    void OnDestroy() override { SetGroup(nullptr); }

  protected:
    void OnPointerClick(const PointerEventData& data) override;

  private:
    void ShowGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
