/*
 * Draws one unowned look at random and grants it after a rewarded video. Pick leaves its result in
 * `ItemType` and `ItemId`, which Sprite and Buy then read together, since the id has a meaning
 * only within its kind.
 */
#include "ui/look_offer.h"

#include <vector>

#include "core/sound_manager.h"
#include "engine/app/random.h"
#include "game/game_controller.h"
#include "services/bridge.h"

namespace pinwood {
namespace {

// `unowned` must not be empty; the upper bound of Range is used as exclusive, so the result is a
// valid index.
template <class Look>
int Draw(const std::vector<Look>& unowned) {
    return static_cast<int>(unowned[engine::Random::Range(0, static_cast<int>(unowned.size()))]);
}

}  // namespace

void LookOffer::Pick() {
    // Cleared first so that the early return below leaves no offer; `ItemId` then keeps its old
    // value, which is not read.
    ItemType = kNothing;
    auto screws = GameController::GetListScrewInActive();
    auto hats = GameController::GetListHatInActive();
    auto skins = GameController::GetListSkinInActive();
    std::vector<int> kinds;
    if (!screws.empty()) kinds.push_back(kScrew);
    if (!hats.empty()) kinds.push_back(kHat);
    if (!skins.empty()) kinds.push_back(kSkin);
    if (kinds.empty()) return;
    // Drawing the kind first gives kinds equal weight whatever their size: with one hat and twenty
    // skins left, the hat comes up about half the time.
    int kind = kinds.size() == 1 ? kinds[0] : kinds[engine::Random::Range(0, static_cast<int>(kinds.size()))];
    ItemId = kind == kScrew ? Draw(screws) : kind == kHat ? Draw(hats) : Draw(skins);
    ItemType = kind;
}

std::shared_ptr<engine::Texture> LookOffer::Sprite() const {
    switch (ItemType) {
        case kScrew:
            return GameController::GetSpriteScrew(static_cast<ScrewType>(ItemId));
        case kHat:
            return GameController::GetSpriteHat(static_cast<HatType>(ItemId));
        case kSkin:
            return GameController::GetSpriteSkin(static_cast<SkinType>(ItemId));
        default:
            return nullptr;
    }
}

void LookOffer::Buy(std::function<void()> granted) const {
    SoundManager::PlayEffect("sfx_button_collect_item");
    Bridge* bridge = Bridge::Instance();
    if (!bridge) return;
    // Without an offer no video is shown and `granted` does not run, yet the event below is still
    // sent.
    if (ItemType != kNothing) {
        // The offer as pressed: a re-roll while the video plays does not change what it pays for.
        bridge->ShowRewardedAd([offer = *this, granted = std::move(granted)] {
            if (GameController* game = GameController::Instance()) {
                if (offer.ItemType == kScrew) game->ChangeScrewType(static_cast<ScrewType>(offer.ItemId));
                if (offer.ItemType == kHat) game->ChangeHatType(static_cast<HatType>(offer.ItemId));
                if (offer.ItemType == kSkin) game->ChangeSkinType(static_cast<SkinType>(offer.ItemId));
            }
            // Runs after the look has been changed, so the callback sees the new state; it runs
            // even when there is no game controller.
            if (granted) granted();
        });
    }
    bridge->SendEventToAnalytics("Item_Reward_Popup");
}

}  // namespace pinwood
