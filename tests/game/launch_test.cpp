// What a launch of the real binary finds, headless, with a store kept between runs.

#include <gtest/gtest.h>

#include "../support/headless_run.h"

namespace {

using testsupport::RunHeadless;

int FirstLevel(const testsupport::HeadlessRun& run) {
    auto levels = run.Of("level");
    return levels.empty() ? -1 : levels.front()["n"].get<int>();
}

bool Shown(const testsupport::HeadlessRun& run, const std::string& name) {
    for (const auto& e : run.Of("active"))
        if (e["name"] == name && e["active"] == true) return true;
    return false;
}

// Closing the game while the win popup shows keeps the win: the next launch opens the next level.
TEST(Launch, AfterQuittingAtTheWinPopupOpensTheNextLevel) {
    testsupport::TempDir dir;
    nlohmann::json level = testsupport::LevelFile(3);
    ASSERT_FALSE(level.is_null()) << "run from the build folder";
    ASSERT_TRUE(testsupport::StartAt(dir, 3));

    auto won = RunHeadless(dir, testsupport::SolutionScript(level, 3) + "wait 3\nquit\n");
    ASSERT_EQ(won.status, 0);
    ASSERT_EQ(won.Of("win").size(), 1u);
    EXPECT_TRUE(Shown(won, "WinPopup"));

    auto relaunched = RunHeadless(dir, "frames 1\n");
    ASSERT_EQ(relaunched.status, 0);
    EXPECT_EQ(FirstLevel(relaunched), 4);
}

TEST(Launch, UnlockAllOpensTheLastLevelAndStoresItReached) {
    testsupport::TempDir dir;
    auto run = RunHeadless(dir, "frames 1\n", "--unlock-all");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(FirstLevel(run), pinwood::SectionSettings::TotalLevel);

    ASSERT_TRUE(engine::Prefs::Open(dir.path()));
    EXPECT_EQ(pinwood::SectionSettings::BiggestPlayLevel(), pinwood::SectionSettings::TotalLevel);
    EXPECT_EQ(pinwood::SectionSettings::CurrentLevel(), pinwood::SectionSettings::TotalLevel);
    engine::Prefs::OpenInMemory();
}

}  // namespace
