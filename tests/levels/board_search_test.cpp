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
#include "game/level.h"
#include "game/level_parser.h"
#include "game/node.h"
#include "game/screw.h"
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

pinwood::LevelData Walk(const std::string& text = testsupport::WalkBoardFile()) {
    return *pinwood::LevelParser::Parse(text, "walk", 4);
}

// The walk board with screw 0 moved off the solution's way (into the slot below, then the top right one),
// as the game would write it: only screw 1 still holds the plank.
BoardFile OffTheWay() {
    pinwood::LevelData data = Walk();
    BoardSession board(data, 0);
    for (const Move& m : std::vector<Move>{{0, 4}, {0, 3}})
        EXPECT_EQ(board.Play(m), "");
    return BoardFile::Of(board.level(), "walk", data.text);
}

TEST(BoardSearch, FindsAWinFromTheBoardAsItStands) {
    // The walk board's slot 4, below, starts locked for a video in one of them.
    std::string locked = testsupport::WalkBoardFile();
    locked.replace(locked.find(R"({"x": 0, "y": -2})"), 17, R"({"x": 0, "y": -2, "locked": true})");
    struct Case {
        const char* name;
        std::string level;
        std::function<void(BoardSession&)> play;  ///< how screw 0 left the solution's way
        std::vector<BoardFile::Step> steps;       ///< read off the undo record
    };
    const std::vector<Case> cases = {
        {"moved twice",
         testsupport::WalkBoardFile(),
         [](BoardSession& b) {
             EXPECT_EQ(b.Play({0, 4}), "");
             EXPECT_EQ(b.Play({0, 3}), "");
         },
         {{0, 4}, {0, 3}}},
        {"into an extra slot opened by video",
         locked,
         [](BoardSession& b) {
             b.level().Nodes[4]->HideAds();
             EXPECT_EQ(b.Play({0, 4}), "");
         },
         {{0, 4}}},
        {"knocked out by the skill",
         testsupport::WalkBoardFile(),
         [](BoardSession& b) {
             // As the skill's blow does.
             pinwood::Screw& screw = *b.level().Screws[0];
             b.level().SaveLogStep();
             screw.AddNode(nullptr);
             screw.gameObject().SetActive(false);
             b.level().CheckWin();
             b.Settle();
         },
         {{0, -1}}},
    };
    testsupport::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pinwood::LevelData data = Walk(c.level);
        std::string text;
        {
            BoardSession board(data, 0);
            c.play(board);
            BoardFile file = BoardFile::Of(board.level(), "walk", data.text);
            EXPECT_EQ(file.steps, c.steps);
            EXPECT_EQ(file.openSlots, (std::vector<int>{0, 1, 2, 3, 4}));
            text = file.ToJson();
        }
        platform::ChildAnswer answer = Search(dir, text);
        ASSERT_TRUE(answer.answered()) << answer.error;
        ASSERT_TRUE(answer.json["found"].get<bool>()) << answer.json.dump();
        ASSERT_FALSE(answer.json["moves"].empty());
        EXPECT_EQ(answer.json["moves"][0]["screw"], 1) << "screw 1 holds the plank";
        // Played on from the board as it stood, the win wins.
        BoardSession board(data, 0);
        c.play(board);
        for (const auto& m : answer.json["moves"]) {
            if (!board.Won()) {
                EXPECT_EQ(board.Play({m["screw"].get<int>(), m["slot"].get<int>()}), "");
            }
        }
        EXPECT_TRUE(board.Won());
    }
}

TEST(BoardSearch, RefusesWhatIsNotSuchABoard) {
    testsupport::TempDir dir;
    BoardFile good = OffTheWay();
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
