// The workshop editor's edits of a board: pieces placed from the palette, snapped onto slots, dragged,
// turned and removed with every index that points at them kept right, and every edit undone and redone.

#include "game/board_edits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/level_parser.h"

using namespace pinwood;
using engine::Vec2;
using Kind = BoardEdits::Tool::Kind;

namespace {

// One bar on two screws and two free slots above it.
LevelData Fixture() {
    LevelData level;
    level.slots = {{{-1, 0}}, {{1, 0}}, {{-1, 2}}, {{1, 2}}};
    level.planks.push_back(PlankKinds::Make(PlankKind::Bar2, {0, 0}));
    level.screws = {{0}, {1}};
    level.solution = {{TapData::Target::Screw, 0}, {TapData::Target::Slot, 2}};
    return level;
}

BoardEdits Edits() {
    return BoardEdits({Fixture(), "BOARD", ""});
}

bool Near(Vec2 a, Vec2 b) {
    return Vec2::Distance(a, b) < 1e-4f;
}

TEST(BoardEditsTest, EveryPieceOfThePalettePlacesOneThing) {
    struct Case {
        BoardEdits::Tool tool;
        Vec2 at;
        std::function<size_t(const LevelData&)> count;
        PieceRef::Kind selected;
    };
    const Case cases[] = {
        {{Kind::Plank, PlankKind::Triangle},
         {0, -2},
         [](auto& l) { return l.planks.size(); },
         PieceRef::Kind::Plank},
        {{Kind::Slot}, {2, 3}, [](auto& l) { return l.slots.size(); }, PieceRef::Kind::Slot},
        {{Kind::LockedSlot}, {2, 3}, [](auto& l) { return l.slots.size(); }, PieceRef::Kind::Slot},
        {{Kind::Screw}, {2, 3}, [](auto& l) { return l.screws.size(); }, PieceRef::Kind::Screw},
        {{Kind::Key}, {1, 0}, [](auto& l) { return l.keys.size() + l.locks.size(); }, PieceRef::Kind::Key},
        {{Kind::Item}, {0, -3}, [](auto& l) { return size_t(l.item ? 1 : 0); }, PieceRef::Kind::Item},
        {{Kind::Mover}, {0, -3}, [](auto& l) { return l.movers.size(); }, PieceRef::Kind::Mover},
        {{Kind::Spinner}, {0, -3}, [](auto& l) { return l.spinners.size(); }, PieceRef::Kind::Spinner},
        {{Kind::Rope}, {0, -3}, [](auto& l) { return l.ropes.size(); }, PieceRef::Kind::Rope},
        {{Kind::Curve}, {0, -3}, [](auto& l) { return l.curves.size(); }, PieceRef::Kind::Curve},
    };
    for (const Case& c : cases) {
        BoardEdits edits = Edits();
        size_t before = c.count(edits.level());
        std::string why;
        ASSERT_TRUE(edits.Place(c.tool, c.at, why)) << why;
        EXPECT_GT(c.count(edits.level()), before);
        ASSERT_TRUE(edits.selected());
        EXPECT_EQ(edits.selected()->kind, c.selected);
        // The board changed: the old solution no longer holds, and the board is a sound draft.
        EXPECT_TRUE(edits.level().solution.empty());
        EXPECT_EQ(LevelParser::Validate(edits.level(), LevelParser::Accept::Draft), "")
            << BoardPieces::KindName(c.selected);
        EXPECT_TRUE(edits.Undo());
        EXPECT_EQ(c.count(edits.level()), before);
        EXPECT_FALSE(edits.level().solution.empty());
    }
}

TEST(BoardEditsTest, PiecesThatNeedSomethingUnderThemSayWhat) {
    BoardEdits edits = Edits();
    std::string why;
    EXPECT_FALSE(edits.Place({Kind::Key}, {0, -3}, why));
    EXPECT_EQ(why, "drop a key on the screw it frees");
    EXPECT_FALSE(edits.Place({Kind::WallTag}, {0, -3}, why));
    EXPECT_EQ(why, "drop a tag on the plank it marks");
    ASSERT_TRUE(edits.Place({Kind::Item}, {0, -3}, why));
    EXPECT_FALSE(edits.Place({Kind::Item}, {1, -3}, why));
    EXPECT_FALSE(edits.canRedo());
    // A tag on a plank marks it; the same tag again takes it off.
    ASSERT_TRUE(edits.Place({Kind::PlayerTag}, {0, 0.1f}, why)) << why;
    EXPECT_EQ(edits.level().planks[0].tag, "Player");
    ASSERT_TRUE(edits.Place({Kind::PlayerTag}, {0, 0.1f}, why));
    EXPECT_EQ(edits.level().planks[0].tag, "Wood");
}

TEST(BoardEditsTest, AHoleDroppedNearASlotSnapsOntoIt) {
    struct Case {
        Vec2 drop;
        bool snaps;
    };
    // The bar's left hole lies 1 left of its centre; slot 2 is at (-1, 2).
    for (Case c : {Case{{0.2f, 2.1f}, true}, Case{{-0.15f, 1.85f}, true}, Case{{0.4f, 2.4f}, false}}) {
        BoardEdits edits = Edits();
        std::string why;
        ASSERT_TRUE(edits.Place({Kind::Plank, PlankKind::Bar2}, c.drop, why));
        Vec2 hole = edits.level().planks.back().holes[0];
        EXPECT_EQ(Near(hole, {-1, 2}), c.snaps) << c.drop.x << "," << c.drop.y;
    }
    // A drag ends the same way.
    BoardEdits edits = Edits();
    edits.Select(PieceRef{PieceRef::Kind::Plank, 0});
    edits.BeginDrag();
    edits.DragBy({0.1f, 1.8f});
    edits.EndDrag();
    EXPECT_TRUE(Near(edits.level().planks[0].holes[0], {-1, 2}));
}

TEST(BoardEditsTest, AScrewAlwaysSitsInASlot) {
    BoardEdits edits = Edits();
    std::string why;
    // Near a free slot it takes that slot; far from any, a slot is made for it.
    ASSERT_TRUE(edits.Place({Kind::Screw}, {-0.9f, 2.1f}, why));
    EXPECT_EQ(edits.level().screws.back().slot, 2);
    EXPECT_EQ(edits.level().slots.size(), 4u);
    ASSERT_TRUE(edits.Place({Kind::Screw}, {2, -2}, why));
    EXPECT_EQ(edits.level().slots.size(), 5u);
    EXPECT_TRUE(
        Near(edits.level().slots[static_cast<size_t>(edits.level().screws.back().slot)].position, {2, -2}));

    // A screw dragged onto a free slot moves into it and leaves its own slot where it was.
    edits = Edits();
    edits.Select(PieceRef{PieceRef::Kind::Screw, 1});
    edits.BeginDrag();
    edits.DragBy({0.05f, 1.95f});
    edits.EndDrag();
    EXPECT_EQ(edits.level().screws[1].slot, 3);
    EXPECT_TRUE(Near(edits.level().slots[1].position, {1, 0}));
    // Dragged into the open, it takes its slot along.
    edits.BeginDrag();
    edits.DragBy({1, 0});
    edits.EndDrag();
    EXPECT_TRUE(Near(edits.level().slots[3].position, {2, 2}));
}

TEST(BoardEditsTest, TurnsSnapToFifteenDegreesUnlessFree) {
    constexpr float kPi = 3.14159265f;
    for (bool free : {false, true}) {
        BoardEdits edits = Edits();
        edits.Select(PieceRef{PieceRef::Kind::Plank, 0});
        edits.BeginDrag();
        edits.TurnBy(20 * kPi / 180, free);
        edits.EndDrag();
        Vec2 a = edits.level().planks[0].holes[0], b = edits.level().planks[0].holes[1];
        float degrees = std::atan2(b.y - a.y, b.x - a.x) * 180 / kPi;
        EXPECT_NEAR(degrees, free ? 20 : 15, 0.01f);
    }
    // Round pieces do not turn, and say so.
    BoardEdits edits = Edits();
    edits.Select(PieceRef{PieceRef::Kind::Slot, 2});
    std::string why;
    EXPECT_FALSE(edits.Rotate(15, why));
    EXPECT_EQ(why, "a slot is round: it does not turn");
}

TEST(BoardEditsTest, EveryEditUndoesAndRedoesAndADragIsOneStep) {
    BoardEdits edits = Edits();
    std::string why;
    edits.Select(PieceRef{PieceRef::Kind::Plank, 0});
    edits.BeginDrag();
    for (int i = 1; i <= 5; ++i)
        edits.DragBy({0, -0.3f * i});
    edits.EndDrag();
    ASSERT_TRUE(edits.Layer(1, why));
    ASSERT_TRUE(edits.Colour(engine::Color::Hex(0x2d7382), why));
    edits.SetName("Two\tscrews and a very long name that goes on");
    ASSERT_TRUE(edits.Delete(why));
    EXPECT_TRUE(edits.level().planks.empty());
    EXPECT_EQ(edits.board().name, "Twoscrews and a very long name t");

    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(edits.Undo());
    EXPECT_FALSE(edits.Undo());
    EXPECT_TRUE(Near(edits.level().planks[0].holes[0], {-1, 0}));
    EXPECT_EQ(edits.level().planks[0].layer, 0);
    EXPECT_EQ(edits.board().name, "BOARD");
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(edits.Redo());
    EXPECT_FALSE(edits.Redo());
    EXPECT_TRUE(edits.level().planks.empty());
    // A new edit after an undo drops what could be redone.
    edits.Undo();
    edits.SetAuthor("me");
    EXPECT_FALSE(edits.canRedo());
}

TEST(BoardEditsTest, LayersAndColoursRefuseWhatTheyCannotDo) {
    BoardEdits edits = Edits();
    std::string why;
    EXPECT_FALSE(edits.Layer(1, why));
    EXPECT_EQ(why, "select a piece first");
    edits.Select(PieceRef{PieceRef::Kind::Plank, 0});
    EXPECT_FALSE(edits.Layer(-1, why));
    EXPECT_EQ(why, "already on the lowest layer");
    edits.Select(PieceRef{PieceRef::Kind::Slot, 2});
    EXPECT_FALSE(edits.Colour(engine::Color::White(), why));
    EXPECT_EQ(why, "only planks take a colour from the palette");
    EXPECT_FALSE(edits.canUndo());
}

TEST(BoardEditsTest, ABarStretchesByItsEndsInFifteenDegreeStepsUnlessFree) {
    struct Case {
        int end;
        Vec2 to;
        bool free;
        Vec2 front, back;
    };
    // The bar's holes are at (-1, 0) and (1, 0), on slots 0 and 1.
    const float c = std::cos(15 * 3.14159265f / 180), s = std::sin(15 * 3.14159265f / 180);
    const float reach = std::sqrt(3.2f * 3.2f + 0.55f * 0.55f);
    for (Case k : {Case{1, {2.2f, 0.55f}, false, {-1, 0}, Vec2{-1, 0} + Vec2{c, s} * reach},
                   Case{1, {2.2f, 0.55f}, true, {-1, 0}, {2.2f, 0.55f}},
                   Case{0, {0.9f, 0}, false, {0.4f, 0}, {1, 0}}}) {
        BoardEdits edits = Edits();
        edits.Select(PieceRef{PieceRef::Kind::Plank, 0});
        edits.BeginDrag();
        std::string why;
        ASSERT_TRUE(edits.StretchTo(k.end, k.to, k.free, why)) << why;
        edits.EndDrag();
        const PlankData& bar = edits.level().planks[0];
        EXPECT_TRUE(Near(bar.holes.front(), k.front)) << bar.holes.front().x << "," << bar.holes.front().y;
        EXPECT_TRUE(Near(bar.holes.back(), k.back)) << bar.holes.back().x << "," << bar.holes.back().y;
        EXPECT_NEAR(Vec2::Distance(bar.outline[0], bar.outline[1]), 0.5f, 1e-4f);
        EXPECT_EQ(LevelParser::Validate(edits.level(), LevelParser::Accept::Draft), "");
        EXPECT_TRUE(edits.Undo());
        EXPECT_TRUE(Near(edits.level().planks[0].holes.back(), {1, 0}));
    }
    BoardEdits edits = Edits();
    std::string why;
    edits.Select(PieceRef{PieceRef::Kind::Slot, 2});
    edits.BeginDrag();
    EXPECT_FALSE(edits.StretchTo(0, {0, 0}, false, why));
    EXPECT_EQ(why, "select a bar first");
    edits.EndDrag();
    ASSERT_TRUE(edits.Place({Kind::Plank, PlankKind::Disc}, {0, -3}, why));
    edits.BeginDrag();
    EXPECT_FALSE(edits.StretchTo(0, {1, -3}, false, why));
    EXPECT_EQ(why, "only a bar with two holes or more stretches");
    edits.EndDrag();
}

TEST(BoardPiecesTest, RemovingAPieceTakesWhatHangsOnItAndRenumbersTheRest) {
    LevelData level = Fixture();
    level.slots.push_back({{0, -2}});
    level.screws.push_back({4});
    level.keys = {{{0.5f, -1}, 2}};
    level.locks = {{Vec2{0, -2}}};
    level.spinners.push_back({{{-0.5f, -0.1f}, {0.5f, -0.1f}, {0.5f, 0.1f}, {-0.5f, 0.1f}}, {0, -3}, 0});
    level.solution = {{TapData::Target::Screw, 2}, {TapData::Target::Slot, 3}, {TapData::Target::Screw, 1}};

    // The first slot goes with its screw: the later screws and slots move down one, taps on them follow.
    BoardPieces::Remove(level, {PieceRef::Kind::Slot, 0});
    ASSERT_EQ(level.screws.size(), 2u);
    EXPECT_EQ(level.screws[0].slot, 0);
    EXPECT_EQ(level.screws[1].slot, 3);
    EXPECT_EQ(level.keys[0].screw, 1);
    ASSERT_EQ(level.solution.size(), 3u);
    EXPECT_EQ(level.solution[0].index, 1);
    EXPECT_EQ(level.solution[1].index, 2);
    EXPECT_EQ(level.solution[2].index, 0);

    // The held screw goes with its key and lock, and the spinner that key stopped spins for good.
    BoardPieces::Remove(level, {PieceRef::Kind::Screw, 1});
    EXPECT_TRUE(level.keys.empty());
    EXPECT_TRUE(level.locks.empty());
    EXPECT_EQ(level.spinners[0].key, -1);
    EXPECT_EQ(LevelParser::Validate(level, LevelParser::Accept::Draft), "");
}

TEST(BoardPiecesTest, APointPicksTheScrewOverItsSlotAndTheFrontPlank) {
    LevelData level = Fixture();
    PlankData front = PlankKinds::Make(PlankKind::Disc, {0, 0.5f});
    front.layer = 2;
    level.planks.push_back(front);
    EXPECT_EQ(BoardPieces::At(level, {-1.1f, 0}), (PieceRef{PieceRef::Kind::Screw, 0}));
    EXPECT_EQ(BoardPieces::At(level, {-1, 2.1f}), (PieceRef{PieceRef::Kind::Slot, 2}));
    EXPECT_EQ(BoardPieces::At(level, {0, 0.1f}), (PieceRef{PieceRef::Kind::Plank, 1}));
    EXPECT_EQ(BoardPieces::At(level, {0.5f, -0.2f}), (PieceRef{PieceRef::Kind::Plank, 0}));
    EXPECT_FALSE(BoardPieces::At(level, {0, 3}));
}

}  // namespace
