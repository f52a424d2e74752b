#pragma once
// One link of a pose sequence: fades its objects in and out at fixed times after it opens and, when
// `isNextSep`, closes itself and hands over to the next step.

#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace pinwood {

class Step : public engine::Component {
  public:
    float timeDelay = 0;
    float nextStep_timeDelay = 0;
    float show_timeDelay = 0;
    float hide_timeDelay = 0;
    std::vector<engine::Ref<engine::GameObject>> listShow;
    std::vector<engine::Ref<engine::GameObject>> ListHide;
    /// Runs when the step closes; set by Open.
    std::function<void()> callback;
    bool isNextSep = false;

    static constexpr float kFadeSeconds = 0.2f;

    /// Activates the step's object and schedules its fades (owned by that object) and its close.
    void Open(std::function<void()> action);
    /// Deactivates the step's object, then runs `callback`.
    void OnClose();
};

}  // namespace pinwood
