#pragma once
// Configuration of the fallback network, supplied with the build ("Settings/FallbackAdsSettings").

#include <memory>
#include <string>

#include "services/simulated_network_settings.h"

namespace pinwood::AdsSettings {

struct FallbackAdsSettings {
    std::string androidGameID;
    std::string iOSGameID;
    std::string androidRewardedAdUnitID;
    std::string iOSRewardedAdUnitID;
    SimulatedNetworkSettings simulation;

    static const FallbackAdsSettings& Settings();

  private:
    static inline std::unique_ptr<FallbackAdsSettings> _settings;
};

}  // namespace pinwood::AdsSettings
