#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace testsupport {

/// Writes down the name of every object a touch goes down on, in order.
class TapLog : public engine::Component {
  public:
    explicit TapLog(std::vector<std::string>& taps) : taps_(taps) {}
    void OnPointerDown() override { taps_.push_back(gameObject().name); }

  private:
    std::vector<std::string>& taps_;
};

}  // namespace testsupport
