#pragma once
// The shop: a popup over the current screen with one tab per kind of look (screws, hats, hand skins), each
// a grid of cells in enumeration order. It shows what is in use, owned or locked and asks the game
// controller for changes; ownership and the choice are the controller's.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "ui/item_cell.h"

namespace pinwood {

class ShopPopup : public engine::Component {
  public:
    // Set by the layout; owned by the scene.
    engine::Ref<engine::Button> buttonBack;
    engine::Ref<engine::Toggle> ToggleScrew, ToggleHat, ToggleSkin;
    engine::Ref<engine::GameObject> screw, hat, skin;
    std::vector<engine::Ref<ItemHat>> listItemHat;
    std::vector<engine::Ref<ItemScrew>> listItemScrew;
    std::vector<engine::Ref<ItemSkin>> listItemSkin;
    /// Back may close the shop: from the end of the opening fade until it closes.
    bool allowClickClose = false;

    /// Sets every cell up now and shows the shop once the screen fade covers.
    void OnOpen();
    /// Hides the shop at once; ignored during the opening fade.
    void OnExit();
    void OnShowScrew();
    void OnShowHat();
    void OnShowSkin();
    void OnSelectedHat(HatType hat);
    void OnSelectedSkin(ScrewType screw);
    void OnSelectedSkin(SkinType skin);

    /// Binds the back button and the tab toggles.
    void Awake() override;

  private:
    void ShowTab(engine::GameObject* shown);
};

}  // namespace pinwood
