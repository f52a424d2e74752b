// The first fault of a board the editor marks (and the checker refuses), each with its piece, and the
// difficulty band a sound board is given.

#include "game/board_faults.h"

#include <gtest/gtest.h>

#include "board_fixture.h"
#include "game/difficulty_band.h"

using namespace pinwood;
using engine::Vec2;

namespace {

// Checks a board's faults and its difficulty band on small boards built in code. The fault cases
// each spoil a fresh one-plank level and compare the piece, the other piece and the text that come
// back. The overlap test grows a single level plank by plank, so its second check covers both
// added planks. The band test needs no board, only a move count and a stuck share.
TEST(BoardFaultsTest, TheFirstFaultNamesItsPiece) {
    const std::vector<engine::Rect> hud = {{-2.7f, 1.7f, 0.8f, 3.1f}};
    struct Case {
        const char* name;
        std::function<void(LevelData&)> spoil;
        // Empty for a sound board; the loop then expects no fault at all.
        std::optional<PieceRef> piece;
        const char* what;
    };
    const std::vector<Case> cases = {
        {"sound", [](LevelData&) {}, std::nullopt, ""},
        {"hole outside",
         [](LevelData& l) {
             l.planks[0].holes.push_back({0, 2});
         },
         PieceRef{PieceRef::Kind::Plank, 0}, "a hole lies outside its plank"},
        {"hole at the edge",
         [](LevelData& l) {
             // Inside the plank, whose top edge is at y 1.25, but only 0.05 from it, so this is
             // not the "outside" fault.
             l.planks[0].holes.push_back({0, 1.2f});
         },
         PieceRef{PieceRef::Kind::Plank, 0}, "a hole is too near its plank's edge"},
        {"slot under the HUD",
         [](LevelData& l) {
             // The starter board has slots 0 to 3, so the added one is reported as index 4.
             l.slots.push_back({{-2.3f, 3}});
         },
         PieceRef{PieceRef::Kind::Slot, 4}, "a slot lies under a HUD button"},
        {"one layer overlapping",
         [](LevelData& l) {
             // Spans y 0.95 to 1.45 against the starter's 0.75 to 1.25, so the two share a strip
             // 0.3 high on layer 0.
             l.planks.push_back(testsupport::Plank({-0.5f, 1.2f}, {0.5f, 1.2f}, {}));
         },
         PieceRef{PieceRef::Kind::Plank, 1}, "planks 0 and 1 (layer 0) overlap"},
        {"look alike",
         [](LevelData& l) {
             // Same place as the case above but on layer 1, which rules out the overlap fault and
             // leaves the colour one.
             l.planks.push_back(testsupport::Plank({-0.5f, 1.2f}, {0.5f, 1.2f}, {}, 1));
             l.planks[1].color = l.planks[0].color;
         },
         PieceRef{PieceRef::Kind::Plank, 1}, "touching planks look alike: pick another colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelData level = testsupport::OnePlank();
        c.spoil(level);
        std::optional<BoardFault> fault = BoardFaults::First(level, hud);
        // Must be an ASSERT: a mismatch ends the test before an empty optional is dereferenced
        // below.
        ASSERT_EQ(fault.has_value(), c.piece.has_value()) << (fault ? fault->what : "");
        if (!fault) continue;
        EXPECT_EQ(fault->piece, *c.piece);
        // A fault between two planks names the other too: here always the starter plank.
        bool between = c.piece->kind == PieceRef::Kind::Plank && c.piece->index == 1;
        EXPECT_EQ(fault->other, between ? std::optional(PieceRef{PieceRef::Kind::Plank, 0}) : std::nullopt);
        EXPECT_EQ(fault->what, c.what);
    }
}

TEST(BoardFaultsTest, PlanksLaidEdgeToEdgeOrOnOtherLayersDoNotOverlap) {
    LevelData level = testsupport::OnePlank();
    // The bar's outline reaches y 0.75 to 1.25: one laid right under it shares its edge.
    level.planks.push_back(testsupport::Plank({-1.2f, 0.5f}, {1.2f, 0.5f}, {}));
    EXPECT_FALSE(BoardFaults::Overlap(level));
    // Covers the starter plank's exact area; only the differing layer keeps it from counting as an
    // overlap.
    level.planks.push_back(testsupport::Plank({-1.2f, 1}, {1.2f, 1}, {}, 2));
    EXPECT_FALSE(BoardFaults::Overlap(level));
}

TEST(DifficultyTest, TheHarderOfMovesAndStuckShareGivesTheBand) {
    struct Case {
        int moves;
        double stuck;
        DifficultyBand band;
    };
    // Either value can raise the band: 2 moves are Easy at 0.0 but Medium at 0.3, and 9 moves are
    // VeryHard even at 0.0.
    for (Case c : {Case{2, 0.0, DifficultyBand::Easy}, Case{3, 0.24, DifficultyBand::Easy},
                   Case{4, 0.1, DifficultyBand::Medium}, Case{2, 0.3, DifficultyBand::Medium},
                   Case{6, 0.3, DifficultyBand::Hard}, Case{3, 0.6, DifficultyBand::Hard},
                   Case{9, 0.0, DifficultyBand::VeryHard}, Case{2, 0.8, DifficultyBand::VeryHard}}) {
        EXPECT_EQ(Difficulty::Band(c.moves, c.stuck), c.band) << c.moves << " moves, " << c.stuck;
    }
    EXPECT_EQ(Difficulty::Name(DifficultyBand::VeryHard), "very hard");
}

}  // namespace
