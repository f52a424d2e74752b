#pragma once
// Keeps its sprite covering everything the main camera sees, centred on the camera, whatever shape the
// window takes (the picture keeps its proportions and overflows on one side).

#include "engine/scene/component.h"

namespace pinwood {

class FillCameraView : public engine::Component {
  public:
    void LateUpdate() override;
};

}  // namespace pinwood
