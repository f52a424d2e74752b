#pragma once
// Builds the two popups that offer a rewarded video over the board: the revive popup and the extra-slot
// popup. Each covers the screen with a dim layer, so no tap reaches the board beneath while it is up.

#include "engine/scene/game_object.h"

namespace pinwood {

class NodePopup;
class RevivePopup;

class PopupLayout {
  public:
    static RevivePopup& BuildRevive(engine::GameObject& canvas);
    static NodePopup& BuildNode(engine::GameObject& canvas);
};

}  // namespace pinwood
