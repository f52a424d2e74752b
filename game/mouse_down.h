#pragma once
// The breaking skill's cancel area: a touch on its collider closes the skill guide, which disarms the skill.

#include <functional>

#include "engine/scene/component.h"

namespace pinwood {

class MouseDown : public engine::Component {
  public:
    /// The guide's close operation; bound by the guide when it is built. Empty: the tap does nothing.
    void SetCloseGuide(std::function<void()> close) { closeGuide_ = std::move(close); }

    void OnPointerDown() override;

  private:
    std::function<void()> closeGuide_;
};

}  // namespace pinwood
