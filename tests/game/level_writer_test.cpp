// A board written back into the level format reads as the same board, keeps what the editor does not know,
// and the plank palette both the editor and the level tools read.

#include "game/level_writer.h"

#include <gtest/gtest.h>

#include "game/level_parser.h"
#include "game/plank_kinds.h"
#include "game/plank_palette.h"

using namespace pinwood;
using engine::Vec2;

namespace {

// Builds a level using each kind of piece, writes it over a base object, then parses the written
// text and compares the result with the level it came from.
TEST(LevelWriterTest, EveryPieceReadsBackAsItWasWritten) {
    LevelData level;
    level.scale = 1.2f;
    level.slots = {{{-1, 0}}, {{1, 0}}, {{0, 2}, true}};
    // One plank of each kind, all at the origin. The edits below index planks 1 to 3, so they need
    // at least four kinds in the list.
    for (PlankKind kind : kPlankKinds)
        level.planks.push_back(PlankKinds::Make(kind, {0, 0}));
    level.planks[1].layer = 3;
    level.planks[2].tag = "Player";
    level.planks[3].color = engine::Color::Hex(0x2d7382);
    level.screws = {{0}, {1}};
    // The second value is the index of the screw the key belongs to, read back below as `screw` 1.
    level.keys = {{{0.5f, -1}, 1}};
    level.locks = {{Vec2{1, 0}}};
    level.item = Vec2{0, -2};
    level.movers.push_back({{{-0.2f, -0.2f}, {0.2f, -0.2f}, {0.2f, 0.2f}}, {{-1, -3}, {1, -3}}});
    // The trailing 0 is an index into `keys`, so this spinner refers to the one key above.
    level.spinners.push_back({{{-0.5f, -0.1f}, {0.5f, -0.1f}, {0.5f, 0.1f}}, {0, -2.5f}, 0});
    level.ropes.push_back({{-1, -3}, {1, -3}});
    level.curves.push_back({{{-1, 3}, {0, 3.2f}, {1, 3}}});
    level.solution = {{TapData::Target::Screw, 0}, {TapData::Target::Slot, 2}};

    // The base stands for a file read earlier: `idea` must survive the write, while
    // `clip_win_normal` must be dropped.
    nlohmann::json base = {{"idea", "kept"}, {"clip_win_normal", "LV9"}, {"poses", nlohmann::json::object()}};
    nlohmann::json written = LevelWriter::Write(level, "NAME", "AUTHOR", base);
    EXPECT_EQ(written["idea"], "kept");
    EXPECT_FALSE(written.contains("clip_win_normal"));
    EXPECT_EQ(written["name"], "NAME");
    EXPECT_EQ(written["author"], "AUTHOR");

    // Going through `dump()` makes the parser work from text, as it would with a file.
    auto read = LevelParser::Parse(written.dump(), "written", 1);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->idea, "kept");
    EXPECT_NEAR(read->scale, 1.2f, 1e-6f);
    EXPECT_TRUE(read->slots[2].locked);
    // Must stop the test on a mismatch, since the loop indexes both lists by the same `i`.
    ASSERT_EQ(read->planks.size(), level.planks.size());
    for (size_t i = 0; i < level.planks.size(); ++i) {
        EXPECT_EQ(read->planks[i].holes.size(), level.planks[i].holes.size());
        EXPECT_EQ(read->planks[i].layer, level.planks[i].layer);
        EXPECT_EQ(read->planks[i].tag, level.planks[i].tag);
        // Compared as hex text, so a tiny float difference within one colour step does not fail.
        EXPECT_EQ(PlankPalette::Hex(read->planks[i].color), PlankPalette::Hex(level.planks[i].color));
        for (size_t k = 0; k < level.planks[i].outline.size(); ++k)
            EXPECT_LT(Vec2::Distance(read->planks[i].outline[k], level.planks[i].outline[k]), 1e-3f);
    }
    EXPECT_EQ(read->keys[0].screw, 1);
    ASSERT_TRUE(read->locks[0].position);
    EXPECT_EQ(read->movers[0].path.size(), 2u);
    EXPECT_EQ(read->spinners[0].key, 0);
    EXPECT_EQ(read->ropes.size(), 1u);
    EXPECT_EQ(read->curves[0].points.size(), 3u);
    EXPECT_EQ(read->solution.size(), 2u);

    // Without a solution it is a draft: the game refuses it, the workshop takes it.
    level.solution.clear();
    std::string draft = LevelWriter::Write(level, "", "").dump();
    EXPECT_FALSE(LevelParser::Parse(draft, "draft", 1));
    // The same text passes here, so the refusal above comes from the accept mode and not from
    // malformed JSON.
    EXPECT_TRUE(LevelParser::Parse(draft, "draft", 1, LevelParser::Accept::Draft));
}

TEST(PlankPaletteTest, TheContentsPaletteHasEveryStepAndBadOnesAreRefused) {
    const auto& colours = PlankPalette::Colours();
    ASSERT_EQ(colours.size(), 10u);
    EXPECT_EQ(PlankPalette::Hex(colours.front().color), "#730a2d");
    EXPECT_EQ(colours.front().name, "wine");
    // Steps count from 0, so 3 is the fourth list in the palette.
    EXPECT_EQ(colours.back().step, 3);

    // A refused palette comes back as an empty list: unparsable text, a wrong shape, a bad or
    // missing colour, or no steps.
    for (const char* bad : {"", "[]", R"({"steps": 3})", R"({"steps": [[{"color": "red"}]]})",
                            R"({"steps": [[{"name": "x"}]]})", R"({"steps": []})"})
        EXPECT_TRUE(PlankPalette::Parse(bad, "bad").empty()) << bad;
    // An empty step is allowed and still counts: the only colour sits in the second list, so its
    // step is 1.
    auto one = PlankPalette::Parse(R"({"steps": [[], [{"color": "#00ff80", "name": "g"}]]})", "one");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].step, 1);
    EXPECT_EQ(PlankPalette::Hex(one[0].color), "#00ff80");
}

}  // namespace
