/*
 * Builds small canvases through the shared fixture, draws them into a recording device and checks
 * the vertices, colours and textures that come out. The tests work on a 1080 x 1920 screen with y
 * running down, so a centred object sits around (540, 960) and the expected pixel numbers follow
 * from that. Each call to Draw renders the scene as it stands and hands back the device, whose
 * draws list then describes that latest pass. The usual pattern is therefore to change a
 * component, draw again and compare, which also shows that no stale result is kept between draws.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/log/debug_log.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "tests/support/ui_fixture.h"

using namespace engine;

namespace {

class UiDraw : public uitest::UiTest {};

// The texture is opaque white, so its texels cannot alter the vertex colours under test. Widening
// w to size_t first keeps the byte count w * h * 4 out of int arithmetic.
std::shared_ptr<Texture> Sprite(int w, int h) {
    return Texture::FromPixels(w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 255));
}

// Starts from vertex 0, so the draw must hold at least one vertex. Callers therefore index a draw
// they expect to exist.
Rect Bounds(const uitest::RecordingDevice::Draw& draw) {
    Vec2 lo = draw.vertices[0].position, hi = lo;
    for (const Vertex& v : draw.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Each graphic gets its own near-black colour, which serves as its identity in the recorded draws.
// The inactive object and the disabled component must leave no draw at all, hence three draws from
// five images.
TEST_F(UiDraw, HierarchyOrderParentsFirstAndOnlyActiveGraphics) {
    auto& back = ImageAt("back", {}, {400, 400});
    back.color = Color::Hex(0x000001);
    auto& child = ImageAt("child", {}, {100, 100}, &back.gameObject());
    child.color = Color::Hex(0x000002);
    auto& front = ImageAt("front", {}, {200, 200});
    front.color = Color::Hex(0x000003);
    auto& hidden = ImageAt("hidden", {}, {200, 200});
    hidden.gameObject().SetActive(false);
    auto& disabled = ImageAt("disabled", {}, {200, 200});
    disabled.SetEnabled(false);

    auto& draws = Draw().draws;
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].vertices[0].color, back.color);
    EXPECT_EQ(draws[1].vertices[0].color, child.color);
    EXPECT_EQ(draws[2].vertices[0].color, front.color);

    // A second canvas with a higher sort order draws after the first whatever its creation order.
    auto& top = GameObject::Create("top");
    top.AddComponent<Canvas>().sortOrder = 5;
    // The first canvas is raised to 1 so that two explicit orders compete: 5 must still beat 1,
    // and the new image must be the last draw.
    canvas->sortOrder = 1;
    auto& over = top.AddComponent<Image>();
    over.color = Color::Hex(0x000004);
    EXPECT_EQ(Draw().draws.back().vertices[0].color, over.color);
}

// The alpha of a vertex is the image's own alpha times that of each enabled group above it: 0.5 *
// 0.4 * 0.5 = 0.1.
TEST_F(UiDraw, NestedCanvasGroupsMultiplyAlpha) {
    auto& outer = Box("outer", {0, 0}, {1, 1}, {});
    outer.AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& inner = Box("inner", {0, 0}, {1, 1}, {}, {}, &outer);
    auto& innerGroup = inner.AddComponent<CanvasGroup>();
    innerGroup.alpha = 0.4f;
    auto& image = ImageAt("image", {}, {10, 10}, &inner);
    image.color = Color{1, 1, 1, 0.5f};
    ASSERT_EQ(Draw().draws.size(), 1u);
    EXPECT_NEAR(device.draws[0].vertices[0].color.a, 0.1f, 1e-6f);

    // A disabled group drops out of the product, leaving 0.5 * 0.5 = 0.25.
    innerGroup.SetEnabled(false);
    EXPECT_NEAR(Draw().draws[0].vertices[0].color.a, 0.25f, 1e-6f);
    innerGroup.SetEnabled(true);
    // At zero alpha the graphic is skipped altogether instead of being submitted as an invisible
    // draw.
    innerGroup.alpha = 0;
    EXPECT_TRUE(Draw().draws.empty());
}

TEST_F(UiDraw, MaskClipsDescendantsToItsRectangle) {
    auto& viewport = Box("viewport", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
    viewport.AddComponent<RectMask>();
    auto& wide = ImageAt("wide", {150, 0}, {300, 100}, &viewport);  // x 540..840 against a mask of 440..640
    wide.sprite = Sprite(4, 4);
    // Positions count upwards, so y 400 puts this square at screen y 535..585, wholly above the
    // mask's 860..1060. It must produce no draw, not an empty or clipped one.
    ImageAt("outside", {0, 400}, {50, 50}, &viewport);

    auto& draws = Draw().draws;
    ASSERT_EQ(draws.size(), 1u);
    Rect r = Bounds(draws[0]);
    EXPECT_NEAR(r.x, 540, 0.01f);
    EXPECT_NEAR(r.x + r.width, 640, 0.01f);
    // What is left is 100 wide, x 540..640, and keeps its full height of 100 because y 910..1010
    // lies inside the mask.
    EXPECT_NEAR(uitest::Area(draws[0]), 100 * 100, 0.5f);
    // The cut edge samples the texture where it was cut: a third of the way across.
    float maxU = 0;
    for (const Vertex& v : draws[0].vertices)
        maxU = std::max(maxU, v.uv.x);
    // 100 of the 300 units survive, so u must stop at one third. If only the positions were cut, u
    // would still reach 1 and the picture would be squeezed into the visible part.
    EXPECT_NEAR(maxU, 100.0f / 300.0f, 1e-4f);
}

TEST_F(UiDraw, FilledImagesCoverTheirShare) {
    struct Case {
        Image::FillMethod method;
        // The area is a share of the full 200 x 200 square. An amount of 1.7 expects a share of 1,
        // so amounts above the range are clamped.
        float amount, area;
    } cases[] = {
        {Image::FillMethod::Horizontal, 0.3f, 0.3f},    {Image::FillMethod::Horizontal, 1.7f, 1},
        {Image::FillMethod::Radial360, 0.125f, 0.125f}, {Image::FillMethod::Radial360, 0.25f, 0.25f},
        {Image::FillMethod::Radial360, 0.625f, 0.625f}, {Image::FillMethod::Radial360, 1, 1},
        {Image::FillMethod::Radial360, 0, 0},
    };
    auto& image = ImageAt("fill", {}, {200, 200});
    image.type = Image::Type::Filled;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " " << c.amount);
        image.fillMethod = c.method;
        image.fillAmount = c.amount;
        auto& draws = Draw().draws;
        // An amount of 0 may leave no draw to measure, so a missing draw counts as zero area. For
        // 0.125 the expected area is 5000 square pixels, with a tolerance of one.
        float area = draws.empty() ? 0 : uitest::Area(draws[0]);
        EXPECT_NEAR(area, c.area * 200 * 200, 1);
    }

    // A quarter sweep from the top, clockwise: the upper right quarter (screen y grows downwards).
    image.fillMethod = Image::FillMethod::Radial360;
    // 0.2 stays short of a full quarter, so no vertex may cross the vertical or horizontal centre
    // line. The area check above could not tell a sweep in the wrong direction from the right one.
    image.fillAmount = 0.2f;
    for (const Vertex& v : Draw().draws[0].vertices) {
        EXPECT_GE(v.position.x, 540 - 0.01f);
        EXPECT_LE(v.position.y, 960 + 0.01f);
    }
    // A horizontal bar grows from the left.
    image.fillMethod = Image::FillMethod::Horizontal;
    image.fillAmount = 0.5f;
    Rect r = Bounds(Draw().draws[0]);
    EXPECT_NEAR(r.x, 440, 0.01f);
    EXPECT_NEAR(r.width, 100, 0.01f);
}

TEST_F(UiDraw, PreserveAspectAndNativeSize) {
    auto& image = ImageAt("pic", {}, {100, 100});
    // A 2:1 sprite in a 100 x 100 box is limited by its width: 100 x 50, centred, so the top edge
    // is at 960 - 25 = 935.
    image.sprite = Sprite(200, 100);
    image.preserveAspect = true;
    Rect r = Bounds(Draw().draws[0]);
    EXPECT_NEAR(r.width, 100, 0.01f);
    EXPECT_NEAR(r.height, 50, 0.01f);
    EXPECT_NEAR(r.y, 935, 0.01f);

    // Resizes the rectangle itself to the sprite's 200 x 100, one unit for each texel.
    image.SetNativeSize();
    EXPECT_EQ(image.rectTransform().size(), (Vec2{200, 100}));
    EXPECT_EQ(Draw().draws[0].texture, image.sprite.get());
}

// The texture pointer tells whether the text was rendered again: the same pointer means the
// earlier result was reused.
TEST_F(UiDraw, TextRendersOnceUntilItChanges) {
    auto& label = Box("label", {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 100}).AddComponent<Text>();
    label.text = "LEVEL 7";
    label.fontSize = 40;
    ASSERT_EQ(Draw().draws.size(), 1u);
    const Texture* first = device.draws[0].texture;
    ASSERT_NE(first, nullptr);
    Vec2 plain = label.preferredSize();
    EXPECT_GT(plain.x, 100);
    EXPECT_GT(plain.y, 30);

    label.color = label.color.WithAlpha(0.5f);  // alpha multiplies in at drawing
    EXPECT_EQ(Draw().draws[0].texture, first);
    EXPECT_NEAR(device.draws[0].vertices[0].color.a, 0.5f, 1e-6f);

    // An outline is part of the rendered texture, so this change needs a new one. It adds 3 units
    // on each side, 6 to the width, with a unit of slack for rounding.
    label.outlineWidth = 3;
    Vec2 outlined = label.preferredSize();
    EXPECT_NEAR(outlined.x, plain.x + 6, 1);
    EXPECT_NE(Draw().draws[0].texture, first);

    label.text.clear();
    EXPECT_TRUE(Draw().draws.empty());
}

TEST_F(UiDraw, TextAlignmentPlacesTheTextureInItsRectangle) {
    auto& label = Box("label", {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 200}).AddComponent<Text>();
    label.text = "7";
    // Measured first, because the centred and lower right cases depend on the size of the text.
    // The box covers x 240..840 and y 860..1060.
    Vec2 size = label.preferredSize();
    struct Case {
        Text::Alignment alignment;
        float left, top;
    } cases[] = {
        {Text::Alignment::UpperLeft, 240, 860},
        {Text::Alignment::MiddleCenter, 540 - size.x / 2, 960 - size.y / 2},
        {Text::Alignment::LowerRight, 840 - size.x, 1060 - size.y},
    };
    for (const Case& c : cases) {
        label.alignment = c.alignment;
        Rect r = Bounds(Draw().draws[0]);
        EXPECT_NEAR(r.x, c.left, 0.01f);
        EXPECT_NEAR(r.y, c.top, 0.01f);
    }
}

TEST_F(UiDraw, MissingFontIsReportedOnceAndDrawsNothing) {
    MemoryLog log;
    auto& label = Box("label", {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 100}).AddComponent<Text>();
    label.fontPath = "Fonts/Nonexistent";
    label.text = "hello";
    EXPECT_TRUE(Draw().draws.empty());
    // A changed text makes the label try again, yet the count below must stay at one warning for
    // the same missing font.
    label.text = "again";
    EXPECT_TRUE(Draw().draws.empty());
    EXPECT_EQ(label.preferredSize(), (Vec2{}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Fonts/Nonexistent"));
}

TEST_F(UiDraw, GlyphTheFontLacksDrawsTheStringInTheDefaultFont) {
    auto& rounded = Box("rounded", {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 100}).AddComponent<Text>();
    auto& plain = Box("plain", {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 100}).AddComponent<Text>();
    rounded.fontPath = "Fonts/Comfortaa-Bold";
    rounded.text = plain.text = "\u2665 40";  // the display font has no heart
    // Rules out a pass where both labels measure zero and so compare equal.
    EXPECT_GT(rounded.preferredSize().x, 0);
    // Equal sizes show that the whole string moved to the default font, digits included, and not
    // just the heart.
    EXPECT_EQ(rounded.preferredSize(), plain.preferredSize());
    // With glyphs that both fonts have, the sizes must differ. Without this check the comparison
    // above would also pass if fontPath were ignored.
    rounded.text = plain.text = "SHOP";
    EXPECT_NE(rounded.preferredSize(), plain.preferredSize());
}

TEST_F(UiDraw, EllipsisCutsALongLineToItsBox) {
    auto& label = Box("name", {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 60}).AddComponent<Text>();
    label.ellipsis = true;
    label.text = "Short";
    Vec2 whole = label.preferredSize();
    label.text = "A Name Far Too Long For Its Box Of Three Hundred";
    Vec2 cut = label.preferredSize();
    EXPECT_LE(cut.x, 300);
    // The lower bound makes sure the text is cut near the edge of the box and not far more than
    // needed.
    EXPECT_GT(cut.x, 200);
    // The same height as the short text shows that the line was cut, not wrapped.
    EXPECT_EQ(cut.y, whole.y);
    label.ellipsis = false;
    EXPECT_GT(label.preferredSize().x, 300);
}

}  // namespace
