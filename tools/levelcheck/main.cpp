// levelcheck [--all | FILE...] [--playouts K] [--players P,...] [--seed N] [--search-moves M]
// [--strict all|none|C,...] [--quick] [--markdown FILE] [--jobs J] [--json] [--solve] [--workshop] [--hud]:
// checks level files through the real rules and physics, headless, one line per level and a total; exit
// status 0 only when every level passed (docs/levels.md).
// levelcheck --board FILE [--content DIR] [--search-moves M] [--seed N]: searches a win from a board the
// game wrote as it stands (tools/levelcheck/board_search.h).

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/log/debug_log.h"
#include "engine/resources/resources.h"
#include "game/difficulty_band.h"
#include "game/level_parser.h"
#include "tools/levelcheck/board_search.h"
#include "tools/levelcheck/curve.h"
#include "tools/levelcheck/hud_areas.h"
#include "tools/levelcheck/layout_distance.h"
#include "tools/levelcheck/level_check.h"
#include "tools/levelcheck/report_format.h"
#include "tools/levelcheck/solver.h"

namespace fs = std::filesystem;
using pinwood::LevelReport;

namespace {

constexpr int kLevels = 80;

struct Args {
    bool all = false;
    std::vector<std::string> files;
    pinwood::CheckOptions check;
    std::string markdown;
    int jobs = 1;
    bool json = false;      ///< one JSON report a line instead of the summary lines
    bool solve = false;     ///< print a found solution for each file instead of checking it
    bool hud = false;       ///< print the HUD buttons' world boxes at every screen shape instead
    bool workshop = false;  ///< check one board being made in the workshop, answering one JSON object
    std::string board;      ///< search a win from this board file instead
    std::string content;    ///< the content folder, when not the one beside the binary
};

bool Number(const char* text, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return *text && *end == '\0' && out >= 0;
}

// "random,novice,greedy,look-ahead" or any of them.
bool PlayersFrom(const std::string& list, std::vector<pinwood::Player>& players) {
    players.clear();
    std::stringstream names(list);
    for (std::string name; std::getline(names, name, ',');) {
        auto it = std::find_if(pinwood::kPlayers.begin(), pinwood::kPlayers.end(),
                               [&](pinwood::Player p) { return pinwood::PlayerName(p) == name; });
        if (it == pinwood::kPlayers.end()) return false;
        players.push_back(*it);
    }
    return !players.empty();
}

// "all", "none" or some of CheckOptions::kMeasures.
bool StrictFrom(const std::string& list, std::vector<std::string>& strict) {
    const std::vector<std::string>& known = pinwood::CheckOptions::kMeasures;
    strict.clear();
    if (list == "all") strict = known;
    if (list == "all" || list == "none") return true;
    std::stringstream names(list);
    for (std::string name; std::getline(names, name, ',');) {
        if (std::find(known.begin(), known.end(), name) == known.end()) return false;
        strict.push_back(name);
    }
    return !strict.empty();
}

bool Parse(int argc, char** argv, Args& args) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        long n = 0;
        bool hasValue = i + 1 < argc;
        if (arg == "--all") {
            args.all = true;
        } else if (arg == "--playouts" && hasValue && Number(argv[++i], n)) {
            args.check.playouts = static_cast<int>(n);
        } else if (arg == "--seed" && hasValue && Number(argv[++i], n)) {
            args.check.seed = static_cast<uint32_t>(n);
        } else if (arg == "--search-moves" && hasValue && Number(argv[++i], n)) {
            args.check.searchMoves = static_cast<int>(n);
        } else if (arg == "--jobs" && hasValue && Number(argv[++i], n) && n > 0) {
            args.jobs = static_cast<int>(n);
        } else if (arg == "--players" && hasValue) {
            if (!PlayersFrom(argv[++i], args.check.players)) return false;
        } else if (arg == "--strict" && hasValue) {
            if (!StrictFrom(argv[++i], args.check.strict)) return false;
        } else if (arg == "--strict-for-all") {
            // Every level is held to the strict checks now (each states its idea); kept for old command
            // lines.
        } else if (arg == "--quick") {
            args.check.quick = true;
        } else if (arg == "--solve") {
            args.solve = true;
        } else if (arg == "--workshop") {
            args.workshop = true;
        } else if (arg == "--hud") {
            args.hud = true;
        } else if (arg == "--json") {
            args.json = true;
        } else if (arg == "--markdown" && hasValue) {
            args.markdown = argv[++i];
        } else if (arg == "--board" && hasValue) {
            args.board = argv[++i];
        } else if (arg == "--content" && hasValue) {
            args.content = argv[++i];
        } else if (!arg.starts_with("--")) {
            args.files.push_back(arg);
        } else {
            return false;
        }
    }
    return args.hud || !args.board.empty() || args.all != !args.files.empty();
}

// The content folder next to the binary's folder: build/<preset>/bin/levelcheck -> build/<preset>/content.
fs::path ContentDir(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0);
    return exe.parent_path().parent_path() / "content";
}

int NumberOf(const std::string& file) {
    std::smatch m;
    std::string name = fs::path(file).filename().string();
    if (std::regex_match(name, m, std::regex(R"(Level_([1-9][0-9]*)\.json)"))) return std::stoi(m[1]);
    return 0;
}

// Levels are shared out among `jobs` child processes (one runtime lives per process): each child takes the
// next level from a shared count when it is done with one, the later (bigger) levels first so that no
// child is left with a big one at the end, and sends its reports back as lines on a pipe of its own.
std::vector<LevelReport> CheckAll(const std::vector<std::string>& files, const Args& args) {
    std::vector<LevelReport> reports(files.size());
    int jobs = std::min<int>(args.jobs, static_cast<int>(files.size()));
    // How many levels have been taken, shared by the children.
    void* shared = jobs > 1 ? mmap(nullptr, sizeof(std::atomic<size_t>), PROT_READ | PROT_WRITE,
                                   MAP_SHARED | MAP_ANONYMOUS, -1, 0)
                            : MAP_FAILED;
    auto checkHere = [&] {
        for (size_t i = 0; i < files.size(); ++i)
            reports[i] = pinwood::LevelCheck::Run(files[i], NumberOf(files[i]), args.check);
        return reports;
    };
    if (shared == MAP_FAILED) return checkHere();
    auto* taken = new (shared) std::atomic<size_t>(0);
    std::vector<std::pair<pid_t, FILE*>> children;
    for (int j = 0; j < jobs; ++j) {
        int fds[2];
        if (pipe(fds) != 0) break;
        pid_t pid = fork();
        if (pid < 0) {
            std::fprintf(stderr, "levelcheck: could not start checking process %d: %s\n", j + 1,
                         std::strerror(errno));
            close(fds[0]);
            close(fds[1]);
            break;
        }
        if (pid == 0) {
            close(fds[0]);
            FILE* out = fdopen(fds[1], "w");
            for (size_t k; (k = taken->fetch_add(1)) < files.size();) {
                size_t i = files.size() - 1 - k;
                LevelReport r = pinwood::LevelCheck::Run(files[i], NumberOf(files[i]), args.check);
                std::fprintf(out, "%zu %s\n", i, pinwood::ReportFormat::Serialise(r).c_str());
                std::fflush(out);
            }
            std::fclose(out);
            _exit(0);
        }
        close(fds[1]);
        children.push_back({pid, fdopen(fds[0], "r")});
    }
    // The children share out every level, so one is enough; with none, check them in this process.
    if (children.empty()) {
        munmap(shared, sizeof(std::atomic<size_t>));
        return checkHere();
    }
    std::vector<bool> got(files.size(), false);
    for (auto& [pid, in] : children) {
        char* line = nullptr;
        size_t size = 0;
        while (getline(&line, &size, in) > 0) {
            size_t i = std::strtoul(line, nullptr, 10);
            const char* rest = std::strchr(line, ' ');
            if (i < files.size() && rest) {
                reports[i] = pinwood::ReportFormat::Deserialise(rest + 1);
                got[i] = true;
            }
        }
        std::free(line);
        std::fclose(in);
        waitpid(pid, nullptr, 0);
    }
    munmap(shared, sizeof(std::atomic<size_t>));
    for (size_t i = 0; i < files.size(); ++i) {
        if (got[i]) continue;
        reports[i].file = files[i];
        reports[i].number = NumberOf(files[i]);
        reports[i].reason = "the checking process died";
    }
    return reports;
}

// One JSON line a file: {"file", "solution": [taps] or null}. For the level generator.
int Solve(const Args& args) {
    for (const std::string& file : args.files) {
        nlohmann::json out = {{"file", file}, {"solution", nullptr}};
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        std::optional<pinwood::LevelData> data = pinwood::LevelParser::Parse(
            text.str(), file, NumberOf(file), pinwood::LevelParser::Accept::Draft);
        std::optional<std::vector<pinwood::Move>> moves;
        if (data) moves = pinwood::Solver::Solve(*data, args.check.seed);
        if (moves) {
            out["solution"] = nlohmann::json::array();
            for (const pinwood::Move& m : *moves) {
                out["solution"].push_back({{"screw", m.screw}});
                out["solution"].push_back({{"slot", m.slot}});
            }
        }
        std::cout << out.dump() << std::endl;
    }
    return 0;
}

// The workshop's verdict on one board (a draft too): the first fault, or how it plays, as one JSON object.
int Workshop(const Args& args) {
    if (args.files.size() != 1) return 2;
    pinwood::CheckOptions options = args.check;
    options.draft = true;
    // What only the shipped levels are held to (an idea, a stored trap, a proved shortest win) is reported.
    options.strict.clear();
    // Numbered 0, the board is held to no rule of the shipped levels' sequence.
    LevelReport r = pinwood::LevelCheck::Run(args.files.front(), 0, options);
    int moves = r.shortestFound > 0 ? r.shortestFound : r.solutionMoves;
    nlohmann::json solution = nlohmann::json::array();
    for (const pinwood::TapData& t : r.solution)
        solution.push_back({{t.target == pinwood::TapData::Target::Screw ? "screw" : "slot", t.index}});
    std::string reason = !r.reason.empty() ? r.reason : !r.faults.empty() ? r.faults.front() : "";
    std::cout << nlohmann::json{{"reason", reason},
                                {"moves", moves},
                                {"stuckShare", r.stuckShare()},
                                {"trap", r.trapShown},
                                {"band",
                                 pinwood::Difficulty::Name(pinwood::Difficulty::Band(moves, r.stuckShare()))},
                                {"solution", solution},
                                {"measures", r.measures}}
                     .dump()
              << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!Parse(argc, argv, args)) {
        std::cerr << "usage: levelcheck [--all | FILE...] [--playouts K] [--seed N] [--search-moves M] "
                     "[--players P,...] [--strict all|none|C,...] [--quick] "
                     "[--jobs J] [--json] [--markdown FILE] "
                     "[--solve] [--workshop] [--hud]\n"
                     "       levelcheck --board FILE [--content DIR] [--search-moves M] [--seed N]\n";
        return 2;
    }
    fs::path content = args.content.empty() ? ContentDir(argv[0]) : fs::path(args.content);
    engine::Resources::SetRoot(content);
    engine::Debug::SetStderrEnabled(false);
    if (!args.board.empty())
        return pinwood::BoardSearch::Run(args.board, args.check.searchMoves, args.check.seed);
    if (args.all)
        for (int n = 1; n <= kLevels; ++n)
            args.files.push_back((content / "Levels" / ("Level_" + std::to_string(n) + ".json")).string());

    if (args.solve) return Solve(args);
    args.check.hud = pinwood::HudAreas::Measure();
    if (args.workshop) return Workshop(args);
    if (args.hud) {
        for (const pinwood::ShapeAreas& shape : args.check.hud)
            for (const pinwood::HudSafeArea::Area& a : shape.areas)
                std::cout << nlohmann::json{{"shape", shape.shape},
                                            {"button", a.button},
                                            {"box",
                                             {a.world.x, a.world.y, a.world.x + a.world.width,
                                              a.world.y + a.world.height}}}
                                 .dump()
                          << "\n";
        return 0;
    }
    std::vector<LevelReport> reports = CheckAll(args.files, args);
    pinwood::Curve::Judge(reports, args.check);
    pinwood::LayoutDistance::Judge(reports, args.check);
    std::vector<pinwood::Curve::GameRule> gameRules =
        args.all ? pinwood::Curve::GameRules(reports) : std::vector<pinwood::Curve::GameRule>{};
    int passed = 0;
    for (const LevelReport& r : reports) {
        std::cout << (args.json ? pinwood::ReportFormat::Serialise(r) : pinwood::ReportFormat::Line(r))
                  << "\n";
        passed += r.passed ? 1 : 0;
    }
    int failed = static_cast<int>(reports.size()) - passed;
    bool gameFails = args.check.Strict("curve");
    bool gameBroken = false;
    for (const pinwood::Curve::GameRule& rule : gameRules) {
        std::cout << "game: "
                  << (!rule.broken ? "ok: "
                      : gameFails  ? "FAILED: "
                                   : "measured: ")
                  << rule.text << "\n";
        gameBroken = gameBroken || rule.broken;
    }
    std::cout << passed << " passed, " << failed << " failed" << std::endl;
    if (gameFails && gameBroken) failed = std::max(failed, 1);
    if (!args.markdown.empty()) {
        std::ofstream md(args.markdown);
        md << pinwood::ReportFormat::Markdown(reports, gameRules, args.check);
        std::ofstream svg(fs::path(args.markdown).parent_path() / "levels-curve.svg");
        svg << pinwood::ReportFormat::CurveSvg(reports);
        if (!md || !svg) {
            std::cerr << "cannot write " << args.markdown << " or the curve beside it\n";
            return 1;
        }
    }
    return failed == 0 ? 0 : 1;
}
