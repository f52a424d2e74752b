// Every level's solution, replayed through the real binary headless, wins it.

#include <gtest/gtest.h>

#include "../support/headless_run.h"

namespace {

// Each case starts a headless run at its own level, feeds it that level's stored solution and
// judges the result from the reported events alone.
class LevelSolution : public ::testing::TestWithParam<int> {};

TEST_P(LevelSolution, Wins) {
    int n = GetParam();
    testsupport::TempDir dir;
    nlohmann::json level = testsupport::LevelFile(n);
    ASSERT_FALSE(level.is_null()) << "run from the build folder";
    ASSERT_TRUE(testsupport::StartAt(dir, n));

    auto run = testsupport::RunHeadless(dir, testsupport::SolutionScript(level, n) + "wait 2\n");
    ASSERT_EQ(run.status, 0);
    bool loaded = false, won = false;
    for (const auto& ev : run.events) {
        // Plain assignment, so the last event of each kind decides: a later level event with
        // another number would turn loaded back to false.
        if (ev["ev"] == "level") loaded = ev["n"] == n;
        if (ev["ev"] == "win") won = ev["level"] == n;
        EXPECT_NE(ev["ev"], "error") << ev.dump();
    }
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(won) << "level " << n;
}

// Range leaves out its end, so levels 1 to 10 are run.
INSTANTIATE_TEST_SUITE_P(Levels, LevelSolution, ::testing::Range(1, 11));

}  // namespace
