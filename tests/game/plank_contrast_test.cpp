// Which planks touch, the pair of touching planks that looks most alike, and the pair closest in lightness.

#include "game/plank_contrast.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pinwood;
using engine::Vec2;

namespace {

// Corners run counter-clockwise from the lower left, so the gap table writes its one clockwise
// outline out by hand.
std::vector<Vec2> Box(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

}  // namespace

TEST(PlankContrast, GapBetweenOutlines) {
    struct Case {
        const char* what;
        std::vector<Vec2> a, b;
        float gap;
    };
    // Overlap in any form counts as gap 0. The crossing bars have no corner inside each other, so
    // a test of corners alone would miss them; only their edges meet.
    const Case cases[] = {
        {"apart", Box(0, 0, 1, 1), Box(1.5f, 0, 2, 1), 0.5f},
        {"a corner inside", Box(0, 0, 1, 1), Box(0.5f, 0.5f, 2, 2), 0},
        {"one inside the other", Box(0, 0, 4, 4), Box(1, 1, 2, 2), 0},
        {"crossing bars, no corner inside", Box(-2, -0.2f, 2, 0.2f), Box(-0.2f, -2, 0.2f, 2), 0},
        {"clockwise against counter-clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, Box(1.2f, 0, 2, 1), 0.2f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(PlankContrast::Gap(c.a, c.b), c.gap, 1e-4f) << c.what;
        // The gap must not depend on which outline comes first.
        EXPECT_NEAR(PlankContrast::Gap(c.b, c.a), c.gap, 1e-4f) << c.what << ", swapped";
    }
}

TEST(PlankContrast, ReportsTheTouchingPairThatLooksMostAlike) {
    LevelData level;
    // Planks are numbered in the order of these calls, and the pairs below report those indices.
    auto add = [&](std::vector<Vec2> outline, unsigned colour) {
        level.planks.push_back({std::move(outline), {}, 0, engine::Color::Hex(colour)});
    };
    add(Box(0, 0, 2, 0.5f), 0xd46b38);
    // The outlines are 0.05 apart, from y 0.5 to 0.55, so touching takes in a narrow gap and not
    // just contact.
    add(Box(0, 0.55f, 2, 1), 0x4b0f87);  // touches plank 0: orange against a dark indigo
    add(Box(5, 0, 7, 0.5f), 0xd46b38);   // far away, same colour as plank 0: allowed
    EXPECT_EQ(PlankContrast::Check(level), "");

    // Planks 3 and 4, again 0.05 apart. Plank 3 stands 1.2 from planks 0 and 1, and plank 4 stands
    // 0.7 from plank 2.
    add(Box(3.2f, -1, 3.7f, 1), 0xc85a5a);
    add(Box(3.75f, -1, 4.3f, 1), 0x7a8a3c);  // touches 3: red against olive
    std::optional<PlankContrast::Pair> closest = PlankContrast::Closest(level);
    ASSERT_TRUE(closest);
    EXPECT_EQ(closest->a, 3);
    EXPECT_EQ(closest->b, 4);
    // The pair carries the kind of vision under which its colours come closest.
    EXPECT_EQ(closest->vision, engine::Vision::Deuteranopia);
    EXPECT_NE(PlankContrast::Check(level).find("planks 3 and 4 touch"), std::string::npos);

    level.planks.clear();
    add(Box(0, 0, 1, 1), 0xd46b38);
    EXPECT_FALSE(PlankContrast::Closest(level)) << "one plank touches nothing";
}

TEST(PlankContrast, TouchingPlanksMustDifferInLightness) {
    LevelData level;
    auto add = [&](std::vector<Vec2> outline, unsigned colour) {
        level.planks.push_back({std::move(outline), {}, 0, engine::Color::Hex(colour)});
    };
    add(Box(0, 0, 2, 0.5f), 0xffdd6b);   // yellow, L* 89
    add(Box(0, 0.55f, 2, 1), 0xc8deff);  // pale blue, L* 88: far apart in hue, alike in grey
    add(Box(5, 0, 7, 0.5f), 0x4b0f87);   // far away
    // Passing on colour distance first shows that the complaint from Check below comes from
    // lightness alone.
    ASSERT_GE(PlankContrast::Closest(level)->distance, PlankContrast::kMinDistance) << "the hues pass";
    std::optional<PlankContrast::LightnessPair> closest = PlankContrast::ClosestLightness(level);
    ASSERT_TRUE(closest);
    EXPECT_EQ(closest->a, 0);
    EXPECT_EQ(closest->b, 1);
    // 88.9 - 87.8 leaves a difference of about 1.1.
    EXPECT_LT(closest->Difference(), 2);
    std::string why = PlankContrast::Check(level);
    EXPECT_NE(why.find("planks 0 (L* 88.9) and 1 (L* 87.8)"), std::string::npos) << why;
    EXPECT_NE(why.find("lightness"), std::string::npos) << why;

    // Only the colour changes, so the planks still touch; L* 89 against 43 is about 46 apart.
    level.planks[1].color = engine::Color::Hex(0x875a4b);  // walnut, L* 43
    EXPECT_EQ(PlankContrast::Check(level), "");
}
