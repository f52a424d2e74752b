#pragma once
// Configuration of the mediation network, supplied with the build ("Settings/MediationAdsSettings"). The SDK
// key is a secret: it is read from the settings file only and never written to a log or the trace.

#include <memory>
#include <string>

#include "services/simulated_network_settings.h"

namespace pinwood::AdsSettings {

struct MediationAdsSettings {
    std::string version;
    std::string sdkKey;
    bool showMediationDebugger = false;
    std::string androidRewardedAdUnitID;
    std::string iOSRewardedAdUnitID;
    SimulatedNetworkSettings simulation;

    /// Loaded once from the settings file, then cached.
    static const MediationAdsSettings& Settings();

  private:
    static inline std::unique_ptr<MediationAdsSettings> _settings;
};

}  // namespace pinwood::AdsSettings
