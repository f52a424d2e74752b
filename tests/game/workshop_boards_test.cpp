// The player's own boards in a workshop folder: made, listed, duplicated, imported, exported and deleted, and
// files that are not boards listed as damaged (or refused at import) without touching the others.

#include "game/workshop_boards.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "../support/temp_dir.h"
#include "game/level_parser.h"
#include "game/level_writer.h"

using pinwood::WorkshopBoards;

namespace {

class WorkshopBoardsTest : public testing::Test {
  protected:
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(folder.File(name), std::ios::binary) << text;
    }
    std::filesystem::path Path(const std::string& name) { return folder.File(name); }
    std::string Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    testsupport::TempDir folder;
    WorkshopBoards boards{folder.path()};
};

TEST_F(WorkshopBoardsTest, ANewBoardTakesTheFirstFreeNumberAndPlaysAsItIs) {
    Write("Level_1.json", WorkshopBoards::StarterText("FIRST"));
    std::string why;
    std::optional<int> made = boards.Create(why);
    ASSERT_TRUE(made) << why;
    EXPECT_EQ(*made, 2);

    auto list = boards.List();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "FIRST");
    EXPECT_EQ(list[1].name, "BOARD 2");
    for (const auto& board : list) {
        EXPECT_TRUE(board.sound) << board.verdict;
        EXPECT_EQ(board.verdict, "sound, not checked yet");
    }
    // The game's own loader reads it as any level, its extra fields ignored and no win clip named.
    std::ifstream in(Path("Level_2.json"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("clip_win_normal"), std::string::npos);
    auto level = pinwood::LevelParser::Parse(text, "Level_2.json", 2);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->screws.size(), 2u);
    EXPECT_EQ(level->planks.size(), 1u);
}

TEST_F(WorkshopBoardsTest, FilesThatAreNotBoardsAreListedAsDamagedWithTheirFault) {
    struct Case {
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        {"not json at all", "not valid JSON"},           {R"({"scale": 1e999})", "not valid JSON"},
        {R"({"scale": 1e30, "name": "HUGE"})", "scale"}, {"[1, 2, 3]", ""},
        {R"({"name": {"nested": true}})", ""},
    };
    int n = 1;
    for (const Case& c : cases)
        Write("Level_" + std::to_string(n++) + ".json", c.text);
    // Bigger than any board may be: read only so far, then refused.
    Write("Level_10.json", std::string(1 << 19, ' '));
    Write("Level_11.json", WorkshopBoards::StarterText("GOOD"));
    Write("Level_81.json", WorkshopBoards::StarterText("BEYOND"));
    Write("notes.txt", "kept");

    auto list = boards.List();
    ASSERT_EQ(list.size(), std::size(cases) + 2);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text);
        EXPECT_FALSE(list[i].sound);
        EXPECT_EQ(list[i].verdict.rfind("damaged: ", 0), 0u) << list[i].verdict;
        EXPECT_NE(list[i].verdict.find(cases[i].fault), std::string::npos) << list[i].verdict;
        // The row names the board, never by the file's path.
        EXPECT_EQ(list[i].verdict.find(folder.path()), std::string::npos) << list[i].verdict;
    }
    EXPECT_EQ(list[2].name, "HUGE");
    EXPECT_EQ(list[4].name, "BOARD 5");
    EXPECT_FALSE(list[5].sound);
    EXPECT_EQ(list[6].name, "GOOD");
    EXPECT_TRUE(list[6].sound);

    std::string why;
    EXPECT_FALSE(boards.Export(1, folder.File("export"), why));
    EXPECT_EQ(why, "only a sound board can be exported");
    EXPECT_FALSE(std::filesystem::exists(folder.File("export/Level_1.json")));
}

TEST_F(WorkshopBoardsTest, NamesTheGameCannotShowFallBackToTheBoardsNumber) {
    Write("Level_1.json", WorkshopBoards::StarterText(std::string(40, 'A')));
    Write("Level_2.json", WorkshopBoards::StarterText("TAB\tHERE"));
    Write("Level_3.json", WorkshopBoards::StarterText(""));
    auto list = boards.List();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "BOARD 1");
    EXPECT_EQ(list[1].name, "BOARD 2");
    EXPECT_EQ(list[2].name, "BOARD 3");
}

TEST_F(WorkshopBoardsTest, AFullWorkshopRefusesANewBoard) {
    for (int n = 1; n <= 80; ++n)
        Write("Level_" + std::to_string(n) + ".json", "{}");
    std::string why;
    EXPECT_FALSE(boards.Create(why));
    EXPECT_EQ(why, "the workshop is full (80 boards)");
}

TEST_F(WorkshopBoardsTest, ExportCopiesTheBoardAndDeleteRemovesOnlyIt) {
    std::string why;
    ASSERT_TRUE(boards.Create(why));
    ASSERT_TRUE(boards.Create(why));
    std::filesystem::path out = folder.File("out");
    std::optional<std::filesystem::path> written = boards.Export(2, out, why);
    ASSERT_TRUE(written) << why;
    EXPECT_EQ(*written, out / "Level_2.json");
    EXPECT_TRUE(WorkshopBoards(out).List().at(0).sound);

    EXPECT_TRUE(boards.Remove(1, why));
    auto list = boards.List();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].number, 2);
    EXPECT_FALSE(boards.Remove(1, why));
    EXPECT_NE(why.find("cannot delete"), std::string::npos);
}

TEST_F(WorkshopBoardsTest, ADuplicateTakesTheFirstFreeNumberAsACopy) {
    Write("Level_1.json", WorkshopBoards::StarterText("FIRST"));
    Write("Level_3.json", WorkshopBoards::StarterText(std::string(32, 'L')));
    Write("Level_4.json", "not json");
    std::string why;
    EXPECT_EQ(boards.Duplicate(1, why), 2) << why;
    EXPECT_EQ(boards.Duplicate(3, why), 5) << why;
    auto list = boards.List();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[1].name, "FIRST COPY");
    EXPECT_TRUE(list[1].sound) << list[1].verdict;
    EXPECT_EQ(list[4].name, std::string(27, 'L') + " COPY") << "cut to fit, not replaced by the number";

    for (int gone : {4, 9}) {
        SCOPED_TRACE(gone);
        why.clear();
        EXPECT_FALSE(boards.Duplicate(gone, why));
        EXPECT_EQ(why, "only a sound board can be duplicated");
    }
    for (int n = 6; n <= 80; ++n)
        Write("Level_" + std::to_string(n) + ".json", "{}");
    EXPECT_FALSE(boards.Duplicate(1, why));
    EXPECT_EQ(why, "the workshop is full (80 boards)");
}

// Boards handed over as files: each sound one takes the first free number; anything else is refused with
// one line naming the file, and neither the workshop nor the import folder changes for it.
TEST_F(WorkshopBoardsTest, ImportRenumbersSoundBoardsAndRefusesEverythingElseWithALine) {
    Write("Level_1.json", WorkshopBoards::StarterText("MINE"));
    Write("Level_3.json", WorkshopBoards::StarterText("ALSO MINE"));
    testsupport::TempDir incoming;
    auto put = [&](const std::string& name, const std::string& text) {
        std::ofstream(incoming.File(name), std::ios::binary) << text;
    };
    nlohmann::json friendly = nlohmann::json::parse(WorkshopBoards::StarterText("FRIEND"));
    friendly["clip_win_normal"] = "LV9";
    put("a_friend.json", friendly.dump());
    put("b_scale.json", R"({"scale": 1e30, "name": "HUGE"})");
    put("c_words.json", "not json at all");
    put("d_deep.json", std::string(100000, '[') + std::string(100000, ']'));
    put("e_huge.json", std::string(1 << 19, ' '));
    put("f_mine_again.json", Read(Path("Level_1.json")));
    put("g_notes.txt", WorkshopBoards::StarterText("NOT A JSON FILE"));
    put("h_second.json", WorkshopBoards::StarterText("SECOND"));
    const std::string mine = Read(Path("Level_1.json")), alsoMine = Read(Path("Level_3.json"));

    WorkshopBoards::Imported got = boards.Import(incoming.path());
    EXPECT_EQ(got.numbers, (std::vector<int>{2, 4}));
    const std::pair<const char*, const char*> refused[] = {
        {"b_scale.json: damaged: ", "scale"},
        {"c_words.json: damaged: ", "not valid JSON"},
        {"d_deep.json: damaged: ", ""},
        {"e_huge.json: damaged: ", ""},
        {"f_mine_again.json: ", "already in the workshop as board 1"},
    };
    ASSERT_EQ(got.refused.size(), std::size(refused));
    for (size_t i = 0; i < std::size(refused); ++i) {
        EXPECT_EQ(got.refused[i].rfind(refused[i].first, 0), 0u) << got.refused[i];
        EXPECT_NE(got.refused[i].find(refused[i].second), std::string::npos) << got.refused[i];
        EXPECT_EQ(got.refused[i].find('\n'), std::string::npos) << "one line";
    }

    auto list = boards.List();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[1].name, "FRIEND");
    EXPECT_EQ(list[3].name, "SECOND");
    EXPECT_TRUE(list[1].sound && list[3].sound);
    EXPECT_EQ(Read(Path("Level_2.json")).find("clip_win_normal"), std::string::npos)
        << "the game's own win clip";
    EXPECT_EQ(Read(Path("Level_1.json")), mine);
    EXPECT_EQ(Read(Path("Level_3.json")), alsoMine);
    EXPECT_TRUE(std::filesystem::exists(incoming.File("a_friend.json"))) << "the player's files stay";

    got = boards.Import(incoming.path());
    EXPECT_TRUE(got.numbers.empty()) << "the same files again: nothing new";
    EXPECT_EQ(boards.List().size(), 4u);
}

TEST_F(WorkshopBoardsTest, ImportIntoAFullWorkshopRefusesEachFileAndAMissingFolderIsMade) {
    testsupport::TempDir incoming;
    std::ofstream(incoming.File("board.json"), std::ios::binary) << WorkshopBoards::StarterText("LATE");
    for (int n = 1; n <= 80; ++n)
        Write("Level_" + std::to_string(n) + ".json", "{}");
    WorkshopBoards::Imported got = boards.Import(incoming.path());
    EXPECT_TRUE(got.numbers.empty());
    EXPECT_EQ(got.refused, (std::vector<std::string>{"board.json: the workshop is full (80 boards)"}));
    EXPECT_FALSE(std::filesystem::exists(Path("Level_81.json")));

    std::filesystem::path none = incoming.File("not_yet");
    got = boards.Import(none);
    EXPECT_TRUE(got.numbers.empty() && got.refused.empty());
    EXPECT_TRUE(std::filesystem::is_directory(none)) << "made, so the player finds where to put boards";
}

}  // namespace

TEST_F(WorkshopBoardsTest, ADraftIsKeptApartUntilItHasASolution) {
    std::string why;
    ASSERT_TRUE(boards.Create(why));
    std::optional<WorkshopBoards::Opened> opened = boards.Open(1, why);
    ASSERT_TRUE(opened) << why;
    EXPECT_EQ(opened->name, "BOARD 1");
    opened->level.solution.clear();
    std::string draft = pinwood::LevelWriter::Write(opened->level, "DRAFT", "me", opened->file).dump();

    // Saved without its solution, the board leaves the played folder for drafts/ and still lists and opens.
    ASSERT_TRUE(boards.Save(1, draft, false, why)) << why;
    EXPECT_FALSE(std::filesystem::exists(Path("Level_1.json")));
    EXPECT_TRUE(std::filesystem::exists(Path("drafts/Level_1.json")));
    auto list = boards.List();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].draft);
    EXPECT_FALSE(list[0].sound);
    EXPECT_EQ(list[0].verdict, "draft: no solution yet");
    opened = boards.Open(1, why);
    ASSERT_TRUE(opened) << why;
    EXPECT_EQ(opened->author, "me");
    EXPECT_TRUE(opened->level.solution.empty());
    // A draft is not shared, and its number is not given to a new board.
    EXPECT_FALSE(boards.Export(1, std::filesystem::path(folder.path()) / "export", why));
    EXPECT_EQ(boards.Create(why), 2);

    // With a solution again it comes back as a finished board, and the draft goes.
    opened->level.solution = {{pinwood::TapData::Target::Screw, 0}, {pinwood::TapData::Target::Slot, 2}};
    std::string finished = pinwood::LevelWriter::Write(opened->level, "DONE", "me", opened->file).dump();
    ASSERT_TRUE(boards.Save(1, finished, true, why)) << why;
    EXPECT_FALSE(std::filesystem::exists(Path("drafts/Level_1.json")));
    EXPECT_TRUE(boards.List()[0].sound);
    EXPECT_TRUE(boards.Remove(1, why));
    EXPECT_FALSE(boards.Open(1, why));
    EXPECT_EQ(why, "there is no board 1");
}
