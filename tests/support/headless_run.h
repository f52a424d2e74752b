#pragma once
// Runs the built game binary headless on a script, with its data folder in a directory of the test's own,
// and reads back the trace. Tests run from the build folder.

#include <cstdlib>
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

/// One run of `bin/screwgame --headless` on `script`, keeping the store in `data` between runs.
inline HeadlessRun RunHeadless(const TempDir& data, const std::string& script,
                               const std::string& options = "") {
    std::string scriptFile = data.File("script.txt"), traceFile = data.File("trace.jsonl");
    std::ofstream(scriptFile) << script;
    std::string command = "bin/screwgame --headless --script " + scriptFile + " --trace " + traceFile +
                          " --data-dir " + data.path() + " " + options + " 2>/dev/null";
    HeadlessRun run;
    run.status = std::system(command.c_str());
    std::ifstream lines(traceFile);
    for (std::string line; std::getline(lines, line);)
        run.events.push_back(nlohmann::json::parse(line));
    return run;
}

/// Reads the level file `n` of the built content (null when it cannot).
inline nlohmann::json LevelFile(int n) {
    std::ifstream file("content/Levels/Level_" + std::to_string(n) + ".json");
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
