// A tester's folder of boards played in place of the content's levels, and folders that cannot be.

#include "game/level_source.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../support/temp_dir.h"
#include "board_fixture.h"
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

    // Damaged or missing in the folder: the nearest board of the folder, never the content's.
    for (int n : {3, 5, 1}) {
        SCOPED_TRACE(n);
        engine::MemoryLog log;
        controller->currentLevelID = n;
        ASSERT_TRUE(controller->LoadLevel(n, false));
        EXPECT_EQ(controller->currentLevelObject->name, "Level_2");
        EXPECT_EQ(screws(), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 base + std::to_string(n) + " cannot be played; playing level 2 instead"));
        if (n == 3) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, base + "3.json"));
        }
    }

    LevelSource::UseContent();
    ASSERT_TRUE(controller->LoadLevel(2, false));
    EXPECT_NE(screws(), 1u);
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
