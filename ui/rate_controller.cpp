/*
 * Decides when the rating popup is offered and keeps that decision's state in the preferences. A
 * win goes through CheckRateStatus, which tests the level, the last offered level and the rated
 * flag, and then schedules the popup and stores the level.
 */
#include "ui/rate_controller.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "core/pref_codec.h"
#include "core/task_util.h"
#include "engine/store/prefs.h"
#include "game/game_controller.h"
#include "ui/rate_popup.h"

namespace pinwood {
namespace {

constexpr std::string_view kHasRateKey = "HasRateKey";
constexpr std::string_view kRateLevelKey = "RateLevelKey";

}  // namespace

RateController* RateController::instance = nullptr;

bool RateController::HasRate() {
    return PrefCodec::GetBool(kHasRateKey, false);
}
void RateController::SetHasRate(bool value) {
    PrefCodec::SetBool(kHasRateKey, value);
}
int32_t RateController::RateLevel() {
    return engine::Prefs::GetInt(kRateLevelKey, 0);
}
void RateController::SetRateLevel(int32_t level) {
    engine::Prefs::SetInt(kRateLevelKey, level);
}

void RateController::Awake() {
    instance = this;
}

void RateController::OnDestroy() {
    // A newer controller may already have replaced this one in instance, and its registration must
    // survive.
    if (instance == this) instance = nullptr;
}

// After a reward level the controller's current level is still the player's own, which is what counts.
void RateController::CheckRateStatus() {
    if (GameController::Instance()) CheckRateStatus(GameController::Instance()->currentLevelID);
}

void RateController::CheckRateStatus(int32_t level) {
    if (std::find(std::begin(kOfferLevels), std::end(kOfferLevels), level) == std::end(kOfferLevels)) return;
    // The stored level blocks itself and everything below: once 16 has been offered, winning 6 or
    // 16 again opens nothing, while 51 still can.
    if (RateLevel() >= level) return;
    if (HasRate()) return;
    ShowRatePopup();
    // Stored when the popup is scheduled, not when it opens, so winning the same level again
    // within the delay does not schedule a second one.
    SetRateLevel(level);
}

void RateController::ShowRatePopup() {
    engine::Ref<RatePopup> popup = ratePopup;
    TaskUtil::Delay(
        gameObject(),
        [popup] {
            if (popup) popup->OnOpen();
        },
        kOpenDelay);
}

}  // namespace pinwood
