#pragma once
// Offers the focus ring the board's tap targets: every screw, and every free slot, where no screen or popup
// lies over them. A press on one is a tap at its centre, so it raises, drives or refuses as a finger would.

#include <vector>

#include "engine/input/focus.h"
#include "engine/scene/component.h"

namespace pinwood {

class BoardFocus : public engine::Component {
  public:
    static void CollectTargets(std::vector<engine::FocusTarget>& out);

    void OnEnable() override { source_ = engine::Focus::AddSource(&CollectTargets); }
    void OnDisable() override { engine::Focus::RemoveSource(source_); }

  private:
    int source_ = 0;
};

}  // namespace pinwood
