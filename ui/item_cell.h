#pragma once
// One cell of the shop: a look of one kind, shown in use (tick), owned, or locked behind a video (badge).
// A tap on a locked look asks for the video and chooses the look once it has paid; a tap on an owned look
// chooses it at once; the look in use cannot be tapped. ItemHat, ItemScrew and ItemSkin are its three kinds.

#include <functional>
#include <memory>
#include <utility>

#include "core/look_types.h"
#include "core/sound_manager.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/game_controller.h"
#include "services/bridge.h"

namespace pinwood {

template <class Look>
class ItemCell : public engine::Component {
  public:
    // Set by the layout; owned by the scene.
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> tick;
    engine::Ref<engine::GameObject> ads;
    std::shared_ptr<engine::Texture> spCurrent, spLock, spUnlock;

    Look type = Look::Normal;
    /// What choosing this cell's look runs (the shop's handler of the kind).
    std::function<void(Look)> Selected;

    void SetData(Look value, std::function<void(Look)> selected) {
        type = value;
        Selected = std::move(selected);
        SetType();
    }

    void SetType() {
        bool inUse = GameController::Wears(type);
        bool owned = GameController::Owns(type);
        if (background) background->sprite = inUse ? spCurrent : owned ? spUnlock : spLock;
        if (tick) tick->SetActive(inUse);
        if (ads) ads->SetActive(!inUse && !owned);
        if (button) button->interactable = !inUse;
    }

    void OnClick() {
        SoundManager::PlayEffect("sfx_SELLECT_ITEM_SHOP");
        if (!Selected) return;
        if (GameController::Owns(type)) {
            Selected(type);
            return;
        }
        if (Bridge* bridge = Bridge::Instance())
            bridge->ShowRewardedAd([selected = Selected, look = type] { selected(look); });
    }

    void Awake() override {
        engine::Ref<ItemCell> self(this);
        if (button)
            button->onClick.AddListener([self] {
                if (self) self->OnClick();
            });
    }
};

using ItemHat = ItemCell<HatType>;
using ItemScrew = ItemCell<ScrewType>;
using ItemSkin = ItemCell<SkinType>;

}  // namespace pinwood
