// Colour-vision simulation: greys look the same to everyone, each dichromacy merges the colours it should,
// and distances are symmetric delta E.

#include "engine/math/color_vision.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::Vision;

TEST(ColorVision, GreysAreSeenAlikeAndNormalVisionChangesNothing) {
    for (Vision vision : engine::kVisions) {
        SCOPED_TRACE(std::string(engine::VisionName(vision)));
        for (float v : {0.0f, 0.3f, 1.0f}) {
            Color seen = engine::Simulate({v, v, v, 0.5f}, vision);
            EXPECT_NEAR(seen.r, v, 0.01f);
            EXPECT_NEAR(seen.g, v, 0.01f);
            EXPECT_NEAR(seen.b, v, 0.01f);
            EXPECT_EQ(seen.a, 0.5f);
        }
    }
    Color orange = Color::Hex(0xd46b38);
    EXPECT_EQ(engine::Simulate(orange, Vision::Normal), orange);
}

TEST(ColorVision, EachDeficiencyMergesItsConfusedColours) {
    struct Case {
        unsigned a, b;
        Vision vision;
        float below;  // the pair looks this alike for the deficiency
    };
    // Red against olive green is the red-green confusion; blue against green the blue-yellow one.
    for (const Case& c : {Case{0xc85a5a, 0x7a8a3c, Vision::Deuteranopia, 15},
                          Case{0x3d7fd9, 0xc77dd6, Vision::Protanopia, 15},
                          Case{0x56b4e9, 0x009e73, Vision::Tritanopia, 20}}) {
        SCOPED_TRACE(std::string(engine::VisionName(c.vision)));
        Color a = Color::Hex(c.a), b = Color::Hex(c.b);
        EXPECT_LT(engine::VisionDistance(a, b, c.vision), c.below);
        EXPECT_GT(engine::VisionDistance(a, b, Vision::Normal), 35) << "normal vision tells them apart";
        EXPECT_FLOAT_EQ(engine::VisionDistance(a, b, c.vision), engine::VisionDistance(b, a, c.vision));
    }
    EXPECT_NEAR(engine::VisionDistance(Color::Black(), Color::White(), Vision::Normal), 100, 0.5f);
}

TEST(ColorVision, LightnessIsWhatAGreyViewKeeps) {
    struct Case {
        unsigned colour;
        float lightness;  // CIE L*, from the standard sRGB (D65) formulas
    };
    for (const Case& c : {Case{0x000000, 0}, Case{0xffffff, 100}, Case{0x777777, 50.0f},
                          Case{0xffdd6b, 88.9f}, Case{0xc8deff, 87.8f}, Case{0x318ded, 57.9f}}) {
        SCOPED_TRACE(c.colour);
        Color colour = Color::Hex(c.colour);
        EXPECT_NEAR(engine::Lightness(colour), c.lightness, 0.3f);
        Color grey = engine::Grey(colour);
        EXPECT_EQ(grey.r, grey.g);
        EXPECT_EQ(grey.g, grey.b);
        EXPECT_NEAR(engine::Lightness(grey), engine::Lightness(colour), 0.1f)
            << "the grey keeps the lightness";
    }
    // Yellow and pale blue are far apart in colour and the same in grey.
    Color yellow = Color::Hex(0xffdd6b), paleBlue = Color::Hex(0xc8deff);
    EXPECT_GT(engine::VisionDistance(yellow, paleBlue, Vision::Normal), 40);
    EXPECT_LT(std::abs(engine::Lightness(yellow) - engine::Lightness(paleBlue)), 2);
}
