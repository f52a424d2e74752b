// Ropes laid out in steps and smoothed curves, on the virtual clock.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "board_fixture.h"
#include "engine/log/debug_log.h"
#include "engine/resources/resources.h"
#include "game/curved_line_renderer.h"
#include "game/line_draw.h"
#include "game/line_smoother.h"

using namespace pinwood;
using engine::Vec2;
using engine::Vec3;

namespace {

// Drives a rope through its calls for target, sizes and removal, then runs a frame so that it lays
// its new points before they are counted. The smoother is checked by itself, without a board. The
// last test loads ropes and curves from level data and looks at the textures and points that reach
// the line renderers.
class LineDrawTest : public testsupport::BoardTest {
  protected:
    LineDraw& Rope() { return engine::GameObject::Create("Rope").AddComponent<LineDraw>(); }
};

TEST_F(LineDrawTest, ALineGrowsToItsTargetInEqualSteps) {
    LineDraw& rope = Rope();
    rope.InitStart({0, 0}, {1, 0});
    EXPECT_EQ(rope.PositionCount(), 3);
    Frames(1);
    // InitStart leaves 3 points. One unit at the default step of 0.01 adds 100 steps, plus one
    // point that repeats the old end. Index 3 is therefore step 0, and index 53 is step 50, at x
    // 0.5.
    ASSERT_EQ(rope.PositionCount(), 3 + 100 + 1);
    std::vector<Vec3> points = rope.GetLinePos();
    EXPECT_EQ(points.back(), Vec3(1, 0, 0));
    EXPECT_EQ(points[3], Vec3(0, 0, 0)) << "the first new point repeats the old end";
    EXPECT_NEAR(points[53].x, 0.5f, 1e-5f);
    EXPECT_EQ(rope.linefix().positionCount(), 2);
    EXPECT_EQ(rope.linefix().GetPosition(1), Vec3(1, 0, 0));

    rope.SetEndPos({1.009f, 0});  // within one step: nothing to add
    Frames(1);
    EXPECT_EQ(rope.PositionCount(), 104);
    // The line still ends at 1, since the target before added nothing, so this is 0.5 / 0.01 = 50
    // steps and again one repeated point.
    rope.SetEndPos({1.5f, 0});
    Frames(1);
    EXPECT_EQ(rope.PositionCount(), 104 + 50 + 1);
}

TEST_F(LineDrawTest, AFarTargetOrABadSizeCannotFloodTheLine) {
    engine::MemoryLog log;
    LineDraw& rope = Rope();
    // Four refused step lengths here and the two zero sizes below make the six log entries.
    for (float bad :
         {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        rope.SetRopeSegLen(bad);
    rope.SetLineWidth(0);
    rope.SetSegmentLength(0);
    EXPECT_EQ(log.entries.size(), 6u) << "each refusal is reported";
    rope.InitStart({0, 0}, {1, 0});
    Frames(1);
    EXPECT_EQ(rope.PositionCount(), 104) << "the old sizes were kept";
    EXPECT_EQ(rope.lineRenderer().startWidth, LineDraw::kLineWidth);

    // Ten units at this step would need a hundred million points, so the count must stop at
    // kMaxPoints, with the target still as the last one. The second frame shows that a full line
    // does not grow further.
    rope.SetRopeSegLen(1e-7f);
    rope.InitStart({0, 0}, {10, 0});
    Frames(1);
    EXPECT_EQ(rope.PositionCount(), LineDraw::kMaxPoints);
    EXPECT_EQ(rope.GetLinePos().back(), Vec3(10, 0, 0)) << "a full line still ends on its target";
    Frames(1);
    EXPECT_EQ(rope.PositionCount(), LineDraw::kMaxPoints);
}

TEST_F(LineDrawTest, PointsComeOffTheEnd) {
    LineDraw& rope = Rope();
    // Moved off the origin so that the answer of an empty line, (2, 3), differs from both the
    // point (0, 0) and the (1, 1) given for a bad index.
    rope.transform().SetPosition(Vec2{2, 3});
    rope.InitStart({0, 0}, {0.02f, 0});
    Frames(1);  // 3 + 2 + 1 points
    ASSERT_EQ(rope.PositionCount(), 6);
    EXPECT_EQ(rope.GetListPos().size(), 5u) << "all but the first, last first";
    EXPECT_EQ(rope.GetListPos().front(), Vec3(0.02f, 0, 0));
    rope.HasDraw(false);
    // The answer is the new end of the line, 0.01, and not the removed point at 0.02.
    EXPECT_NEAR(rope.MinusesLine().x, 0.01f, 1e-6f);
    EXPECT_EQ(rope.PositionCount(), 5);

    engine::MemoryLog log;
    rope.MinusesLines(9);
    EXPECT_EQ(rope.PositionCount(), 5) << "more than there are: reported, nothing changes";
    EXPECT_EQ(log.entries.size(), 1u);
    // Five points are left, so only 0 and 4 are valid indices here.
    EXPECT_EQ(rope.GetListPos({0, 7, -1, 4}).size(), 2u) << "points off the line are skipped";
    EXPECT_EQ(rope.GetLinePos(3), Vec2(0, 0));
    EXPECT_EQ(rope.GetLinePos(4), Vec2(1, 1)) << "the last point is not given out";
    EXPECT_EQ(rope.GetLinePos(-1), Vec2(1, 1));

    // The argument is the number of points to keep, not to remove: five go down to one here, which
    // is also why 9 was refused above.
    rope.MinusesLines(1);
    EXPECT_EQ(rope.MinusesLine(), Vec2(0, 0)) << "the only point comes off and back";
    EXPECT_EQ(rope.PositionCount(), 0);
    EXPECT_EQ(rope.MinusesLine(), Vec2(2, 3)) << "an empty line answers with its own position";
    rope.MinusesLines(-4);
    EXPECT_EQ(rope.PositionCount(), 0);
}

TEST(LineSmoother, InsertsPointsAlongEverySegmentLongEnough) {
    std::vector<Vec3> two = LineSmoother::SmoothLine({{0, 0, 0}, {1, 0, 0}}, 0.25f);
    // A length of 1 at step 0.25 gives three inserted points between the two ends.
    ASSERT_EQ(two.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(two[i].x, 0.25f * i, 1e-5f) << i;

    std::vector<Vec3> bent = LineSmoother::SmoothLine({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {2.1f, 0, 0}}, 0.1f);
    EXPECT_EQ(bent[0], Vec3(0, 0, 0));
    // The first segment is about 1.414 long, which makes 14 whole steps of 0.1, so the second
    // given point lands at index 14.
    size_t s = static_cast<size_t>(std::sqrt(2.0) / 0.1);
    EXPECT_EQ(bent[s], Vec3(1, 1, 0)) << "the curve passes through its points";
    EXPECT_EQ(bent.back(), Vec3(2.1f, 0, 0));
    EXPECT_EQ(bent[bent.size() - 2], Vec3(2, 0, 0)) << "a segment under twice the step gets nothing";

    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_EQ(LineSmoother::SmoothLine({{0, 0, 0}, {1, 0, 0}}, bad).size(), 2u);
    // This asks for about a billion points. The bound is the two given ends plus the most that may
    // be inserted.
    EXPECT_LE(LineSmoother::SmoothLine({{0, 0, 0}, {1e6f, 0, 0}}, 1e-3f).size(),
              2u + LineSmoother::kMaxInserted);
}

TEST_F(LineDrawTest, ALevelLaysOutItsRopesAndDrawsItsCurves) {
    LevelData d = testsupport::OnePlank();
    d.ropes = {{{-1, -2}, {1, -2}}, {{-1, -1}, {1, -1}}};
    d.ropes[1].look = "wire";
    d.curves = {{{{-1, -3}, {0, -2.5f}, {1, -3}}}};
    Level& level = Load(d);
    Frames(1);
    auto picture = [](const char* path) { return engine::Resources::Load<engine::Texture>(path); };
    // Checked first, because a missing picture is null and a renderer without a texture would then
    // pass the comparisons below.
    ASSERT_NE(picture("Board/rope"), nullptr);
    ASSERT_NE(picture("Board/wire"), nullptr);
    auto ropes = level.gameObject().GetComponentsInChildren<LineDraw>();
    ASSERT_EQ(ropes.size(), 2u);
    EXPECT_EQ(ropes[0]->GetLinePos().back(), Vec3(-1 + 2, -2, 0));
    for (auto [rope, look] : {std::pair{ropes[0], "Board/rope"}, std::pair{ropes[1], "Board/wire"}}) {
        SCOPED_TRACE(look);
        for (engine::LineRenderer* part : {&rope->lineRenderer(), &rope->linefix()}) {
            EXPECT_EQ(part->texture, picture(look));
            EXPECT_EQ(part->textureMode, engine::LineTextureMode::Tile) << "the twist stays put as it grows";
        }
    }
    auto curves = level.gameObject().GetComponentsInChildren<CurvedLineRenderer>();
    ASSERT_EQ(curves.size(), 1u);
    auto* line = curves[0]->gameObject().GetComponent<engine::LineRenderer>();
    // Three points were given, so more than three shows that the curve was smoothed.
    EXPECT_GT(line->positionCount(), 3);
    EXPECT_EQ(line->GetPosition(0).xy(), Vec2(-1, -3));
    EXPECT_EQ(line->texture, picture("Board/wire"));
    EXPECT_EQ(line->textureMode, engine::LineTextureMode::Tile);
}

}  // namespace
