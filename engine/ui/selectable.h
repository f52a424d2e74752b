#pragma once
// Base of the UI controls a pointer operates (buttons, toggles): an interactable flag that CanvasGroups
// above can override, a pressed state, and an optional colour tint of a target graphic that follows them.

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

class Graphic;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    enum class Transition { None, ColorTint };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    /// The graphic tinted; the first Graphic on this object when none is set.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// Own flag and every CanvasGroup above allow it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void LateUpdate() override { ApplyTint(); }
    void OnDisable() override;

  protected:
    void ApplyTint();

  private:
    bool pressed_ = false;
};

}  // namespace engine
