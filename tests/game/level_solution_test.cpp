// Every level's solution, replayed through the real binary headless, wins it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../support/temp_dir.h"
#include "core/section_settings.h"
#include "engine/store/prefs.h"

namespace {

std::string Script(const nlohmann::json& level, int n) {
    std::ostringstream out;
    out << "wait 0.5\n";
    // Levels 3, 8, 13, ... open the gift offer on a first attempt; its decline may be pressed after 3 s.
    if (n % 5 == 3) out << "wait 3\nclick ButtonGifLoseIt\nwait 0.5\n";
    for (const auto& tap : level["solution"]) {
        if (tap.contains("screw"))
            out << "tap-screw " << tap["screw"] << "\nwait 0.3\n";
        else
            out << "tap-slot " << tap["slot"] << "\nwait 3\n";
    }
    out << "wait 2\n";
    return out.str();
}

class LevelSolution : public ::testing::TestWithParam<int> {};

TEST_P(LevelSolution, Wins) {
    int n = GetParam();
    testsupport::TempDir dir;
    std::ifstream file("content/Levels/Level_" + std::to_string(n) + ".json");
    ASSERT_TRUE(file) << "run from the build folder";
    nlohmann::json level = nlohmann::json::parse(file);
    std::string script = dir.File("solution.txt"), trace = dir.File("trace.jsonl");
    std::ofstream(script) << Script(level, n);
    ASSERT_TRUE(engine::Prefs::Open(dir.path()));
    pinwood::SectionSettings::SetCurrentLevel(n);
    engine::Prefs::OpenInMemory();

    std::string command = "bin/screwgame --headless --script " + script + " --trace " + trace +
                          " --data-dir " + dir.path() + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream lines(trace);
    std::string line;
    bool loaded = false, won = false;
    while (std::getline(lines, line)) {
        auto ev = nlohmann::json::parse(line);
        if (ev["ev"] == "level") loaded = ev["n"] == n;
        if (ev["ev"] == "win") won = ev["level"] == n;
        EXPECT_NE(ev["ev"], "error") << line;
    }
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(won) << "level " << n;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSolution, ::testing::Range(1, 11));

}  // namespace
