#pragma once
// Spins its object endlessly, one turn every six seconds, while a linked object stays active. Once that
// object is found inactive the spin stops where it is, for good. The object's kinematic body is turned by
// its angular velocity, so what it sweeps gets pushed.

#include "engine/physics/rigidbody2d.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace pinwood {

class MoveAround : public engine::Component {
  public:
    /// The object whose active state keeps the spin going; none: the spin never stops.
    engine::Ref<engine::GameObject> trap;

    static constexpr float kTurnSeconds = 6.0f;

    void Start() override;
    void FixedUpdate() override;
    bool spinning() const { return spinning_; }

  private:
    void Spin(float degreesPerSecond);

    bool spinning_ = false;
};

}  // namespace pinwood
