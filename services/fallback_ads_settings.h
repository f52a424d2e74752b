#pragma once
// Configuration of the fallback network, supplied with the build ("Settings/FallbackAdsSettings").

#include <memory>
#include <string>

namespace pinwood::AdsSettings {

struct FallbackAdsSettings {
    std::string androidGameID;
    std::string iOSGameID;
    std::string androidRewardedAdUnitID;
    std::string iOSRewardedAdUnitID;
    /// How the simulated network behaves (fill, skip, nofill, fail:N, late) and how long its videos run.
    std::string simulatedBehaviour = "fill";
    float videoSeconds = 5;

    static const FallbackAdsSettings& Settings();

  private:
    static inline std::unique_ptr<FallbackAdsSettings> _settings;
};

}  // namespace pinwood::AdsSettings
