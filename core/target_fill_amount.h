#pragma once
// Rides along a bar: each physics step it sits between the `min` and `max` markers in proportion to how
// far `fillImage` is filled, keeping its own height.

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"

namespace pinwood {

class TargetFillAmount : public engine::Component {
  public:
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::GameObject> min, max;

    /// Without all three pieces it stays where it is.
    void FixedUpdate() override;
};

}  // namespace pinwood
