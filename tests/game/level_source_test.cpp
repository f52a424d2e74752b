// A tester's folder of boards played in place of the content's levels, and folders that cannot be.

#include "game/level_source.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../support/temp_dir.h"
#include "board_fixture.h"
#include "core/section_settings.h"
#include "engine/log/debug_log.h"

using pinwood::LevelSource;

namespace {

// One screw, unlike any level the game ships.
using testsupport::kTinyLevel;

class LevelFolderTest : public testsupport::BoardTest {
  protected:
    void TearDown() override {
        LevelSource::UseContent();
        BoardTest::TearDown();
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder.File(name)) << text; }
    size_t screws() { return controller->currentLevel ? controller->currentLevel->Screws.size() : 0; }

    testsupport::TempDir folder;
};

TEST_F(LevelFolderTest, TheFoldersBoardsArePlayedAndABadOneLeadsToTheNearestOfThem) {
    Write("Level_2.json", kTinyLevel);
    Write("Level_3.json", R"({"scale": 1e30})");
    ASSERT_TRUE(LevelSource::UseFolder(folder.path()));
    std::string base = folder.File("Level_");

    ASSERT_TRUE(controller->LoadLevel(2, false));
    EXPECT_EQ(screws(), 1u);
    EXPECT_EQ(controller->currentLevelObject->name, "Level_2");

    // Damaged or missing in the folder: the nearest board of the folder, never the content's. Beyond the
    // folder's last board is its last (here the damaged one).
    struct Case {
        int n, tried;
    } cases[] = {{3, 3}, {5, 3}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        engine::MemoryLog log;
        controller->currentLevelID = c.n;
        ASSERT_TRUE(controller->LoadLevel(c.n, false));
        EXPECT_EQ(controller->currentLevelObject->name, "Level_2");
        EXPECT_EQ(screws(), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, base + std::to_string(c.tried) +
                                                              " cannot be played; playing level 2 instead"));
        if (c.tried == 3) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, base + "3.json"));
        }
    }

    LevelSource::UseContent();
    ASSERT_TRUE(controller->LoadLevel(2, false));
    EXPECT_NE(screws(), 1u);
}

// A folder's levels are its boards, gaps and all: progress goes from board to board and stops at its last.
TEST_F(LevelFolderTest, ProgressGoesFromBoardToBoardOfTheFolderAndStopsAtItsLast) {
    for (int n : {2, 5, 9})
        Write("Level_" + std::to_string(n) + ".json", kTinyLevel);
    ASSERT_TRUE(LevelSource::UseFolder(folder.path()));
    EXPECT_EQ(LevelSource::Numbers(), (std::vector<int>{2, 5, 9}));
    EXPECT_EQ(LevelSource::Last(), 9);
    struct Case {
        int level, after;
    } cases[] = {{0, 2}, {1, 2}, {2, 5}, {3, 5}, {5, 9}, {9, 9}, {80, 9}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelSource::After(c.level), c.after) << c.level;
    EXPECT_EQ(pinwood::GameController::Clamp(40), 9);

    // A win on board 5 stores board 9 as the next; Next plays it with no error line; a win there stays.
    engine::MemoryLog log;
    pinwood::SectionSettings::SetBiggestPlayLevel(5);
    controller->currentLevelID = 5;
    ASSERT_TRUE(controller->LoadLevel(5, false));
    controller->DOWin();
    EXPECT_EQ(pinwood::SectionSettings::CurrentLevel(), 9);
    EXPECT_EQ(pinwood::SectionSettings::BiggestPlayLevel(), 9);
    ASSERT_TRUE(controller->NextLevel());
    EXPECT_EQ(controller->currentLevelObject->name, "Level_9");
    controller->DOWin();
    EXPECT_EQ(pinwood::SectionSettings::CurrentLevel(), 9);
    EXPECT_EQ(pinwood::SectionSettings::BiggestPlayLevel(), 9);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Level_"));

    // The game's own levels: 1 to 80, each after the one before, 80 the last.
    LevelSource::UseContent();
    EXPECT_EQ(LevelSource::Numbers().size(), 80u);
    EXPECT_EQ(LevelSource::Numbers().front(), 1);
    EXPECT_EQ(LevelSource::After(0), 1);
    EXPECT_EQ(LevelSource::After(41), 42);
    EXPECT_EQ(LevelSource::After(80), 80);
    EXPECT_EQ(pinwood::GameController::Clamp(81), 80);
}

// A folder of one board under test at its own number: a new player starts there, with no stand-in line.
TEST_F(LevelFolderTest, AFolderBeginningPastLevelOneStartsANewPlayerAtItsFirstBoard) {
    Write("Level_42.json", kTinyLevel);
    ASSERT_TRUE(LevelSource::UseFolder(folder.path()));
    engine::GameObject::Destroy(&controller->gameObject());
    Frames(1);
    engine::MemoryLog log;
    controller = &engine::GameObject::Create("GameController").AddComponent<pinwood::GameController>();
    Frames(1);
    EXPECT_EQ(controller->currentLevelID, 42);
    EXPECT_EQ(pinwood::SectionSettings::BiggestPlayLevel(), 42);
    ASSERT_TRUE(controller->LoadLevel(controller->currentLevelID, false));
    EXPECT_EQ(controller->currentLevelObject->name, "Level_42");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// What cannot be a folder of boards is refused with the reason and the content's levels stay.
TEST_F(LevelFolderTest, AFolderWithNoBoardIsRefusedAndTheGamesOwnLevelsStay) {
    Write("notes.json", kTinyLevel);
    Write("Level_0.json", kTinyLevel);
    Write("Level_81.json", kTinyLevel);
    std::filesystem::create_directory(folder.File("Level_4.json"));
    const std::filesystem::path cases[] = {folder.path(), folder.File("missing"), folder.File("notes.json"),
                                           ""};
    for (const std::filesystem::path& path : cases) {
        SCOPED_TRACE(path);
        engine::MemoryLog log;
        EXPECT_FALSE(LevelSource::UseFolder(path));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "--levels " + path.string() + ": not a folder of"));
        EXPECT_EQ(LevelSource::Name(1), "Levels/Level_1");
        EXPECT_TRUE(LevelSource::Exists(1));
    }
    ASSERT_TRUE(controller->LoadLevel(2, false));
    EXPECT_NE(screws(), 1u);
}

}  // namespace
