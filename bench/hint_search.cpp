// The hint's search from the board as it stands: the level checker's child (`levelcheck --board`, as the game
// starts it) on the heaviest level (released) after two moves off its stored solution's way from which a
// win is still found, written as the game writes it. Each iteration is one whole child run, timed by its CPU
// (user and system) and against its floor in the same run: the same child rebuilding the board and searching
// nothing
// (`--search-moves 0`). The goal is the hint's time limit: the answer must be in before the video ends.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/child_process.h"
#include "bench/figures.h"
#include "bench/heaviest_level.h"
#include "engine/resources/resources.h"
#include "game/board_file.h"
#include "game/hint_search.h"
#include "game/level.h"
#include "game/level_parser.h"
#include "game/level_source.h"
#include "platform/process/child_process.h"
#include "tools/levelcheck/board_session.h"

namespace {

namespace fs = std::filesystem;

fs::path g_board, g_answer;

std::string Checker() {
    return platform::ChildProcess::Beside("levelcheck").string();
}
std::string Content() {
    return fs::absolute(engine::Resources::root()).string();
}

// The checker's answer to the board in g_board: whether it found a win.
bool Winnable() {
    bench::Finished run = bench::Run({Checker(), "--board", g_board.string(), "--content", Content(),
                                      "--search-moves", std::to_string(pinwood::HintSearch::moveBudget)},
                                     g_answer.string());
    std::ifstream in(g_answer);
    std::string answer((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return run.status == 0 && answer.find(R"("found":true)") != std::string::npos;
}

// Two legal moves that are not the stored solution's, the board written as the hint writes it; the first
// such pair (in the checker's order of moves) from which the search still finds a win, as a player who
// strayed but is not trapped. False when the level does not load or every pair is a trap.
bool WriteBoard(int level) {
    std::optional<std::string> text = pinwood::LevelSource::Text(level);
    std::optional<pinwood::LevelData> data =
        text ? pinwood::LevelParser::Parse(*text, pinwood::LevelSource::Name(level), level) : std::nullopt;
    if (!data || data->solution.size() < 2) return false;
    pinwood::Move first{data->solution[0].index, data->solution[1].index};
    std::vector<std::pair<pinwood::Move, pinwood::Move>> pairs;
    {
        pinwood::BoardSession board(*data, 0);
        pinwood::BoardState start = board.Save();
        for (const pinwood::Move& a : board.LegalMoves()) {
            if (a == first) continue;
            board.Restore(start);
            if (!board.Play(a).empty() || board.Won()) continue;
            for (const pinwood::Move& b : board.LegalMoves())
                pairs.push_back({a, b});
            if (pairs.size() > 40) break;
        }
    }
    for (const auto& [a, b] : pairs) {
        std::string written;
        {
            pinwood::BoardSession board(*data, 0);
            if (!board.Play(a).empty() || !board.Play(b).empty() || board.Won() || board.Stuck()) continue;
            written =
                pinwood::BoardFile::Of(board.level(), pinwood::LevelSource::Name(level), *text).ToJson();
        }
        std::ofstream(g_board) << written;
        if (Winnable()) return true;
    }
    return false;
}

// moves: 0 the floor (the board rebuilt, nothing searched); 1 the hint's search.
void BM_HintSearch(benchmark::State& state) {
    std::string moves = state.range(0) ? std::to_string(pinwood::HintSearch::moveBudget) : "0";
    std::string checker = platform::ChildProcess::Beside("levelcheck").string();
    std::string content = fs::absolute(engine::Resources::root()).string();
    for (auto _ : state) {
        bench::Finished run =
            bench::Run({checker, "--board", g_board.string(), "--content", content, "--search-moves", moves});
        if (run.status != 0) {
            state.SkipWithError("the checker's board search failed");
            return;
        }
        state.SetIterationTime(run.cpuSeconds);
    }
}
BENCHMARK(BM_HintSearch)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    int level = bench::ChooseHeaviestLevels().released;
    fs::path work = fs::temp_directory_path() / ("pinwood_hint_search_" + std::to_string(getpid()));
    fs::create_directories(work);
    g_board = work / "board.json";
    g_answer = work / "answer.json";
    if (!WriteBoard(level)) {
        std::fprintf(stderr, "level %d: no board two moves off its solution that the search wins from\n",
                     level);
        fs::remove_all(work);
        return 1;
    }
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    fs::remove_all(work);
    double search = reporter.manual["BM_HintSearch/1"], floor = reporter.manual["BM_HintSearch/0"];
    double limit = std::chrono::duration<double>(pinwood::HintSearch::timeLimit).count();
    bench::Figure("the hint's search from " + bench::LevelName(level) + "'s board two moves off its solution",
                  bench::Text("%.0f ms CPU", search * 1e3),
                  bench::Text("%.0f ms (rebuilt, not searched)", floor * 1e3),
                  bench::Text("<= %.0f ms (the hint's limit)", limit * 1e3), search > 0 && search <= limit);
    return reporter.failed() ? 1 : 0;
}
