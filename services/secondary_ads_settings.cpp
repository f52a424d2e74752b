/*
 * Loads the secondary network's debug options and simulation behaviour on first use and caches
 * them, so all later callers share one object and the file is not read again.
 */
#include "services/secondary_ads_settings.h"

#include "services/settings_file.h"

namespace pinwood::AdsSettings {

const SecondaryAdsSettings& SecondaryAdsSettings::Settings() {
    if (!_settings) {
        SettingsFile file("SecondaryAdsSettings");
        _settings = std::make_unique<SecondaryAdsSettings>();
        _settings->isShowDebug = file.Bool("isShowDebug");
        _settings->testDeviceId = file.String("testDeviceId");
        _settings->simulation = SimulatedNetworkSettings::Read(file);
    }
    return *_settings;
}

}  // namespace pinwood::AdsSettings
