#pragma once
// A clickable control: a tap (down and up on it) runs its onClick listeners when it is active and
// interactable. OnPointerClick is the step a derived button overrides to act before the click (a swell, a
// sound) and then call Button::OnPointerClick itself, later, with the event it kept.

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
  public:
    UiEvent<> onClick;

  protected:
    /// The standard click: runs onClick only while the button is active, enabled and interactable.
    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace engine
