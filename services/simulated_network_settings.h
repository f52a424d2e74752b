#pragma once
// What the settings file of a simulated ad network adds to the network's own settings: how it behaves (fill,
// skip, nofill, fail:N, late) and how long its videos run.

#include <string>

#include "services/settings_file.h"

namespace pinwood::AdsSettings {

struct SimulatedNetworkSettings {
    std::string simulatedBehaviour = "fill";
    float videoSeconds = 5;

    /// A video runs 1 to 120 s: shorter pays before the player sees it, longer never ends for a player.
    static constexpr float kShortestVideo = 1, kLongestVideo = 120;

    /// The fields "simulatedBehaviour" and "videoSeconds" of `file`.
    static SimulatedNetworkSettings Read(const SettingsFile& file) {
        return {file.String("simulatedBehaviour", "fill", 32),
                file.Float("videoSeconds", 5, kShortestVideo, kLongestVideo)};
    }
};

}  // namespace pinwood::AdsSettings
