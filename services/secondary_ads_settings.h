#pragma once
// Configuration of the secondary network, supplied with the build ("Settings/SecondaryAdsSettings").

#include <memory>
#include <string>

#include "services/simulated_network_settings.h"

namespace pinwood::AdsSettings {

struct SecondaryAdsSettings {
    /// Debug mode: register the test devices and open the ad-inspection tool.
    bool isShowDebug = false;
    std::string testDeviceId;
    /// How the simulated network behaves: nofill and fail:N deliver no status.
    SimulatedNetworkSettings simulation;

    static const SecondaryAdsSettings& Settings();

  private:
    static inline std::unique_ptr<SecondaryAdsSettings> _settings;
};

}  // namespace pinwood::AdsSettings
