#pragma once
// Decides at each win whether to ask the player for a rating, and keeps the two stored values of that
// offer. Its object stays active for the whole game, so popups also hang their short delayed calls on it.

#include <cstdint>

#include "engine/scene/component.h"

namespace pinwood {

class RatePopup;

class RateController : public engine::Component {
  public:
    /// The levels whose win may offer the popup.
    static constexpr int32_t kOfferLevels[] = {6, 16, 51};
    /// Seconds between the decision and the popup opening (game time).
    static constexpr float kOpenDelay = 0.5f;

    /// The live controller; the last one created wins. Null once it is destroyed.
    static RateController* instance;

    /// The popup to open; set by the screen layout, owned by the scene.
    engine::Ref<RatePopup> ratePopup;

    /// The player pressed the rate button ("HasRateKey", 1 or 0; false until written).
    static bool HasRate();
    static void SetHasRate(bool value);
    /// The level at whose win the popup was last offered ("RateLevelKey"; 0 until written).
    static int32_t RateLevel();
    static void SetRateLevel(int32_t level);

    /// The offer rule for the level just counted as won: the game controller's current level.
    void CheckRateStatus();
    /// The same rule for an explicit level number.
    void CheckRateStatus(int32_t level);
    /// Opens the popup after kOpenDelay.
    void ShowRatePopup();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace pinwood
