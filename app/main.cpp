// The game's entry point: parses the command line, builds the scene and runs it in a window, or headless
// under an automation script (docs/automation.md).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "app/demo_scene.h"
#include "core/trace.h"
#include "engine/app/application.h"
#include "engine/app/folder_lock.h"
#include "engine/app/headless_driver.h"
#include "engine/app/runtime.h"
#include "engine/app/window_driver.h"
#include "engine/log/debug_log.h"
#include "engine/resources/resources.h"
#include "engine/store/preference_store.h"
#include "engine/store/prefs.h"
#include "game/game_controller.h"
#include "game/level_source.h"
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
    std::string script, trace, dataDir, content, levels;
    std::optional<platform::AdBehaviour> ads;  ///< how every simulated ad network behaves
    platform::CloudOptions cloud;
    uint32_t seed = 12345;
    engine::RendererChoice renderer = engine::RendererChoice::Auto;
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
            // An empty folder would quietly mean the player's real one.
            if (!value(options.dataDir) || options.dataDir.empty()) return false;
        } else if (arg == "--content") {
            if (!value(options.content)) return false;
        } else if (arg == "--levels") {
            if (!value(options.levels)) return false;
        } else if (arg == "--ads") {
            std::string behaviour;
            if (!value(behaviour) || !(options.ads = platform::AdBehaviour::Parse(behaviour))) return false;
        } else if (arg == "--renderer") {
            std::string name;
            if (!value(name)) return false;
            // A driver name we do not know is no reason not to start: SDL chooses, and the log says so.
            if (auto choice = engine::ParseRendererChoice(name))
                options.renderer = *choice;
            else
                engine::Debug::LogWarning("--renderer '" + name +
                                          "' is not auto, opengl or software: SDL chooses");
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
            // Digits only and within 32 bits: strtoul would take "-1" and a wider number would wrap.
            if (seed.empty() || seed.size() > 10 || seed.find_first_not_of("0123456789") != std::string::npos)
                return false;
            unsigned long long n = std::stoull(seed);
            if (n > std::numeric_limits<uint32_t>::max()) return false;
            options.seed = static_cast<uint32_t>(n);
        } else {
            return false;
        }
    }
    return !options.headless || !options.script.empty();
}

// Whether two paths name one file (links and relative spellings included), whether or not it exists yet.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec, ecA, ecB;
    if (std::filesystem::equivalent(a, b, ec)) return true;
    std::filesystem::path canonicalA = std::filesystem::weakly_canonical(a, ecA);
    std::filesystem::path canonicalB = std::filesystem::weakly_canonical(b, ecB);
    return !ecA && !ecB && canonicalA == canonicalB;
}

// The trace is truncated when it opens and the store holds the player's progress: neither may name the
// store, nor each other. Empty when the files are apart, else what is wrong.
std::string Clash(const Options& options, const std::filesystem::path& dataDir) {
    std::filesystem::path store = dataDir / engine::PreferenceStore::kFileName;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path file = store.string() + suffix;
        if (!options.trace.empty() && SameFile(options.trace, file))
            return "--trace names the store " + file.string();
        if (!options.script.empty() && SameFile(options.script, file))
            return "--script names the store " + file.string();
    }
    if (!options.trace.empty() && !options.script.empty() && SameFile(options.trace, options.script))
        return "--trace and --script name the same file";
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        engine::Debug::LogError(
            "usage: screwgame [--demo | --headless --script FILE] [--trace FILE] [--data-dir DIR] [--seed N] "
            "[--content DIR] [--levels DIR] [--unlock-all] [--ads fill|skip|nofill|fail:N|late|hang] "
            "[--remote-config URL|FILE] "
            "[--collector URL] [--cloud-deps available|unavailable] [--renderer auto|opengl|software]");
        return 2;
    }
    if (!options.content.empty()) engine::Resources::SetRoot(options.content);
    if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
    if (std::string clash = Clash(options, engine::Application::persistentDataPath()); !clash.empty()) {
        engine::Debug::LogError(clash + "; refused, nothing was opened");
        return 2;
    }
    std::error_code ec;
    if (!options.script.empty() && !std::filesystem::is_regular_file(options.script, ec)) {
        engine::Debug::LogError("--script " + options.script + " is not a file");
        return 2;
    }
    // One game per data folder: two would undo each other's progress and downloads.
    engine::FolderLock::Attempt folder = engine::FolderLock::Take(engine::Application::persistentDataPath());
    if (folder.heldElsewhere) {
        engine::Debug::LogError(folder.why + "; quitting");
        if (!options.headless)
            engine::WindowDriver::ShowError("Pinwood", "Pinwood is already running: " + folder.why + ".");
        return 3;
    }
    if (!folder.lock) engine::Debug::LogWarning("Data folder not locked: " + folder.why);
    if (!options.trace.empty() && !pinwood::Trace::Open(options.trace)) return 2;
    // Every debug-log line goes to the trace too.
    engine::LogSinkConnection traceLog = engine::Debug::AddSink([](engine::LogLevel level,
                                                                   std::string_view text) {
        pinwood::Trace::Emit("log", {{"level", engine::LogLevelName(level)}, {"text", std::string(text)}});
    });
    // A folder that holds no board is told in the log and the game's own levels are played.
    bool boards = !options.levels.empty() && pinwood::LevelSource::UseFolder(options.levels);
    engine::Application::SetHeadless(options.headless);
    if (boards && options.dataDir.empty()) {
        // Boards under test would otherwise move the player's own current level, passes and unlocks.
        engine::Debug::LogWarning(
            "--levels without --data-dir: progress on these boards lasts for this run only");
        engine::Prefs::OpenInMemory();
    } else {
        engine::Prefs::Open(engine::Application::persistentDataPath());
    }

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
        engine::WindowDriver window({.title = "Pinwood", .renderer = options.renderer});
        if (!window.ok()) return 1;
        if (options.demo) {
            pinwood::BuildDemoScene();
            window.Run();
            return window.ok() ? 0 : 1;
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
        if (!window.ok()) status = 1;  // no renderer opened: logged
    }
    // Every write is already committed; this is the flush point before the store closes.
    engine::Prefs::Save();
    pinwood::Trace::Close();
    return status;
}
