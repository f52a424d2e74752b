#pragma once
// The game's command line: what each option means, how it is read, and the help that lists them. Reading
// follows the usual conventions: --help and --version answer and end the run; an unknown or malformed option
// is named in one line before the usage.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/render/sdl_render_device.h"
#include "platform/ads/ad_behaviour.h"
#include "platform/cloud/cloud_suite.h"

namespace pinwood {

struct Options {
    bool headless = false;
    bool demo = false;       ///< the engine showcase instead of the game
    bool unlockAll = false;  ///< for testers: every level reached from this launch on
    bool tester = false;     ///< testers' keys (V asks for a video, as `ads show` does)
    std::string script, trace, dataDir, content, levels, workshop;
    std::optional<platform::AdBehaviour> ads;  ///< how every simulated ad network behaves
    platform::CloudOptions cloud;
    uint32_t seed = 12345;
    engine::RendererChoice renderer = engine::RendererChoice::Auto;
};

class CommandLine {
  public:
    enum class Outcome { Run, Help, Version, Refused };
    struct Result {
        Outcome outcome = Outcome::Run;
        Options options;
        std::string error;  ///< with Refused: one line naming the option and what is wrong
    };

    static Result Parse(int argc, const char* const* argv);
    /// The usage line and every option, one line each (what --help prints).
    static std::string Help();
    /// "usage: screwgame [...]", one line.
    static std::string Usage();
    /// "Pinwood <version>".
    static std::string Version();
};

}  // namespace pinwood
