// A board's small picture, drawn from its data, shows its planks in their colours and its slots and screws.

#include "game/board_thumbnail.h"

#include <gtest/gtest.h>

#include "board_fixture.h"

namespace {

engine::Color At(const engine::Texture& t, int x, int y) {
    const uint8_t* p = &t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace

TEST(BoardThumbnail, ShowsThePlanksSlotsAndScrewsOfTheBoard) {
    pinwood::LevelData d = testsupport::OnePlank();  // a plank on slots 0 and 1 (y = 1), slots 2, 3 up top
    d.planks[0].color = engine::Color::Hex(0x2080d0);
    auto picture = pinwood::BoardThumbnail::Draw(d, 128);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width(), 128);
    // The board spans x -1.52..1.52 and y 0.75..3.6: the plank's middle lies a little below the centre.
    int side = 128;
    float scale = side * 0.86f / 3.04f;
    auto px = [&](engine::Vec2 p) {
        return std::pair{static_cast<int>(side / 2.0f + p.x * scale),
                         static_cast<int>(side / 2.0f - (p.y - (0.75f + 3.6f) / 2) * scale)};
    };
    auto [mx, my] = px({0.6f, 1});
    engine::Color plank = At(*picture, mx, my);
    EXPECT_NEAR(plank.b, 0xd0 / 255.0f, 0.01f);
    EXPECT_NEAR(plank.r, 0x20 / 255.0f, 0.01f);
    auto [sx, sy] = px({-1.2f, 1});
    EXPECT_GT(At(*picture, sx, sy).r, 0.7f) << "a light screw in its slot";
    auto [fx, fy] = px({0.6f, 3.6f});
    EXPECT_LT(At(*picture, fx, fy).r, 0.3f) << "a dark empty slot";
    EXPECT_EQ(At(*picture, 0, 0).a, 0) << "transparent around the board";
}
