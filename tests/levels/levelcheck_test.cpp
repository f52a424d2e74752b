// The level checker, run as the built program on level files written here: a table of broken files, each
// refused with its reason, and difficulty figures that a fixed seed reproduces.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../support/temp_dir.h"
#include "tools/levelcheck/level_check.h"

namespace {

using nlohmann::json;

// A level 3 of our own: a bar on slots 0 and 1, slot 2 free above it, slot 3 under the bar's solid middle.
// Taking either screw out lets the bar swing down on the other; taking both drops it.
json Base() {
    return json::parse(R"({
      "slots": [{"x": -1.2, "y": 1}, {"x": 1.2, "y": 1}, {"x": 0, "y": 3}, {"x": 0, "y": 1}],
      "planks": [{"outline": [[-1.55, 0.75], [1.55, 0.75], [1.55, 1.25], [-1.55, 1.25]],
                  "holes": [[-1.2, 1], [1.2, 1]]}],
      "screws": [{"slot": 0}, {"slot": 1}],
      "solution": [{"screw": 0}, {"slot": 2}, {"screw": 1}, {"slot": 0}],
      "idea": "take one screw up, the other into the slot it left",
      "clip_win_normal": "LV3"
    })");
}

struct Outcome {
    int status = -1;
    std::string out;
};

Outcome Check(const std::string& dir, const std::string& name, const std::string& text,
              const std::string& flags = "--playouts 2 --search-moves 0") {
    std::string file = dir + "/" + name;
    std::ofstream(file) << text;
    Outcome run;
    std::string command = "bin/levelcheck " + flags + " " + file + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe))
        run.out += buffer.data();
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(LevelCheck, AGoodFilePasses) {
    testsupport::TempDir dir;
    Outcome run = Check(dir.path(), "Level_3.json", Base().dump());
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("Level_3: ok"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\n1 passed, 0 failed\n"), std::string::npos) << run.out;
}

struct Broken {
    const char* what;
    const char* name;
    std::function<std::string()> text;
    const char* reason;
};

std::string Edit(const std::function<void(json&)>& change) {
    json level = Base();
    change(level);
    return level.dump();
}

// Rebuilt as a pile: an idea, and fourteen small plates with no hole added below the bar.
void Pile(json& l) {
    l["idea"] = "a pile";
    for (int k = 0; k < 14; ++k) {
        float x = -1.4f + 0.4f * static_cast<float>(k % 7), y = -2.0f - 0.4f * static_cast<float>(k / 7);
        l["planks"].push_back({{"outline", {{x, y}, {x + 0.2f, y}, {x + 0.2f, y + 0.2f}, {x, y + 0.2f}}},
                               {"holes", json::array()}});
    }
}

TEST(LevelCheck, BrokenFilesFailWithTheirReason) {
    const Broken cases[] = {
        {"not JSON", "Level_3.json", [] { return std::string("{\"slots\": [ "); }, "not valid JSON"},
        {"missing field", "Level_3.json", [] { return Edit([](json& l) { l.erase("screws"); }); },
         "screws: a level needs at least one screw"},
        {"screw in a slot that does not exist", "Level_3.json",
         [] { return Edit([](json& l) { l["screws"][1]["slot"] = 9; }); }, "slot 9 does not exist"},
        {"two screws in one slot", "Level_3.json",
         [] { return Edit([](json& l) { l["screws"][1]["slot"] = 0; }); }, "already holds screw 0"},
        {"key without a lock", "Level_3.json",
         [] { return Edit([](json& l) { l["keys"] = json::parse(R"([{"x": 0, "y": 0, "screw": 0}])"); }); },
         "no lock for this key"},
        {"hole outside its plank", "Level_3.json",
         [] { return Edit([](json& l) {
                  l["planks"][0]["holes"][1] = {2.5, 1};
              }); }, "outside its plank"},
        {"win sound of another level", "Level_3.json",
         [] { return Edit([](json& l) { l["clip_win_normal"] = "LV4"; }); }, "expected \"LV3\""},
        {"screw seated under solid wood", "Level_3.json",
         [] { return Edit([](json& l) {
                  l["screws"].push_back({{"slot", 3}});
              }); }, "under solid wood"},
        {"solution taps out of turn", "Level_3.json",
         [] { return Edit([](json& l) { l["solution"] = json::parse(R"([{"screw": 0}, {"screw": 1}])"); }); },
         "moves alternate a screw tap and a slot tap"},
        {"solution taps a screw still behind its lock", "Level_3.json",
         [] {
             return Edit([](json& l) {
                 l["keys"] = json::parse(R"([{"x": 2, "y": -3.5, "screw": 0}])");
                 l["locks"] = json::parse(R"([{}])");
             });
         },
         "screw 0 is tapped while still locked"},
        {"solution that does not win", "Level_3.json",
         [] { return Edit([](json& l) { l["solution"] = json::parse(R"([{"screw": 0}, {"slot": 2}])"); }); },
         "not won after the last tap"},
        {"solution into a covered slot", "Level_3.json",
         [] { return Edit([](json& l) { l["solution"] = json::parse(R"([{"screw": 0}, {"slot": 3}])"); }); },
         "did not go into slot 3"},
        {"later level whose trap leaves the board open", "Level_12.json",
         [] {
             return Edit([](json& l) {
                 l["clip_win_normal"] = "LV12";
                 l["trap"] = json::parse(R"([{"screw": 0}, {"slot": 2}])");
             });
         },
         "trap: the board is not stuck after the last tap"},
        {"two touching planks of one colour", "Level_3.json",
         [] {
             return Edit([](json& l) {
                 l["planks"][0]["color"] = "#d46b38";
                 l["planks"].push_back(
                     {{"outline", json::parse("[[-0.4, 2.3], [0.4, 2.3], [0.4, 1.1], [-0.4, 1.1]]")},
                      {"holes", json::array()},
                      {"layer", 1},
                      {"color", "#d46b38"}});
             });
         },
         "colours: planks 0 and 1 touch and differ by only 0.0 under normal vision"},
        {"touching planks a red-green blind player sees alike", "Level_3.json",
         [] {
             return Edit([](json& l) {
                 l["planks"][0]["color"] = "#c85a5a";
                 l["planks"].push_back(
                     {{"outline", json::parse("[[-0.4, 2.3], [0.4, 2.3], [0.4, 1.3], [-0.4, 1.3]]")},
                      {"holes", json::array()},
                      {"layer", 1},
                      {"color", "#7a8a3c"}});
             });
         },
         "under deuteranopia"},
        {"touching planks far apart in hue, alike in grey", "Level_3.json",
         [] {
             return Edit([](json& l) {
                 l["planks"][0]["color"] = "#ffdd6b";
                 l["planks"].push_back(
                     {{"outline", json::parse("[[-0.4, 2.3], [0.4, 2.3], [0.4, 1.3], [-0.4, 1.3]]")},
                      {"holes", json::array()},
                      {"layer", 1},
                      {"color", "#c8deff"}});
             });
         },
         "colours: planks 0 (L* 88.9) and 1 (L* 87.8) touch and differ in lightness by only 1.1"},
        {"a slot under the shop button", "Level_3.json",
         [] { return Edit([](json& l) {
                  l["slots"].push_back({{"x", 2.2}, {"y", 3.5}});
              }); },
         "safe area: slot 4 lies under ButtonShop at 9:16"},
        {"a slot under the unfolded settings group", "Level_3.json",
         [] { return Edit([](json& l) {
                  l["slots"].push_back({{"x", -2.2}, {"y", 1.9}});
              }); },
         "safe area: slot 4 lies under ButtonPolicy at 9:16"},
        {"a slot under the hint button", "Level_3.json",
         [] { return Edit([](json& l) {
                  l["slots"].push_back({{"x", -1.8}, {"y", -4.2}});
              }); },
         "safe area: slot 4 lies under ButtonHint at 9:16"},
        {"a rebuilt level of fifteen planks", "Level_3.json", [] { return Edit(Pile); },
         "design: 15 planks (at most 14)"},
        {"a later level with no trap", "Level_12.json",
         [] { return Edit([](json& l) { l["clip_win_normal"] = "LV12"; }); }, "no trap"},
    };
    testsupport::TempDir dir;
    for (const Broken& c : cases) {
        Outcome run = Check(dir.path(), c.name, c.text());
        EXPECT_EQ(run.status, 1) << c.what << "\n" << run.out;
        EXPECT_NE(run.out.find("FAILED"), std::string::npos) << c.what << "\n" << run.out;
        EXPECT_NE(run.out.find(c.reason), std::string::npos) << c.what << "\n" << run.out;
        EXPECT_NE(run.out.find("0 passed, 1 failed"), std::string::npos) << c.what << "\n" << run.out;
    }
}

// A designer mends one fault after another: the report names each, not only the first, and goes on to
// measure the players.
TEST(LevelCheck, EveryFaultOfALevelIsNamed) {
    testsupport::TempDir dir;
    std::string text = Edit([](json& l) {
        Pile(l);
        l["clip_win_normal"] = "LV12";
    });
    Outcome run = Check(dir.path(), "Level_12.json", text, "--playouts 2 --search-moves 0 --strict all");
    EXPECT_EQ(run.status, 1) << run.out;
    for (const char* fault : {"design: 15 planks (at most 14) | ", " | no trap: ", " | trap: no stored trap",
                              "won / stuck %: random "})
        EXPECT_NE(run.out.find(fault), std::string::npos) << fault << "\n" << run.out;
    // The level scripts read the JSON report's "reason".
    run = Check(dir.path(), "Level_12.json", text, "--playouts 2 --search-moves 0 --strict all --json");
    json report = json::parse(run.out.substr(0, run.out.find('\n')), nullptr, false);
    ASSERT_TRUE(report.is_object()) << run.out;
    EXPECT_FALSE(report.value("passed", true));
    std::string reason = report.value("reason", "");
    for (const char* fault : {"design: 15 planks (at most 14) | ", " | trap: no stored trap"})
        EXPECT_NE(reason.find(fault), std::string::npos) << reason;
}

// A shorter win that leaving out one stored move does not give: the search finds it, and proves the bar's
// own two-move solution shortest. The search leaves out boards from which the screws still pinning wood
// need more moves than a shorter win has: this must not hide it.
TEST(LevelCheck, TheSearchFindsAShorterWinAndProvesAShortestOne) {
    testsupport::TempDir dir;
    // Screw 1 up to slot 2 (the bar hangs from slot 0), on into slot 3 (now clear), then screw 0 to slot 2.
    std::string slack = Edit([](json& l) {
        l["solution"] = json::parse(
            R"([{"screw": 1}, {"slot": 2}, {"screw": 1}, {"slot": 3}, {"screw": 0}, {"slot": 2}])");
    });
    Outcome run =
        Check(dir.path(), "Level_3.json", slack, "--playouts 1 --search-moves 2000 --strict minimal");
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("minimal: a shorter win of 2 moves"), std::string::npos) << run.out;
    run =
        Check(dir.path(), "Level_3.json", Base().dump(), "--playouts 1 --search-moves 2000 --strict minimal");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("shorter: none (minimal)"), std::string::npos) << run.out;
}

// The suite checks every shipped level quickly (no players, no search): a shipped level broken in each way
// still fails there, by a check that is strict by default, or is named as measured by one that is not yet.
TEST(LevelCheck, TheSuitesQuickRunFailsABrokenShippedLevel) {
    std::ifstream in("content/Levels/Level_12.json");
    ASSERT_TRUE(in) << "the build's content copy of level 12 is missing";
    json shipped = json::parse(in);
    struct Case {
        const char* what;
        const char* check;  ///< "" for a fault that always fails
        void (*change)(json&);
        const char* fault;
    } cases[] = {
        {"a solution cut short", "",
         [](json& l) {
             l["solution"] = json::array({l["solution"][0], l["solution"][1]});
         },
         "not won after the last tap"},
        {"a stored trap that does not jam", "",
         [](json& l) {
             l["trap"] = json::array({l["solution"][0], l["solution"][1]});
         },
         "trap: the board is not stuck after the last tap"},
        {"no idea", "design", [](json& l) { l.erase("idea"); }, "design: no idea"},
        {"no stored trap", "trap", [](json& l) { l.erase("trap"); }, "trap: no stored trap"},
    };
    testsupport::TempDir dir;
    const std::vector<std::string>& strict = pinwood::CheckOptions::kStrictByDefault;
    for (const Case& c : cases) {
        json level = shipped;
        c.change(level);
        Outcome run = Check(dir.path(), "Level_12.json", level.dump(), PW_SUITE_CHECK);
        bool fails = !*c.check || std::find(strict.begin(), strict.end(), c.check) != strict.end();
        EXPECT_EQ(run.status, fails ? 1 : 0) << c.what << "\n" << run.out;
        size_t named = run.out.find(c.fault), failed = run.out.find("FAILED"),
               measured = run.out.find("measured: ");
        EXPECT_NE(named, std::string::npos) << c.what << "\n" << run.out;
        if (fails)
            EXPECT_LT(failed, named) << c.what << "\n" << run.out;
        else
            EXPECT_LT(measured, named) << c.what << "\n" << run.out;
    }
}

// The missing file is named first and the written one last. Shared among two jobs the last file is taken
// first; the report still follows the files' order.
TEST(LevelCheck, AMissingFileIsAFailedLevelInTurnWithOneJobOrTwo) {
    testsupport::TempDir dir;
    for (const char* jobs : {"1", "2"}) {
        SCOPED_TRACE(std::string("jobs ") + jobs);
        Outcome run = Check(dir.path(), "Level_3.json", Base().dump(),
                            std::string("--playouts 1 --jobs ") + jobs + " " + dir.path() + "/Level_9.json");
        EXPECT_EQ(run.status, 1);
        size_t ok = run.out.find("Level_3: ok"),
               failed = run.out.find("Level_9: FAILED: cannot read the file");
        EXPECT_NE(ok, std::string::npos) << run.out;
        EXPECT_LT(failed, ok) << run.out;
        EXPECT_NE(run.out.find("1 passed, 1 failed"), std::string::npos) << run.out;
    }
}

TEST(LevelCheck, DifficultyRepeatsForASeed) {
    testsupport::TempDir dir;
    std::string level = "content/Levels/Level_8.json";
    std::ifstream in(level);
    ASSERT_TRUE(in) << "run from the build folder";
    std::string text((std::istreambuf_iterator<char>(in)), {});
    auto figures = [&](const char* seed) {
        Outcome run = Check(dir.path(), "Level_8.json", text,
                            std::string("--json --playouts 4 --search-moves 20 --seed ") + seed);
        json report = json::parse(run.out.substr(0, run.out.find('\n')), nullptr, false);
        EXPECT_TRUE(report.is_object()) << run.out;
        if (!report.is_object()) return json{};
        return json{report["stuck"],         report["won"],          report["meanMovesToStuck"],
                    report["shortestFound"], report["stuckPlayout"], report["players"]};
    };
    EXPECT_EQ(figures("7"), figures("7"));
}

// The base board falls to any two moves of its screws, so every player that moves screws holding wood wins
// each playout; the figures name every player and count each one's playouts.
TEST(LevelCheck, EveryPlayerIsReported) {
    testsupport::TempDir dir;
    Outcome run = Check(dir.path(), "Level_3.json", Base().dump(), "--json --playouts 8 --search-moves 0");
    json report = json::parse(run.out.substr(0, run.out.find('\n')), nullptr, false);
    ASSERT_TRUE(report.is_object()) << run.out;
    for (const char* player : {"random", "novice", "greedy", "look-ahead"}) {
        SCOPED_TRACE(player);
        const json& p = report["players"][player];
        EXPECT_EQ(p["playouts"], 8);
        if (std::string(player) != "random") {
            EXPECT_EQ(p["won"], 8);
        }
    }
    Outcome some = Check(dir.path(), "Level_3.json", Base().dump(), "--json --playouts 2 --players novice");
    report = json::parse(some.out.substr(0, some.out.find('\n')), nullptr, false);
    ASSERT_TRUE(report.is_object()) << some.out;
    EXPECT_EQ(report["players"]["novice"]["playouts"], 2);
    EXPECT_EQ(report["players"]["greedy"]["playouts"], 0);
    EXPECT_EQ(Check(dir.path(), "Level_3.json", Base().dump(), "--players expert").status, 2);
}

}  // namespace
