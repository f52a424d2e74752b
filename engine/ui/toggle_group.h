#pragma once
// Keeps at most one of its toggles on; unless allowSwitchOff is set, exactly one once the group has started.

#include <vector>

#include "engine/scene/component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
  public:
    /// Whether the toggle that is on may be turned off by a tap, leaving none on.
    bool allowSwitchOff = false;

    /// Turns every other toggle of the group off (they notify their listeners).
    void NotifyToggleOn(Toggle& toggle);
    bool AnyTogglesOn() const;
    /// The first toggle that is on, or null.
    Toggle* ActiveToggle() const;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);

    /// Turns the first toggle on when none is and switching off is not allowed.
    void Start() override;

  private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
