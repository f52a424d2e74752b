// The hand that runs along a drawn line: the curve it follows and its show, run and hide.

#include <gtest/gtest.h>

#include "engine/app/runtime.h"
#include "game/hint.h"

using engine::Vec3;
using pinwood::Hint;

namespace {

// Four points split t from 0 to 1 into three equal spans, so the inner points must fall at t = 1/3
// and 2/3. The rows at -1 and 2 check that t outside the range is held at the nearer end.
TEST(HintDisplay, CurvePassesThroughEveryPointAndHoldsTheEnds) {
    std::vector<Vec3> points = {{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}};
    struct Case {
        float t;
        Vec3 at;
    } cases[] = {{-1, points[0]},       {0, points[0]}, {1.0f / 3, points[1]},
                 {2.0f / 3, points[2]}, {1, points[3]}, {2, points[3]}};
    for (const Case& c : cases) {
        Vec3 at = Hint::CatmullRom(points, c.t);
        EXPECT_NEAR(at.x, c.at.x, 1e-4f) << c.t;
        EXPECT_NEAR(at.y, c.at.y, 1e-4f) << c.t;
        EXPECT_NEAR(at.z, c.at.z, 1e-4f) << c.t;
    }
    // Neither list has a span to interpolate: a lone point is the answer at t = 0.5, and an empty
    // list gives x = 0.
    EXPECT_NEAR(Hint::CatmullRom({{5, 5, 0}}, 0.5f).x, 5, 1e-6f);
    EXPECT_NEAR(Hint::CatmullRom({}, 0.5f).x, 0, 1e-6f);
}

TEST(HintDisplay, ShowPopsTheHandInRunsTheLineAndHidesIt) {
    engine::Runtime runtime;
    auto& root = engine::GameObject::Create("hint");
    auto& hint = root.AddComponent<Hint>();
    auto& hand = engine::GameObject::Create("hand", &root.transform());
    hint.hand = hand;
    hint.skeleton = hand.AddComponent<engine::SkeletonAnimation>("Skeletons/hint_hand");
    auto& lineObject = engine::GameObject::Create("line", &root.transform());
    hint.line = lineObject.AddComponent<engine::LineRenderer>();
    hint.line->SetPositions({{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {2, 1, 0}});
    // Starts switched off so that the check after Show proves Show turned it on.
    lineObject.SetActive(false);
    ASSERT_TRUE(hint.skeleton->valid()) << "run from the build folder";

    hint.Show();
    EXPECT_TRUE(lineObject.activeSelf());
    EXPECT_TRUE(hand.activeSelf());
    EXPECT_FLOAT_EQ(hand.transform().position().x, -1);
    runtime.Advance(0.45f);  // still popping in ("be" is 0.5 s)
    EXPECT_FLOAT_EQ(hand.transform().position().x, -1);
    // The first two terms bring the clock to 0.6 s, past the 0.5 s pop. The run then takes
    // kSecondsPerPoint for each of the four points, and 0.05 s is slack, so the hand is already
    // hidden at the last point, x = 2.
    runtime.Advance(0.15f + 4 * Hint::kSecondsPerPoint + 0.05f);
    EXPECT_FALSE(hand.activeSelf());
    EXPECT_NEAR(hand.transform().position().x, 2, 1e-3f);

    // The second path replaces the first for later shows.
    auto& teleObject = engine::GameObject::Create("tele", &root.transform());
    hint.lineTele = teleObject.AddComponent<engine::LineRenderer>();
    // No point of the first path has x = 3, so the hand's position tells which path Show used.
    hint.lineTele->SetPositions({{3, 3, 0}});
    hint.UserTelePort();
    hint.Show();
    EXPECT_FLOAT_EQ(hand.transform().position().x, 3);
    hint.Hide();
    EXPECT_FALSE(hand.activeSelf());
    EXPECT_FALSE(teleObject.activeSelf());
}

}  // namespace
