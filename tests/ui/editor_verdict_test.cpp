// The editor's verdict: a fault is shown at once on its piece; a sound board waits half a second of
// stillness, then the checker's answer (a stand-in program here) becomes the line; a check over its time
// limit is "too big", a failing one says why, and a newer edit stops the check before, whose answer never
// shows.

#include "ui/editor_verdict.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "../game/board_fixture.h"
#include "../support/temp_dir.h"
#include "engine/app/runtime.h"

using namespace pinwood;
using namespace std::chrono_literals;

namespace {

class EditorVerdictTest : public testing::Test {
  protected:
    /// A checker that runs `body` (shell), whatever it is asked.
    void Checker(const std::string& body) {
        std::filesystem::path script = std::filesystem::path(folder.path()) / "checker.sh";
        std::ofstream(script) << "#!/bin/sh\n" << body << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        verdict.program = script;
    }
    /// Updates until a line other than "Checking..." shows, or a generous real-time bound passes.
    void AwaitAnswer() {
        for (auto end = std::chrono::steady_clock::now() + 20s;
             shown.back().line == "Checking..." && std::chrono::steady_clock::now() < end;) {
            std::this_thread::sleep_for(2ms);
            verdict.Update();
        }
    }

    engine::Runtime runtime;
    testsupport::TempDir folder;
    std::vector<EditorVerdict::Shown> shown;
    EditorVerdict verdict{[this](const EditorVerdict::Shown& s) { shown.push_back(s); }};
    LevelData board = testsupport::OnePlank();
};

TEST_F(EditorVerdictTest, AFaultShowsAtOnceOnItsPieceAndNoCheckRuns) {
    Checker("exit 1");
    board.planks[0].holes.push_back({0, 3});
    verdict.Changed(board, {});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].line, "Fault: a hole lies outside its plank.");
    EXPECT_EQ(shown[0].marked, (PieceRef{PieceRef::Kind::Plank, 0}));
    EXPECT_FALSE(verdict.checking());
}

TEST_F(EditorVerdictTest, ASoundBoardIsCheckedOnceStillAndTheAnswerIsTheLine) {
    Checker(R"(echo '{"reason": "", "moves": 3, "stuckShare": 0.5, "trap": true, "band": "hard"}')");
    verdict.Changed(board, {});
    EXPECT_EQ(shown.back().line, "Checking soon...");
    runtime.Advance(0.3f);
    verdict.Update();
    EXPECT_EQ(shown.back().line, "Checking soon...");
    runtime.Advance(0.3f);
    verdict.Update();
    EXPECT_EQ(shown.back().line, "Checking...");
    AwaitAnswer();
    EXPECT_EQ(shown.back().line, "Winnable in 3 moves, random players stuck 50%, a trap: hard.");
    EXPECT_FALSE(shown.back().marked);
}

TEST_F(EditorVerdictTest, TooLongFailedAndReplacedChecksSaySo) {
    struct Case {
        const char* name;
        const char* checker;
        const char* line;
    };
    for (Case c : {Case{"too long", "sleep 30", "Too big to check here."},
                   Case{"fails", "echo broken >&2; exit 3", "Not checked: "},
                   Case{"not sound", R"(echo '{"reason": "no win found"}')", "Not sound: no win found."}}) {
        SCOPED_TRACE(c.name);
        Checker(c.checker);
        verdict.timeLimit = 300ms;
        verdict.Changed(board, {});
        runtime.Advance(0.6f);
        verdict.Update();
        AwaitAnswer();
        EXPECT_EQ(shown.back().line.rfind(c.line, 0), 0u) << shown.back().line;
    }

    // A newer edit stops the check under way: its answer never comes, the new board waits its turn.
    Checker(R"(sleep 1; echo '{"reason": "", "moves": 9}')");
    verdict.timeLimit = 20s;
    verdict.Changed(board, {});
    runtime.Advance(0.6f);
    verdict.Update();
    EXPECT_EQ(shown.back().line, "Checking...");
    board.slots.push_back({{2, -2}});
    verdict.Changed(board, {});
    for (auto end = std::chrono::steady_clock::now() + 1500ms; std::chrono::steady_clock::now() < end;) {
        std::this_thread::sleep_for(5ms);
        verdict.Update();
    }
    EXPECT_EQ(shown.back().line, "Checking soon...");
    for (const auto& s : shown)
        EXPECT_EQ(s.line.find("9 moves"), std::string::npos) << "the stopped check answered";
}

}  // namespace
