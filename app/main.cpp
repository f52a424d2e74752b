// The game's entry point: parses the command line, builds the scene and runs it in a window, or headless
// under an automation script (docs/automation.md).

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "app/demo_scene.h"
#include "core/trace.h"
#include "engine/app/application.h"
#include "engine/app/headless_driver.h"
#include "engine/app/runtime.h"
#include "engine/app/window_driver.h"
#include "engine/log/debug_log.h"
#include "engine/resources/resources.h"
#include "engine/store/prefs.h"
#include "game/game_controller.h"
#include "game_scene.h"
#include "platform/http/http_client.h"
#include "script_runner.h"
#include "services/services_manager.h"
#include "ui/ui_controller.h"

namespace {

struct Options {
    bool headless = false;
    bool demo = false;       ///< the engine showcase instead of the game
    bool unlockAll = false;  ///< for testers: every level reached from this launch on
    std::string script, trace, dataDir, content;
    std::optional<platform::AdBehaviour> ads;  ///< how every simulated ad network behaves
    platform::CloudOptions cloud;
    uint32_t seed = 12345;
};

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string seed;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--demo") {
            options.demo = true;
        } else if (arg == "--unlock-all") {
            options.unlockAll = true;
        } else if (arg == "--script") {
            if (!value(options.script)) return false;
        } else if (arg == "--trace") {
            if (!value(options.trace)) return false;
        } else if (arg == "--data-dir") {
            if (!value(options.dataDir)) return false;
        } else if (arg == "--content") {
            if (!value(options.content)) return false;
        } else if (arg == "--ads") {
            std::string behaviour;
            if (!value(behaviour) || !(options.ads = platform::AdBehaviour::Parse(behaviour))) return false;
        } else if (arg == "--remote-config") {
            if (!value(options.cloud.remoteConfig)) return false;
        } else if (arg == "--collector") {
            if (!value(options.cloud.collector) ||
                !platform::HttpClient::IsHttpAddress(options.cloud.collector))
                return false;
        } else if (arg == "--cloud-deps") {
            std::string deps;
            auto parsed = value(deps) ? platform::CloudOptions::ParseDependencies(deps) : std::nullopt;
            if (!parsed) return false;
            options.cloud.dependencies = *parsed;
        } else if (arg == "--seed") {
            if (!value(seed)) return false;
            char* end = nullptr;
            unsigned long n = std::strtoul(seed.c_str(), &end, 10);
            if (seed.empty() || *end != '\0') return false;
            options.seed = static_cast<uint32_t>(n);
        } else {
            return false;
        }
    }
    return !options.headless || !options.script.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        engine::Debug::LogError(
            "usage: screwgame [--demo | --headless --script FILE] [--trace FILE] [--data-dir DIR] [--seed N] "
            "[--content DIR] [--unlock-all] [--ads fill|skip|nofill|fail:N|late] [--remote-config URL|FILE] "
            "[--collector URL] [--cloud-deps available|unavailable]");
        return 2;
    }
    if (!options.trace.empty() && !pinwood::Trace::Open(options.trace)) return 2;
    // Every debug-log line goes to the trace too.
    engine::LogSinkConnection traceLog = engine::Debug::AddSink([](engine::LogLevel level,
                                                                   std::string_view text) {
        pinwood::Trace::Emit("log", {{"level", engine::LogLevelName(level)}, {"text", std::string(text)}});
    });
    if (!options.content.empty()) engine::Resources::SetRoot(options.content);
    if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
    engine::Application::SetHeadless(options.headless);
    engine::Prefs::Open(engine::Application::persistentDataPath());

    if (options.ads) pinwood::SetAdBehaviour(*options.ads);
    pinwood::ServicesManager::options = options.cloud;

    engine::Runtime runtime({.seed = options.seed});
    int status = 0;
    if (options.headless) {
        engine::HeadlessDriver driver;
        pinwood::GameScene::Build(options.unlockAll);
        std::ifstream script(options.script);
        if (!script) {
            pinwood::Trace::Emit("error", {{"text", "cannot read script " + options.script}});
            engine::Debug::LogError("cannot read script " + options.script);
            return 2;
        }
        runtime.Frame(1.0f / 60.0f);  // the controllers start; the screen controller opens the game screen
        status = pinwood::ScriptRunner().Run(script, options.script);
    } else {
        engine::Debug::Log("Pinwood starting");
        engine::WindowDriver window({.title = "Pinwood"});
        if (!window.ok()) return 1;
        if (options.demo) {
            pinwood::BuildDemoScene();
            window.Run();
            return 0;
        }
        pinwood::GameScene::Build(options.unlockAll);
        window.onBack = [] {
            if (pinwood::UIController* ui = pinwood::UIController::Instance()) ui->OnBack();
        };
        // A tester's key until the video-paid buttons ask for videos themselves: what `ads show` does.
        window.onKey = [](char key) {
            if (key == 'v') pinwood::RequestTestVideo();
        };
        window.Run();
    }
    // Every write is already committed; this is the flush point before the store closes.
    engine::Prefs::Save();
    pinwood::Trace::Close();
    return status;
}
