// Any bytes as an ad network's settings file: every field reads as its value or its default, and the
// simulated behaviour it names parses or is refused; never a crash.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/resources.h"
#include "platform/ads/ad_behaviour.h"
#include "services/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path root = [] {
        auto dir =
            std::filesystem::temp_directory_path() / ("pinwood-fuzz-settings-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "Settings");
        engine::Resources::SetRoot(dir);
        return dir;
    }();
    std::ofstream(root / "Settings/MediationAdsSettings.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    pinwood::SettingsFile file("MediationAdsSettings");
    for (const char* field : {"version", "sdkKey", "androidRewardedAdUnitID", "iOSRewardedAdUnitID"})
        (void)file.String(field);
    (void)file.Bool("showMediationDebugger");
    float seconds = file.Float("videoSeconds", 5, 1, 120);
    if (!(seconds >= 1 && seconds <= 120)) std::abort();  // never NaN, never out of its range
    if (auto behaviour = platform::AdBehaviour::Parse(file.String("simulatedBehaviour", "fill"))) {
        if (platform::AdBehaviour::Parse(behaviour->ToString()) != behaviour) std::abort();
    }
    return 0;
}
