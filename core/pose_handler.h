#pragma once
// Plays one scripted sequence of a level or screen: a chain of steps opened one after another, plus objects
// faded in and out at fixed times. All delays are in game time, measured from Open.

#include <vector>

#include "core/step.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace pinwood {

class PoseHandler : public engine::Component {
  public:
    float timeDelay = 0;
    /// How long the owner waits after opening this sequence before going on (the win flow reads it).
    float timeWait = 0;
    float show_timeDelay = 0;
    float hide_timeDelay = 0;
    std::vector<engine::Ref<Step>> steps;
    std::vector<engine::Ref<engine::GameObject>> listShow;
    std::vector<engine::Ref<engine::GameObject>> ListHide;
    int index = 0;

    /// Schedules the first step and the two fades; the calls belong to this object and die with it.
    void Open();
    void NextStep();
    void ShowBefore();
    void HideStep();
};

}  // namespace pinwood
