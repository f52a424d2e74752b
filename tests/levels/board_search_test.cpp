// The checker's hint mode, run as the built program (the game's child) on boards written here: a board a few
// moves off the stored solution's way, written as the game writes it, gets a win from where it stands; files
// that are not such boards are refused with their reason.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "../support/temp_dir.h"
#include "../support/walk_board.h"
#include "game/board_file.h"
#include "game/level_parser.h"
#include "platform/process/child_process.h"
#include "tools/levelcheck/board_session.h"

namespace {

using namespace std::chrono_literals;
using pinwood::BoardFile;
using pinwood::BoardSession;
using pinwood::Move;

// Runs the built checker on `board` (written to a file) and waits for its answer.
platform::ChildAnswer Search(const testsupport::TempDir& dir, const std::string& board) {
    std::string file = dir.path() + "/board.json";
    std::ofstream(file) << board;
    std::mutex mutex;
    std::vector<std::function<void()>> posted;
    platform::ChildProcess child([&](std::function<void()> f) {
        std::lock_guard lock(mutex);
        posted.push_back(std::move(f));
    });
    std::optional<platform::ChildAnswer> answer;
    child.Start(
        {platform::ChildProcess::Beside("levelcheck"), {"--board", file, "--search-moves", "300"}, 60s},
        [&](const platform::ChildAnswer& a) { answer = a; });
    for (auto end = std::chrono::steady_clock::now() + 90s;
         !answer && std::chrono::steady_clock::now() < end;) {
        std::this_thread::sleep_for(5ms);
        std::vector<std::function<void()>> run;
        {
            std::lock_guard lock(mutex);
            run.swap(posted);
        }
        for (auto& f : run)
            f();
    }
    return answer.value_or(platform::ChildAnswer{});
}

// The walk board with screw 0 moved off the solution's way (into the slot below, then the top right one),
// as the game would write it: only screw 1 still holds the plank.
BoardFile OffTheWay(std::vector<Move>& played) {
    pinwood::LevelData data = *pinwood::LevelParser::Parse(testsupport::WalkBoardFile(), "walk", 4);
    BoardSession board(data, 0);
    played = {{0, 4}, {0, 3}};
    for (const Move& m : played)
        EXPECT_EQ(board.Play(m), "");
    return BoardFile::Of(board.level(), "walk", data.text);
}

TEST(BoardSearch, FindsAWinFromTheBoardAsItStands) {
    testsupport::TempDir dir;
    std::vector<Move> played;
    BoardFile file = OffTheWay(played);
    ASSERT_EQ(file.steps, (std::vector<BoardFile::Step>{{0, 4}, {0, 3}})) << "read off the undo record";
    platform::ChildAnswer answer = Search(dir, file.ToJson());
    ASSERT_TRUE(answer.answered()) << answer.error;
    ASSERT_TRUE(answer.json["found"].get<bool>()) << answer.json.dump();
    std::vector<Move> win = played;
    for (const auto& m : answer.json["moves"])
        win.push_back({m["screw"].get<int>(), m["slot"].get<int>()});
    ASSERT_GT(win.size(), played.size());
    EXPECT_EQ(win[2].screw, 1) << "screw 1 holds the plank";
    pinwood::LevelData data = *pinwood::LevelParser::Parse(testsupport::WalkBoardFile(), "walk", 4);
    EXPECT_EQ(BoardSession::Replayed(data, win, 0), BoardSession::End::Won);
}

TEST(BoardSearch, RefusesWhatIsNotSuchABoard) {
    testsupport::TempDir dir;
    std::vector<Move> played;
    BoardFile good = OffTheWay(played);
    BoardFile refused = good;
    refused.steps = {{0, 1}};  // into the slot screw 1 holds
    BoardFile elsewhere = good;
    elsewhere.screwSlots = {2, 1};
    BoardFile badLevel = good;
    badLevel.levelText = R"({"slots": []})";
    struct Case {
        const char* name;
        std::string text;
        platform::ChildAnswer::Outcome outcome;
        const char* says;  ///< in the error, or in the answer's reason
    };
    const std::vector<Case> cases = {
        {"not JSON", "{", platform::ChildAnswer::Outcome::Failed, "exit status 2; it said: levelcheck: "},
        {"a field missing", R"({"level": "walk"})", platform::ChildAnswer::Outcome::Failed, "not a board"},
        {"a level that does not load", badLevel.ToJson(), platform::ChildAnswer::Outcome::Failed,
         "does not load"},
        {"a move the rules refuse", refused.ToJson(), platform::ChildAnswer::Outcome::Answered,
         "does not build again"},
        {"moves that end elsewhere", elsewhere.ToJson(), platform::ChildAnswer::Outcome::Answered,
         "did not bring screw 0 to slot 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ChildAnswer answer = Search(dir, c.text);
        EXPECT_EQ(answer.outcome, c.outcome) << answer.error;
        std::string said = answer.answered() ? answer.json.value("reason", "") : answer.error;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        if (answer.answered()) {
            EXPECT_FALSE(answer.json["found"].get<bool>());
        }
    }
}

}  // namespace
