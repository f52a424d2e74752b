#pragma once
// Configuration of the secondary network, supplied with the build ("Settings/SecondaryAdsSettings").

#include <memory>
#include <string>

namespace pinwood::AdsSettings {

struct SecondaryAdsSettings {
    /// Debug mode: register the test devices and open the ad-inspection tool.
    bool isShowDebug = false;
    std::string testDeviceId;
    /// fill: the simulated network starts; anything else: it delivers no status.
    std::string simulatedBehaviour = "fill";

    static const SecondaryAdsSettings& Settings();

  private:
    static inline std::unique_ptr<SecondaryAdsSettings> _settings;
};

}  // namespace pinwood::AdsSettings
