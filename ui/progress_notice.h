#pragma once
// "PROGRESS WILL NOT BE SAVED" along the bottom of every screen, for as long as the preference store is
// losing the player's progress: a store that could not be written at launch, or writes that failed since and
// are only kept in memory. It goes away once a write succeeds again.

#include "engine/scene/component.h"

namespace pinwood {

class ProgressNotice : public engine::Component {
  public:
    /// Builds the notice (hidden until needed) under `canvas`, in front of everything, letting taps through.
    static void Build(engine::GameObject& canvas);

    void Update() override;

  private:
    engine::GameObject* notice_ = nullptr;  // a child of this object, so it lives exactly as long
};

}  // namespace pinwood
