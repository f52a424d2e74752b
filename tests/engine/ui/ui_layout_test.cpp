/*
 * Checks where rectangles end up on the screen, given their anchors, pivots, sizes and canvas
 * scale. The expected numbers can be worked out by hand: the parent's size times the anchor span,
 * plus sizeDelta, gives the size, and the pivot is then placed at the anchor plus the anchored
 * position. Positions and anchors count upwards from the lower left, while screen rectangles start
 * at the upper left and count downwards. One test applies a chain of changes to the same objects
 * to show that kept layouts are refreshed, and the last one checks the scale formula without any
 * scene.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/ui_fixture.h"

using namespace engine;

namespace {

class UiLayout : public uitest::UiTest {};

// Compares the fields one by one, so a failure names the edge or size that is off, and allows a
// hundredth of a pixel for float rounding.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

// A 1000 x 500 panel at the centre of a 1080 x 1920 canvas covers screen x 40..1040, y 710..1210.
TEST_F(UiLayout, AnchoredChildrenOfAPanel) {
    // For "right column" the anchors lie on the panel's right edge at x 1040. The position moves
    // the pivot to 1035, and a width of 120 to its left starts at 915. The height is 500 - 100 =
    // 400, centred, so it starts at 710 + 50 = 760.
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect screen;
    } cases[] = {
        {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {40, 710, 1000, 500}},
        {"stretch inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -50}, {90, 735, 900, 450}},
        {"stretch, corner pivot, moved", {0, 0}, {1, 1}, {0, 0}, {10, 10}, {0, 0}, {50, 700, 1000, 500}},
        {"top left point", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {200, 100}, {50, 730, 200, 100}},
        {"centre point, lower right pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {1, 0},
         {0, 0},
         {100, 50},
         {440, 910, 100, 50}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-40, 80}, {60, 1100, 960, 80}},
        {"right column", {1, 0}, {1, 1}, {1, 0.5f}, {-5, 0}, {120, -100}, {915, 760, 120, 400}},
    };
    auto& panel = Box("panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 500});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& child = Box(c.name, c.anchorMin, c.anchorMax, c.sizeDelta, {}, &panel);
        auto& rt = RectTransform::Of(child);
        rt.pivot = c.pivot;
        rt.SetAnchoredPosition(c.position);
        ExpectRect(rt.ScreenBounds(), c.screen);
        // The local rectangle has its origin at the pivot and y pointing up, so its lower left
        // corner is minus the pivot times the size. A pivot of (0, 1) with a height of 100 gives y
        // = -100.
        Rect local = rt.rect();
        EXPECT_NEAR(local.x, -c.pivot.x * c.screen.width, 0.01f);
        EXPECT_NEAR(local.y, -c.pivot.y * c.screen.height, 0.01f);
    }
}

TEST_F(UiLayout, CanvasScaleAndParentChangesFlowDown) {
    // Stretched over 1080 x 1920 with 80 and 120 taken off, the panel is 1000 x 1800 and starts at
    // (40, 60).
    auto& panel = Box("panel", {0, 0}, {1, 1}, {-80, -120});
    auto& child = Box("child", {0, 1}, {0, 1}, {200, 100}, {}, &panel);
    RectTransform::Of(child).pivot = {0, 1};
    ExpectRect(RectTransform::Of(child).ScreenBounds(), {40, 60, 200, 100});

    // Half the screen with the same reference: everything halves.
    Camera::SetScreenSize({540, 960});
    ExpectRect(RectTransform::Of(panel).ScreenBounds(), {20, 30, 500, 900});
    ExpectRect(RectTransform::Of(child).ScreenBounds(), {20, 30, 100, 50});

    // Only the parent is written here, yet the child must move. The panel is now 800 units wide
    // and starts at (1080 - 800) / 2 = 140, which is 70 pixels at half scale.
    RectTransform::Of(panel).sizeDelta = {-280, -120};
    ExpectRect(RectTransform::Of(child).ScreenBounds(), {70, 30, 100, 50});
}

TEST_F(UiLayout, SetSizeWithCurrentAnchorsKeepsTheAnchors) {
    auto& panel = Box("panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 500});
    auto& stretched = Box("stretched", {0, 0}, {0.5f, 1}, {0, 0}, {}, &panel);
    auto& rt = RectTransform::Of(stretched);
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 200);
    EXPECT_NEAR(rt.size().x, 300, 0.01f);
    EXPECT_NEAR(rt.size().y, 200, 0.01f);
    EXPECT_EQ(rt.anchorMax, (Vec2{0.5f, 1}));
    // The anchors span 500 x 500 of the panel, so a size of 300 x 200 needs a delta of 300 - 500 =
    // -200 and 200 - 500 = -300.
    EXPECT_NEAR(rt.sizeDelta.x, -200, 0.01f);
    EXPECT_NEAR(rt.sizeDelta.y, -300, 0.01f);
}

TEST_F(UiLayout, ScaleAndRotationTurnAboutThePivot) {
    auto& box = Box("box", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100});
    auto& rt = RectTransform::Of(box);
    // The box doubles around its centre pivot to 400 x 200, so its left edge goes from 440 to 340.
    // The two points below lie on either side of that edge.
    box.transform().SetLocalScale({2, 2, 1});
    ExpectRect(rt.ScreenBounds(), {340, 860, 400, 200});
    EXPECT_TRUE(rt.ContainsScreenPoint({345, 865}));
    EXPECT_FALSE(rt.ContainsScreenPoint({335, 865}));

    box.transform().SetLocalScale({1, 1, 1});
    box.transform().SetLocalRotation(90);  // counter-clockwise: the lower left corner goes to the lower right
    auto corners = rt.GetScreenCorners();
    EXPECT_NEAR(corners[0].x, 590, 0.01f);
    EXPECT_NEAR(corners[0].y, 1060, 0.01f);
    ExpectRect(rt.ScreenBounds(), {490, 860, 100, 200});
    // This point is inside only because of the turn, as the upright box ends at y 1010. The next
    // one is the reverse: the upright box reached x 640, the turned one ends at 590.
    EXPECT_TRUE(rt.ContainsScreenPoint({540, 1050}));
    EXPECT_FALSE(rt.ContainsScreenPoint({620, 960}));
}

TEST_F(UiLayout, NestedCanvasLaysOutAndScalesWithTheCanvasAbove) {
    Camera::SetScreenSize({540, 960});
    auto& popup = Box("popup", {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 400});
    // The nested canvas has no scaler of its own and must report the 0.5 of the canvas above. The
    // popup's 600 x 400 units then become 300 x 200 pixels, scaled once and not twice.
    auto& nested = popup.AddComponent<Canvas>();
    nested.sortOrder = 3;
    auto& button = Box("button", {0, 0}, {1, 0}, {0, 100}, {}, &popup);
    RectTransform::Of(button).pivot = {0.5f, 0};
    EXPECT_EQ(nested.scaleFactor(), 0.5f);
    ExpectRect(RectTransform::Of(popup).ScreenBounds(), {120, 380, 300, 200});
    ExpectRect(RectTransform::Of(button).ScreenBounds(), {120, 530, 300, 50});
}

// Layouts are kept until an input changes: each kind of change shows at once, in the bounds and in what
// the pointer hits. The canvas is 1080 x 1920 at scale 1; screen y runs down.
TEST_F(UiLayout, KeptLayoutsFollowEveryKindOfChange) {
    auto& panel = Box("panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 500});
    auto& child = Box("child", {0, 0}, {1, 1}, {0, 0}, {}, &panel);
    auto& image = child.AddComponent<Image>();
    RectTransform& p = RectTransform::Of(panel);
    RectTransform& c = RectTransform::Of(child);
    ExpectRect(c.ScreenBounds(), {40, 710, 1000, 500});
    // The steps run in order and build on one another, so each expected rectangle includes all the
    // changes before it. Inserting or moving a step changes the numbers after it.
    struct Step {
        const char* change;
        std::function<void()> apply;
        Rect screen;
    } steps[] = {
        {"the panel moves",
         [&] {
             p.SetAnchoredPosition({100, 0});
         },
         {140, 710, 1000, 500}},
        {"the panel's size field",
         [&] {
             p.sizeDelta = {800, 400};
         },
         {240, 760, 800, 400}},
        {"the child's anchor fields",
         [&] {
             c.anchorMax = {0.5f, 1};
         },
         {240, 760, 400, 400}},
        {"the panel's pivot field",
         [&] {
             // The pivot point stays at screen (640, 960), but it is now the panel's lower left
             // corner, so the panel extends to the right and up from there. The child fills its
             // left half.
             p.pivot = {0, 0};
         },
         {640, 560, 400, 400}},
        {"the panel's scale",
         [&] {
             panel.transform().SetLocalScale({0.5f, 0.5f, 1});
         },
         {640, 760, 200, 200}},
        {"the screen halves",
         [&] {
             Camera::SetScreenSize({540, 960});
         },
         {320, 380, 100, 100}},
        {"the scaler's reference",
         [&] {
             // With the reference equal to the new screen, the scale returns to 1. The pivot point
             // is at 270 + 100 = 370, and the child is again 200 x 200.
             canvas->gameObject().GetComponent<CanvasScaler>()->referenceResolution = {540, 960};
         },
         {370, 280, 200, 200}},
        {"the child moves to the canvas",
         [&] { child.transform().SetParent(&canvas->transform(), false); },
         {0, 0, 270, 960}},
        {"a rectangle between",
         [&] {
             // Covers the lower half of the canvas, screen y 480..960. The child keeps its own
             // anchors through the move and takes the left half of it.
             auto& between = Box("between", {0, 0}, {1, 0.5f}, {0, 0});
             child.transform().SetParent(&between.transform(), false);
         },
         {0, 480, 270, 480}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        Rect r = c.ScreenBounds();
        ExpectRect(r, step.screen);
        // One pixel inside the upper left corner must hit and one pixel outside must miss, so the
        // raycast has to follow the same new layout as the bounds.
        EXPECT_EQ(EventSystem::Raycast({r.x + 1, r.y + 1}), &image);
        EXPECT_EQ(EventSystem::Raycast({r.x - 1, r.y - 1}), nullptr);
    }
}

TEST(CanvasScaler, ScaleFactorBlendsWidthAndHeightRatios) {
    // The blend is geometric, not a plain average. At 2160 x 1920 the ratios are 2 and 1, and a
    // match of 0.5 gives the square root of 2, about 1.41421, where an average would give 1.5. A
    // screen with zero width falls back to a factor of 1, so the layout is never scaled to
    // nothing.
    struct Case {
        Vec2 screen;
        float match, factor;
    } cases[] = {
        {{1080, 1920}, 0, 1},          {{1080, 1920}, 0.5f, 1},        {{1080, 1920}, 1, 1},
        {{540, 960}, 0, 0.5f},         {{540, 960}, 0.5f, 0.5f},       {{540, 960}, 1, 0.5f},
        {{1080, 2340}, 0, 1},          {{1080, 2340}, 0.5f, 1.10397f}, {{1080, 2340}, 1, 1.21875f},
        {{2160, 1920}, 0, 2},          {{2160, 1920}, 0.5f, 1.41421f}, {{2160, 1920}, 1, 1},
        {{720, 1280}, 0.2f, 0.66667f}, {{1080, 1920}, 7, 1},           {{0, 1920}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        EXPECT_NEAR(CanvasScaler::ScaleFactorFor(c.screen, {1080, 1920}, c.match), c.factor, 1e-4f);
    }
}

}  // namespace
