#pragma once
// Keeps its object under the pointer, on the plane 10 units in front of the main camera.

#include "engine/scene/component.h"

namespace pinwood {

class followCamera : public engine::Component {
  public:
    void Update() override;
};

}  // namespace pinwood
