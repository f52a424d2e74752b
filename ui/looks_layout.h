#pragma once
// Builds the looks' screens in code: the shop popup with its three tabs of cells, the reward-item buttons
// and the gift popup. Every clickable object has a stable name (docs/automation.md lists them).

#include "core/ui_factory.h"
#include "engine/scene/game_object.h"

namespace pinwood {

class RewardButton;
class UIController;

class LooksLayout {
  public:
    /// The shop over everything but the fade; set as the controller's shop.
    static void BuildShop(UIController& ui, engine::GameObject& canvas);
    /// The gift popup; set as the controller's gift offer.
    static void BuildGifPopup(UIController& ui, engine::GameObject& canvas);
    /// A reward-item button named `name`, hidden until its first offer.
    static RewardButton& BuildRewardButton(std::string name, engine::GameObject& parent,
                                           UiFactory::Place place);
};

}  // namespace pinwood
