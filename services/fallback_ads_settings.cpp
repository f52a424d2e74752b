/*
 * Reads the fallback network's ids and simulation settings on the first call and returns the same
 * object from then on. Changes to the settings file after that call are not picked up until the
 * process restarts.
 */
#include "services/fallback_ads_settings.h"

#include "services/settings_file.h"

namespace pinwood::AdsSettings {

const FallbackAdsSettings& FallbackAdsSettings::Settings() {
    if (!_settings) {
        SettingsFile file("FallbackAdsSettings");
        _settings = std::make_unique<FallbackAdsSettings>();
        _settings->androidGameID = file.String("androidGameID");
        _settings->iOSGameID = file.String("iOSGameID");
        _settings->androidRewardedAdUnitID = file.String("androidRewardedAdUnitID");
        _settings->iOSRewardedAdUnitID = file.String("iOSRewardedAdUnitID");
        _settings->simulation = SimulatedNetworkSettings::Read(file);
    }
    return *_settings;
}

}  // namespace pinwood::AdsSettings
