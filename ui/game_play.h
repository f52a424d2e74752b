#pragma once
// Two handlers of the gameplay HUD: open the level list, skip the level.

#include "engine/scene/component.h"

namespace pinwood {

class GamePlay : public engine::Component {
  public:
    void OnClickSelectLevel();
    void OnClickSkipLevel();
};

}  // namespace pinwood
