// The lose watch follows the board after a move until it rests: a board that runs out of moves once its
// planks have swung warns without a further tap, and one that still has a move never warns.

#include <gtest/gtest.h>

#include "board_fixture.h"
#include "engine/log/debug_log.h"
#include "engine/time/time.h"

using namespace pinwood;
using testsupport::BoardTest;

namespace {

/// A frame of four planks on four screws, two free slots up top: the shape of the seventh level.
LevelData Frame() {
    LevelData d;
    d.number = 7;
    d.slots = {{{-1.4f, 2}}, {{1.4f, 2}}, {{1.8f, -1.2f}}, {{-1.8f, -1.2f}}, {{-0.6f, 3.6f}}, {{0.6f, 3.6f}}};
    auto plank = [](std::vector<engine::Vec2> outline, std::vector<engine::Vec2> holes, int layer) {
        PlankData p;
        p.outline = std::move(outline);
        p.holes = std::move(holes);
        p.layer = layer;
        return p;
    };
    d.planks = {
        plank({{-1.72f, 2.25f}, {-1.72f, 1.75f}, {1.72f, 1.75f}, {1.72f, 2.25f}}, {{-1.4f, 2}, {1.4f, 2}}, 0),
        plank({{1.608f, 2.349f}, {1.112f, 2.287f}, {1.592f, -1.549f}, {2.088f, -1.487f}},
              {{1.4f, 2}, {1.8f, -1.2f}}, 1),
        plank({{2.12f, -1.45f}, {2.12f, -0.95f}, {-2.12f, -0.95f}, {-2.12f, -1.45f}},
              {{1.8f, -1.2f}, {-1.8f, -1.2f}}, 3),
        plank({{-2.088f, -1.487f}, {-1.592f, -1.549f}, {-1.112f, 2.287f}, {-1.608f, 2.349f}},
              {{-1.8f, -1.2f}, {-1.4f, 2}}, 2),
    };
    d.screws = {{0}, {1}, {2}, {3}};
    return d;
}

struct Verdict {
    double warned = -1, offered = -1;
};

class LoseWatch : public BoardTest {
  protected:
    void Move(Level& level, int screw, int slot) {
        Tap(*level.Screws[screw]);
        Tap(*level.Nodes[slot]);
        seated = engine::Time::time() + 0.1;  // the screw's flight to the slot
        Advance(0.12f);
    }
    Verdict Wait(const engine::MemoryLog& log, float seconds) {
        Verdict v;
        double start = engine::Time::time();
        while (engine::Time::time() - start < seconds) {
            Frames(1);
            if (v.warned < 0 && log.Contains(engine::LogLevel::Info, "no free slot, warning"))
                v.warned = engine::Time::time() - seated;
            if (v.offered < 0 && log.Contains(engine::LogLevel::Info, "stuck, revive offered"))
                v.offered = engine::Time::time() - seated;
        }
        return v;
    }
    double seated = 0;
};

}  // namespace

TEST_F(LoseWatch, BoardStuckOnceItsPlanksSwingWarnsWithoutATap) {
    // Both bottom screws up top: the side planks swing over the slots they left and no move is left.
    Level& level = Load(Frame());
    engine::MemoryLog log;
    Move(level, 3, 4);
    Advance(0.5f);
    Move(level, 2, 5);
    Verdict v = Wait(log, 8);
    ASSERT_GT(v.warned, 0) << "no warning";
    EXPECT_LE(v.warned, 4.0);
    EXPECT_NEAR(v.offered - v.warned, Level::kVerdictSeconds, 0.05);
    EXPECT_EQ(level.NodeCheck(), nullptr);
}

TEST_F(LoseWatch, SlotUnderAFallingPlankIsNoDeadEnd) {
    // Screw 0, under the cross plank, holds a hanging plank over the slot below; driven into the last open
    // slot up top it lets that plank fall, and for a moment the only free slot lies under falling wood.
    LevelData d;
    d.number = 2;
    d.slots = {{{0, 1}}, {{-1.5f, 1}}, {{1.5f, 1}}, {{0, -1}}, {{0, 3.5f}}};
    PlankData hanging;
    hanging.outline = {{-0.25f, -1.82f}, {0.25f, -1.82f}, {0.25f, 1.32f}, {-0.25f, 1.32f}};
    hanging.holes = {{0, 1}};
    d.planks = {hanging, testsupport::Plank({-1.5f, 1}, {1.5f, 1}, {{-1.5f, 1}, {1.5f, 1}}, 1)};
    d.screws = {{0}, {1}, {2}};
    Level& level = Load(d);
    ASSERT_EQ(level.NodeCheck(), level.Nodes[4].get()) << "the slot up top is the only open one";
    engine::MemoryLog log;
    Move(level, 0, 4);
    ASSERT_EQ(level.NodeCheck(), nullptr)
        << "just after the seat, slot " << level.NodeCheck()->nodeIndex << " is open";
    Verdict v = Wait(log, 8);
    EXPECT_LT(v.warned, 0) << "warned " << v.warned << " s after the seat";
    EXPECT_EQ(level.NodeCheck(), level.Nodes[3].get());
}
