#pragma once
// Base of the UI controls a pointer operates (buttons, toggles): an interactable flag that CanvasGroups
// above can override, a pressed state, and an optional colour tint of a target graphic that follows them.

#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

class CanvasGroup;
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
    bool GroupsAllow() const;

    bool pressed_ = false;
    // The enabled CanvasGroups at and above this object, found again only when the hierarchy changes (every
    // control asks each frame for its tint); their interactable flags are read live.
    mutable std::vector<const CanvasGroup*> groups_;
    mutable uint64_t groupsFoundAt_ = ~uint64_t{0};
};

}  // namespace engine
