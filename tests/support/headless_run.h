#pragma once
// Runs the built game binary headless on a script, with its data folder in a directory of the test's own,
// and reads back the trace. The game is the one beside the test program, so a test runs from any folder.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/section_settings.h"
#include "engine/store/prefs.h"
#include "temp_dir.h"

namespace testsupport {

struct HeadlessRun {
    int status = -1;
    std::vector<nlohmann::json> events;

    /// The events of one kind, in trace order.
    std::vector<nlohmann::json> Of(const std::string& kind) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : events)
            if (e["ev"] == kind) out.push_back(e);
        return out;
    }
};

/// The game binary built beside the running test program (both live in the build's bin/).
inline std::string GameBinary() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "screwgame").string();
}

/// The built content the game reads (the build's content/, beside bin/).
inline std::filesystem::path BuiltContent() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "content";
}

/// One run of the game `--headless` on `script`, keeping the store in `data` between runs; its standard
/// output and error go to `output` when one is named.
inline HeadlessRun RunHeadless(const TempDir& data, const std::string& script,
                               const std::string& options = "", const std::string& output = "/dev/null") {
    std::string scriptFile = data.File("script.txt"), traceFile = data.File("trace.jsonl");
    std::ofstream(scriptFile) << script;
    std::string command = GameBinary() + " --headless --script " + scriptFile + " --trace " + traceFile +
                          " --data-dir " + data.path() + " " + options + " > " + output + " 2>&1";
    HeadlessRun run;
    run.status = std::system(command.c_str());
    std::ifstream lines(traceFile);
    for (std::string line; std::getline(lines, line);)
        run.events.push_back(nlohmann::json::parse(line));
    return run;
}

/// Reads the level file `n` of the built content (null when it cannot).
inline nlohmann::json LevelFile(int n) {
    std::ifstream file(BuiltContent() / ("Levels/Level_" + std::to_string(n) + ".json"));
    return file ? nlohmann::json::parse(file) : nlohmann::json();
}

/// The solution of level `number` as taps with time for each move to settle.
inline std::string SolutionScript(const nlohmann::json& level, int number) {
    std::ostringstream out;
    out << "wait 0.5\n";
    // Levels 3, 8, 13, ... open the gift offer on a first attempt; its decline may be pressed after 3 s.
    if (number % 5 == 3) out << "wait 3\nclick ButtonGifLoseIt\nwait 0.5\n";
    for (const auto& tap : level["solution"]) {
        if (tap.contains("screw"))
            out << "tap-screw " << tap["screw"] << "\nwait 0.3\n";
        else
            out << "tap-slot " << tap["slot"] << "\nwait 3\n";
    }
    return out.str();
}

/// Writes the current level into the store of `data` before a run; the test's own store stays in memory.
inline bool StartAt(const TempDir& data, int level) {
    if (!engine::Prefs::Open(data.path())) return false;
    pinwood::SectionSettings::SetCurrentLevel(level);
    engine::Prefs::OpenInMemory();
    return true;
}

}  // namespace testsupport
