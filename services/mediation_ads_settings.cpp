/*
 * Fills one process-wide settings object from the mediation file when it is first asked for, then
 * hands out a reference to it. Nothing resets the object, so callers may keep the reference while
 * the program runs normally.
 */
#include "services/mediation_ads_settings.h"

#include "services/settings_file.h"

namespace pinwood::AdsSettings {

const MediationAdsSettings& MediationAdsSettings::Settings() {
    if (!_settings) {
        SettingsFile file("MediationAdsSettings");
        _settings = std::make_unique<MediationAdsSettings>();
        _settings->version = file.String("version");
        _settings->sdkKey = file.String("sdkKey");
        _settings->showMediationDebugger = file.Bool("showMediationDebugger");
        _settings->androidRewardedAdUnitID = file.String("androidRewardedAdUnitID");
        _settings->iOSRewardedAdUnitID = file.String("iOSRewardedAdUnitID");
        _settings->simulation = SimulatedNetworkSettings::Read(file);
    }
    return *_settings;
}

}  // namespace pinwood::AdsSettings
