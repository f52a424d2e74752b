// The game's entry point: parses the command line, builds the scene and runs it in a window, or headless
// under an automation script (docs/automation.md).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/command_line.h"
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
#include "script_runner.h"
#include "services/services_manager.h"
#include "ui/keyboard_shortcuts.h"
#include "ui/ui_controller.h"
#include "ui/workshop_screen.h"

namespace {

// The package keeps the content in /usr/share/games/pinwood beside /usr/games; a build folder or an unpacked
// tree has content/ beside bin/, where the resources look first.
void UseInstalledContent() {
    std::error_code ec;
    if (std::filesystem::exists(engine::Resources::root(), ec)) return;
    std::filesystem::path installed = engine::Application::binaryPrefix() / "share" / "games" / "pinwood";
    if (std::filesystem::exists(installed, ec)) engine::Resources::SetRoot(installed);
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
std::string Clash(const pinwood::Options& options, const std::filesystem::path& dataDir) {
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
    using pinwood::CommandLine;
    CommandLine::Result line = CommandLine::Parse(argc, argv);
    switch (line.outcome) {
        case CommandLine::Outcome::Help:
            std::fputs(CommandLine::Help().c_str(), stdout);
            return 0;
        case CommandLine::Outcome::Version:
            std::puts(CommandLine::Version().c_str());
            return 0;
        case CommandLine::Outcome::Refused:
            std::fprintf(stderr, "screwgame: %s\n%s\n", line.error.c_str(), CommandLine::Usage().c_str());
            return 2;
        case CommandLine::Outcome::Run:
            break;
    }
    const pinwood::Options& options = line.options;
    if (options.content.empty())
        UseInstalledContent();
    else
        engine::Resources::SetRoot(options.content);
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
    if (!options.workshop.empty()) pinwood::WorkshopScreen::SetFolder(options.workshop);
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
        window.onKey = [tester = options.tester](char key) {
            if (tester && key == 'v') pinwood::RequestTestVideo();
            pinwood::KeyboardShortcuts::Press(key);
        };
        window.onSettings = [] { pinwood::KeyboardShortcuts::OpenSettings(); };
        window.Run();
        if (!window.ok()) status = 1;  // no renderer opened: logged
    }
    // Every write is already committed; this is the flush point before the store closes.
    engine::Prefs::Save();
    pinwood::Trace::Close();
    return status;
}
