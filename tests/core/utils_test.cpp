/*
 * Checks the fades of Utils, both on a single renderer and on a whole object tree. A test starts a
 * fade, steps the fixture's Runtime by hand and reads colours and alphas on the way and after the
 * end. Hiding takes the shown pieces to transparent and then deactivates the root; showing
 * activates the root first and brings the pieces up from zero. A child that is switched off itself
 * is left out of both.
 */
#include "core/utils.h"

#include <gtest/gtest.h>

#include "engine/app/runtime.h"
#include "engine/render/line_renderer.h"

using namespace engine;
using pinwood::Utils;

namespace {

// A small piece of board: a root sprite, a child sprite, a child line, a child skeleton and a hidden child
// sprite.
class UtilsTest : public ::testing::Test {
  protected:
    // The pieces get different colours and alphas, so a test can tell a kept colour from a reset
    // one and see from which alpha a fade began. The body runs after the members below are built,
    // so the objects already exist.
    UtilsTest() {
        root.AddComponent<SpriteRenderer>().color = Color::Hex(0x804020, 0.5f);
        child.AddComponent<SpriteRenderer>().color = Color::Hex(0x102030, 1);
        lineObject.AddComponent<LineRenderer>().color = Color::Hex(0xc8cdd2, 0.6f);
        skeleton = &skeletonObject.AddComponent<SkeletonAnimation>();
        skeleton->SetAlpha(0.3f);
        hidden.AddComponent<SpriteRenderer>().color = Color::Hex(0xFFFFFF, 0.25f);
        hidden.SetActive(false);
    }
    SpriteRenderer& sprite(GameObject& object) { return *object.GetComponent<SpriteRenderer>(); }
    LineRenderer& line() { return *lineObject.GetComponent<LineRenderer>(); }

    // Members are initialised in the order they are declared: the runtime has to be up before
    // objects are created, and root has to exist before its children take its transform as their
    // parent.
    Runtime runtime;
    GameObject& root = GameObject::Create("root");
    GameObject& child = GameObject::Create("child", &root.transform());
    GameObject& lineObject = GameObject::Create("line", &root.transform());
    GameObject& skeletonObject = GameObject::Create("skeleton", &root.transform());
    GameObject& hidden = GameObject::Create("hidden", &root.transform());
    SkeletonAnimation* skeleton = nullptr;
};

TEST_F(UtilsTest, FadeSpriteRendererWithoutARendererRunsItsActionAtOnce) {
    int done = 0;
    Utils::FadeSpriteRenderer(nullptr, 1, true, [&] { ++done; });
    Utils::FadeSkeleton(nullptr, 1, false, [&] { ++done; });
    // No frame has run, so both actions were called inside the fade calls; a caller waiting for
    // the end is not left hanging.
    EXPECT_EQ(done, 2);
}

TEST_F(UtilsTest, FadeSpriteRendererKeepsTheColourAndEndsExactly) {
    struct Case {
        const char* name;
        bool fadeIn;
        float midMin, midMax, end;
    };
    // The fade out starts at alpha 0.5, so a value below 0.49 shows that it has moved. The fade in
    // starts at 0 and may be anywhere between its bounds.
    for (const Case& c : {Case{"in", true, 0.01f, 0.99f, 1}, Case{"out", false, 0.01f, 0.49f, 0}}) {
        SCOPED_TRACE(c.name);
        SpriteRenderer& r = sprite(root);
        r.color = Color::Hex(0x804020, 0.5f);
        // A fade in starts on an inactive object, which the call has to activate by itself.
        root.SetActive(!c.fadeIn);
        int done = 0;
        Utils::FadeSpriteRenderer(&r, 0.3f, c.fadeIn, [&] { ++done; });
        EXPECT_TRUE(root.activeSelf());
        runtime.Advance(0.15f);
        EXPECT_GT(r.color.a, c.midMin);
        EXPECT_LT(r.color.a, c.midMax);
        // 0.35 s in total overshoots the 0.3 s fade, so the last step has to land on the end alpha
        // exactly instead of going past it.
        runtime.Advance(0.2f);
        EXPECT_EQ(r.color, Color::Hex(0x804020, c.end));
        EXPECT_EQ(done, 1);
    }
}

TEST_F(UtilsTest, FadeHideFadesSpritesFromTheirAlphaAndSkeletonsFromOpaqueThenHides) {
    float skeletonAtFirstStep = -1, rootAtFirstStep = -1;
    runtime.Frame(0.001f);  // nothing to fade yet; keeps the first step of the fade tiny
    Utils::FadeHide(root, 0.5f);
    // A step of 0.001 s is 0.2 % of the fade, so the values read next still show where it started.
    runtime.Frame(0.001f);
    skeletonAtFirstStep = skeleton->alpha();
    rootAtFirstStep = sprite(root).color.a;
    EXPECT_NEAR(skeletonAtFirstStep, 1, 0.01f);  // jumped up from 0.3
    EXPECT_NEAR(rootAtFirstStep, 0.5f, 0.01f);
    EXPECT_TRUE(root.activeSelf());
    runtime.Advance(0.6f);
    EXPECT_EQ(sprite(root).color, Color::Hex(0x804020, 0));
    EXPECT_EQ(sprite(child).color, Color::Hex(0x102030, 0));
    EXPECT_EQ(line().color, Color::Hex(0xc8cdd2, 0));
    EXPECT_EQ(skeleton->alpha(), 0.0f);
    EXPECT_EQ(sprite(hidden).color.a, 0.25f);  // not shown, not touched
    EXPECT_FALSE(root.activeSelf());
    // Only the root is switched off; the child keeps its own flag and will come back when the root
    // is shown.
    EXPECT_TRUE(child.activeSelf());
}

TEST_F(UtilsTest, FadeShowOfAHiddenObjectEndsFullyOpaque) {
    Utils::FadeHide(root, 0.2f);
    runtime.Advance(0.3f);
    ASSERT_FALSE(root.activeSelf());

    Utils::FadeShow(root, 0.4f);
    EXPECT_TRUE(root.activeSelf());
    // The alphas are zero before a frame has run, so the object does not flash up at an older
    // alpha.
    EXPECT_EQ(sprite(root).color.a, 0.0f);
    EXPECT_EQ(line().color.a, 0.0f);
    EXPECT_EQ(skeleton->alpha(), 0.0f);
    runtime.Advance(0.2f);
    EXPECT_GT(sprite(child).color.a, 0.0f);
    EXPECT_LT(sprite(child).color.a, 1.0f);
    runtime.Advance(0.25f);
    // The root began this test at 0.5, yet showing ends at 1: the earlier alpha is not restored.
    EXPECT_EQ(sprite(root).color, Color::Hex(0x804020, 1));
    EXPECT_EQ(sprite(child).color, Color::Hex(0x102030, 1));
    EXPECT_EQ(line().color, Color::Hex(0xc8cdd2, 1));
    EXPECT_EQ(skeleton->alpha(), 1.0f);
    EXPECT_FALSE(hidden.activeSelf());
    EXPECT_EQ(sprite(hidden).color.a, 0.25f);
}

TEST_F(UtilsTest, FadeHideHidesAnObjectDrawnOnlyAsLinesAndLeavesOneWithNothingToFadeActive) {
    auto& empty = GameObject::Create("empty");
    // A rope: its lines on children of an object that draws nothing itself.
    auto& rope = GameObject::Create("rope");
    for (const char* name : {"Line", "LineFix"})
        GameObject::Create(name, &rope.transform()).AddComponent<LineRenderer>();
    // With no piece to fade, nothing ever ends that could switch the object off.
    Utils::FadeHide(empty, 0.1f);
    Utils::FadeHide(rope, 0.1f);
    runtime.Advance(0.5f);
    EXPECT_TRUE(empty.activeSelf());
    EXPECT_FALSE(rope.activeSelf());
}

TEST_F(UtilsTest, FadesDieWithTheFadedObject) {
    Utils::FadeHide(root, 0.5f);
    runtime.Advance(0.2f);
    // The child goes 0.2 s into a 0.5 s fade, while its own piece is still under way.
    GameObject::Destroy(&child);
    runtime.Advance(0.5f);            // ASan reports a write to the freed renderer
    EXPECT_FALSE(root.activeSelf());  // the other pieces' fades still hid it
}

}  // namespace
