#pragma once
// Configuration of the mediation network, supplied with the build ("Settings/MediationAdsSettings"). The SDK
// key is a secret: it is read from the settings file only and never written to a log or the trace.

#include <memory>
#include <string>

namespace pinwood::AdsSettings {

struct MediationAdsSettings {
    std::string version;
    std::string sdkKey;
    bool showMediationDebugger = false;
    std::string androidRewardedAdUnitID;
    std::string iOSRewardedAdUnitID;
    /// How the simulated network behaves (fill, skip, nofill, fail:N, late) and how long its videos run.
    std::string simulatedBehaviour = "fill";
    float videoSeconds = 5;

    /// Loaded once from the settings file, then cached.
    static const MediationAdsSettings& Settings();

  private:
    static inline std::unique_ptr<MediationAdsSettings> _settings;
};

}  // namespace pinwood::AdsSettings
