#pragma once
// Marks the screens' warning sign, the one the screen controller shows while a stuck board waits for its
// verdict. It carries the words the sign reads; showing and hiding it is the screen controller's.

#include "engine/scene/component.h"

namespace pinwood {

class Warning : public engine::Component {
  public:
    static constexpr const char* kMessage = "No more moves!";
};

}  // namespace pinwood
