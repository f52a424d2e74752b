/*
 * Exercises 2D drawing from scene objects down to recorded vertices, then a few pieces that need
 * no scene. The fixture gives the shared RenderSystem a recording device; a test builds objects,
 * runs frames through Runtime and reads the draw calls and vertices left by the last frame.
 * Several tests turn recorded pixels back into world units through the camera, so their expected
 * values do not depend on the screen size. The plain tests cover polygon triangulation, renderer
 * names and PNG loading, the last with real files written to a temporary directory.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/log/debug_log.h"
#include "engine/render/camera.h"
#include "engine/render/draw2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/null_render_device.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_device.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "tests/support/temp_dir.h"

using namespace engine;

namespace {

// Every byte is 255, so the picture is opaque white. The cast to size_t comes first so that the
// whole product is computed in that type rather than in int.
std::shared_ptr<Texture> SolidTexture(int width, int height) {
    return Texture::FromPixels(width, height,
                               std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 255));
}

// Member order matters here: the runtime is built before the device and the texture and destroyed
// after them, and the constructor body creates its camera object once all of them exist.
class RenderTest : public ::testing::Test {
  protected:
    RenderTest() {
        Camera::SetScreenSize(device.screenSize());
        RenderSystem::Instance().SetDevice(&device);
        auto& cameraObject = GameObject::Create("Main Camera");
        cameraObject.transform().SetLocalPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<Camera>();
    }
    // RenderSystem outlives each test and holds a plain pointer to the device member, so the
    // pointer is cleared here, before the members are destroyed.
    ~RenderTest() override { RenderSystem::Instance().SetDevice(nullptr); }

    // Creates an active object without a parent, so the local position is also its world position.
    // All sprites share the fixture's texture; a test that changes that texture changes it for
    // each of them.
    SpriteRenderer& AddSprite(Vec3 position, Color color, int sortingOrder = 0) {
        auto& object = GameObject::Create("sprite");
        object.transform().SetLocalPosition(position);
        auto& sprite = object.AddComponent<SpriteRenderer>();
        sprite.sprite = texture;
        sprite.color = color;
        sprite.sortingOrder = sortingOrder;
        return sprite;
    }
    /// The first vertex of each draw call of the last frame, in draw order.
    std::vector<Vertex> FirstVertices() const {
        // The vertices are copied, so the result stays valid when a later frame refills the
        // device. There is one entry per draw call, which equals one per sprite only because
        // sprites sharing a texture are still drawn in separate calls.
        std::vector<Vertex> first;
        for (auto& call : device.calls)
            first.push_back(device.vertices[call.firstVertex]);
        return first;
    }

    Runtime runtime;
    // A portrait screen, 1080 wide and 1920 high. The pixel values expected further down are
    // worked out from this size.
    NullRenderDevice device{{1080, 1920}};
    Camera* camera = nullptr;
    std::shared_ptr<Texture> texture = SolidTexture(100, 100);
};

// Depth is compared first: red has the lowest sorting order, -5, yet comes last because its z of 0
// is nearest the camera at -10. At z 2, blue with order 1 precedes green with order 3. The greys
// tie at z 5 with order 0, so the one created first is drawn first.
TEST_F(RenderTest, DrawsFarToNearThenBySortingOrderThenByCreation) {
    // Red is nearest; blue and green share z and differ in sorting order; the two greys tie on both.
    AddSprite({0, 0, 0}, Color::Hex(0xff0000), -5);
    AddSprite({0, 0, 2}, Color::Hex(0x00ff00), 3);
    AddSprite({0, 0, 2}, Color::Hex(0x0000ff), 1);
    AddSprite({0, 0, 5}, Color::Hex(0x111111));
    AddSprite({0, 0, 5}, Color::Hex(0x222222));
    // At z 9 this sprite would head the list if it were drawn, so a failure to skip inactive
    // objects shows up in the order as well as in the count of five.
    auto& hidden = AddSprite({0, 0, 9}, Color::Hex(0x333333));
    hidden.gameObject().SetActive(false);
    runtime.Frame(Runtime::kFrame);

    std::vector<Color> order;
    for (const Vertex& v : FirstVertices())
        order.push_back(v.color);
    EXPECT_EQ(order, (std::vector<Color>{Color::Hex(0x111111), Color::Hex(0x222222), Color::Hex(0x0000ff),
                                         Color::Hex(0x00ff00), Color::Hex(0xff0000)}));
    EXPECT_EQ(RenderSystem::Instance().renderersDrawn(), 5);
    EXPECT_EQ(device.frames, 1);
    // Five quads of two triangles each.
    EXPECT_EQ(device.triangles, 10);
    EXPECT_EQ(device.clearColor, camera->backgroundColor);
}

// The screen centre is (540, 960) and screen y grows downwards. An unscaled sprite reaches 96
// pixels each way from its centre, so its bottom left lies at 540 - 96 = 444 and 960 + 96 = 1056.
TEST_F(RenderTest, SpriteQuadMapsFromWorldToScreenPixels) {
    // Orthographic size 5 on 1920 pixels: one world unit is 192 pixels; a 100 px texture is one unit.
    struct Case {
        const char* name;
        Vec3 position;
        float rotation;
        Vec2 scale;
        bool flipX;
        Vec2 bottomLeft, topRight, bottomLeftUv;
    };
    // The offset case moves the centre to 540 + 192 = 732 and 960 - 384 = 576. A quarter turn is
    // counterclockwise and carries the bottom left corner to the bottom right, hence x 636.
    // Mirroring leaves the corners where they are and swaps only the u coordinate, from 0 to 1.
    const Case cases[] = {
        {"centred", {0, 0, 0}, 0, {1, 1}, false, {444, 1056}, {636, 864}, {0, 1}},
        {"offset", {1, 2, 0}, 0, {1, 1}, false, {636, 672}, {828, 480}, {0, 1}},
        {"scaled", {0, 0, 0}, 0, {2, 0.5f}, false, {348, 1008}, {732, 912}, {0, 1}},
        {"quarter turn", {0, 0, 0}, 90, {1, 1}, false, {636, 1056}, {444, 864}, {0, 1}},
        {"mirrored", {0, 0, 0}, 0, {1, 1}, true, {444, 1056}, {636, 864}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& sprite = AddSprite(c.position, Color::White());
        sprite.transform().SetLocalRotation(c.rotation);
        sprite.transform().SetLocalScale({c.scale.x, c.scale.y, 1});
        sprite.flipX = c.flipX;
        runtime.Frame(Runtime::kFrame);
        ASSERT_EQ(device.calls.size(), 1u);
        EXPECT_EQ(device.calls[0].texture, texture.get());
        // Vertex 0 is the sprite's own bottom left corner and vertex 2 the one diagonally
        // opposite, so these two fix position, size and rotation.
        const Vertex* quad = &device.vertices[device.calls[0].firstVertex];
        EXPECT_NEAR(quad[0].position.x, c.bottomLeft.x, 0.01f);
        EXPECT_NEAR(quad[0].position.y, c.bottomLeft.y, 0.01f);
        EXPECT_NEAR(quad[2].position.x, c.topRight.x, 0.01f);
        EXPECT_NEAR(quad[2].position.y, c.topRight.y, 0.01f);
        EXPECT_EQ(quad[0].uv, c.bottomLeftUv);
        // The sprite has to be gone before the next case, which insists on exactly one draw call.
        // A frame is run after the destroy so that the next case starts from an empty scene.
        GameObject::Destroy(&sprite.gameObject());
        runtime.Frame(Runtime::kFrame);
    }
}

// An explicit size wins while it is set. Once it is reset, the size follows from the texture: 100
// pixels at 50 pixels per unit give 2 units a side.
TEST_F(RenderTest, ExplicitSizeOverridesTextureSize) {
    auto& sprite = AddSprite({0, 0, 0}, Color::White());
    sprite.size = Vec2{3, 0.5f};
    EXPECT_EQ(sprite.localSize(), (Vec2{3, 0.5f}));
    sprite.size.reset();
    texture->pixelsPerUnit = 50;
    EXPECT_EQ(sprite.localSize(), (Vec2{2, 2}));
    // A renderer without a texture is skipped and adds no draw call.
    sprite.sprite = nullptr;
    runtime.Frame(Runtime::kFrame);
    EXPECT_TRUE(device.calls.empty());
}

// Each point must survive the trip to world space and back, for cameras that differ in position,
// zoom and viewport. The last case changes all of these together.
TEST_F(RenderTest, CameraMapsScreenToWorldAndBack) {
    struct Case {
        Vec2 screen;
        Vec3 cameraAt;
        float size;
        float viewportX, viewportWidth;
    };
    const Case cases[] = {
        {{540, 960}, {0, 0, -10}, 5, 0, 1},
        {{0, 0}, {0, 0, -10}, 5, 0, 1},
        {{1080, 1920}, {3, -2, -10}, 7.5f, 0, 1},
        {{123, 1700}, {-1, 4, -10}, 2, 0.25f, 0.5f},
    };
    for (const Case& c : cases) {
        camera->transform().SetLocalPosition(c.cameraAt);
        camera->orthographicSize = c.size;
        camera->viewportX = c.viewportX;
        camera->viewportWidth = c.viewportWidth;
        Vec2 world = camera->ScreenToWorldPoint(c.screen);
        Vec2 back = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
    }
    // A round trip would also pass if both directions shared the same mistake, so one absolute
    // value is pinned down. With the camera back at its defaults, the middle of the top edge must
    // be x 0 and y 5, the orthographic size.
    camera->transform().SetLocalPosition({0, 0, -10});
    camera->orthographicSize = 5;
    camera->viewportX = 0;
    camera->viewportWidth = 1;
    Vec2 top = camera->ScreenToWorldPoint({540, 0});
    EXPECT_NEAR(top.x, 0, 1e-4f);
    EXPECT_NEAR(top.y, 5, 1e-4f);
}

// The same sprite stays in the scene throughout. The single draw call at the end therefore proves
// that the zeros before it came from the state of the device and not from an empty scene.
TEST_F(RenderTest, NothingIsDrawnWithoutADeviceOrWithOneNobodyWatches) {
    AddSprite({0, 0, 0}, Color::White());
    RenderSystem::Instance().SetDevice(nullptr);
    runtime.Frame(Runtime::kFrame);
    EXPECT_EQ(device.frames, 0);
    EXPECT_EQ(RenderSystem::Instance().renderersDrawn(), 0);

    RenderSystem::Instance().SetDevice(&device);
    device.SetWatched(false);
    runtime.Frame(Runtime::kFrame);
    EXPECT_EQ(device.frames, 0);
    EXPECT_EQ(device.drawCalls, 0);
    device.SetWatched(true);
    runtime.Frame(Runtime::kFrame);
    EXPECT_EQ(device.drawCalls, 1);
}

TEST(Draw2D, TriangulatesConcavePolygonsOfEitherWinding) {
    // An L shape: six corners, four triangles, area 3.
    std::vector<Vec2> shape{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // The second pass reverses the corners in place, so the same outline is walked in the opposite
    // direction. Six corners give 6 - 2 = 4 triangles, or 12 indices, both times.
    for (bool reversed : {false, true}) {
        if (reversed) std::reverse(shape.begin(), shape.end());
        std::vector<int> triangles = Draw2D::Triangulate(shape);
        ASSERT_EQ(triangles.size(), 12u);
        float area = 0;
        for (size_t i = 0; i < triangles.size(); i += 3) {
            Vec2 a = shape[triangles[i]], b = shape[triangles[i + 1]], c = shape[triangles[i + 2]];
            // The absolute value makes the sum independent of winding. Triangles that spill over
            // the notch push it above 3: a fan from corner (2, 0) would add up to 4.
            area += std::abs(Vec2::Cross(b - a, c - a)) / 2;
        }
        EXPECT_NEAR(area, 3, 1e-5f);
    }
    // Fewer than three corners enclose nothing and give an empty list.
    EXPECT_TRUE(Draw2D::Triangulate(std::vector<Vec2>{{0, 0}, {1, 1}}).empty());
}

TEST_F(RenderTest, ParticleBurstLivesItsLifetimeInGameTime) {
    auto& root = GameObject::Create("burst");
    auto& burst = root.AddComponent<ParticleSystem>();
    burst.burstCount = 12;
    burst.lifetime = 0.5f;
    auto& child = GameObject::Create("sparks", &root.transform()).AddComponent<ParticleSystem>();
    child.burstCount = 5;
    child.lifetime = 1;

    // Particles exist as soon as Play returns, before any frame has run, and the call reaches the
    // systems on child objects.
    burst.Play();  // children play too
    EXPECT_TRUE(burst.isPlaying());
    EXPECT_EQ(burst.particleCount(), 12);
    EXPECT_EQ(child.particleCount(), 5);
    runtime.Frame(Runtime::kFrame);
    // Each particle is a draw call of its own: 12 + 5 = 17.
    EXPECT_EQ(device.calls.size(), 17u);

    // Two seconds exceed both lifetimes, so particles aged by unscaled time would be gone after
    // this step.
    Time::SetTimeScale(0);  // a paused game holds its particles
    runtime.Advance(2);
    EXPECT_EQ(burst.particleCount(), 12);
    Time::SetTimeScale(1);
    // One frame has already passed, so the burst is now just over 0.4 s old and still below its
    // 0.5 s. The next 0.15 s take it past that limit, while the child, with a lifetime of 1 s,
    // plays on until the following half second.
    runtime.Advance(0.4f);
    EXPECT_EQ(burst.particleCount(), 12);
    runtime.Advance(0.15f);
    EXPECT_EQ(burst.particleCount(), 0);
    EXPECT_FALSE(burst.isPlaying());
    EXPECT_TRUE(child.isPlaying());
    runtime.Advance(0.5f);
    EXPECT_FALSE(child.isPlaying());

    runtime.Advance(1);  // idle a while
    burst.Emit(3);       // extra particles, without playing
    EXPECT_EQ(burst.particleCount(), 3);
    EXPECT_FALSE(burst.isPlaying());
    // Age is counted from the Emit call. After 0.4 s the three particles are still there, and
    // after 0.55 s they are gone, however long the system had been idle before.
    runtime.Advance(0.4f);
    EXPECT_EQ(burst.particleCount(), 3);
    runtime.Advance(0.15f);
    EXPECT_EQ(burst.particleCount(), 0);  // an idle system emitting again lives its lifetime again
    // Stop removes living particles at once, without waiting for a frame, and does the same for
    // the child that Play had started.
    burst.Play();
    burst.Stop();
    EXPECT_EQ(burst.particleCount(), 0);
    EXPECT_EQ(child.particleCount(), 0);
    EXPECT_FALSE(child.isPlaying());
}

TEST_F(RenderTest, ParticlesFallUnderGravityAndFade) {
    auto& object = GameObject::Create("drop");
    object.transform().SetLocalPosition({1, 2, 0});
    auto& drop = object.AddComponent<ParticleSystem>();
    drop.burstCount = 1;
    // With no starting speed, gravity alone moves the particle. Its x must stay at the object's 1,
    // and its y is determined entirely by the integration.
    drop.startSpeed = 0;
    drop.gravity = 10;
    drop.lifetime = 2;
    drop.startColor = Color::White();
    drop.endColor = Color::White().WithAlpha(0);
    drop.Play();
    runtime.Advance(1);
    // Semi-implicit Euler at 60 steps: y = 2 - 10 * (1 + 1/60) / 2 after one second.
    ASSERT_EQ(device.calls.size(), 1u);
    const Vertex* quad = &device.vertices[device.calls[0].firstVertex];
    // The midpoint of two opposite corners is the quad's centre whatever the particle's size, so
    // the size needs no setting here.
    Vec2 centre = camera->ScreenToWorldPoint((quad[0].position + quad[2].position) / 2);
    EXPECT_NEAR(centre.x, 1, 1e-3f);
    // The expected height is about -3.083. Updating the position before the velocity would give
    // about -2.917, and the exact parabola -3, so the tolerance of 0.01 tells the three apart.
    EXPECT_NEAR(centre.y, 2 - 5 * (1 + 1 / 60.0f), 1e-2f);
    // After 1 s of a 2 s life, alpha is halfway from 1 to 0. The tolerance leaves room for a
    // frame's worth of fading, about 0.008.
    EXPECT_NEAR(quad[0].color.a, 0.5f, 0.02f);
}

TEST_F(RenderTest, LineRunsThroughItsPointsWithItsWidths) {
    auto& object = GameObject::Create("line");
    object.transform().SetLocalPosition({1, 0, 0});
    auto& line = object.AddComponent<LineRenderer>();
    line.SetPositionCount(2);
    line.SetPosition(0, {0, 0, 0});
    line.SetPosition(1, {2, 0, 0});
    // Only SetPositionCount changes the number of points. An index beyond it must neither extend
    // the line nor disturb the two points already set.
    line.SetPosition(7, {9, 9, 9});  // ignored
    line.startWidth = 0.5f;
    line.endWidth = 0.1f;
    line.color = Color::Hex(0x00ff00);
    for (bool world : {true, false}) {
        SCOPED_TRACE(world ? "world space" : "local space");
        line.useWorldSpace = world;
        runtime.Frame(Runtime::kFrame);
        ASSERT_EQ(device.calls.size(), 1u);
        ASSERT_EQ(device.calls[0].triangleCount, 2);
        const Vertex* v = &device.vertices[device.calls[0].firstVertex];
        // Vertices 0 and 2 lie on the upper side of the line, at its start and its end. They sit
        // half a width above the centre line: 0.25 at the start and 0.05 at the end.
        Vec2 start = camera->ScreenToWorldPoint(v[0].position),
             end = camera->ScreenToWorldPoint(v[2].position);
        // In local space the points are offset by the object's position, x 1. In world space they
        // are used as given and the object's position has no effect.
        float shift = world ? 0 : 1;
        EXPECT_NEAR(start.x, shift, 1e-3f);
        EXPECT_NEAR(start.y, 0.25f, 1e-3f);
        EXPECT_NEAR(end.x, 2 + shift, 1e-3f);
        EXPECT_NEAR(end.y, 0.05f, 1e-3f);
        EXPECT_EQ(v[0].color, line.color);
    }
    // One point has no direction and no length, so nothing is drawn.
    line.SetPositionCount(1);
    runtime.Frame(Runtime::kFrame);
    EXPECT_TRUE(device.calls.empty());
}

// A line whose points stay put keeps its strip, but must still follow what places it on the screen: the
// camera moving or zooming, and its colour.
TEST_F(RenderTest, AStillLineFollowsTheCameraAndItsColour) {
    auto& line = GameObject::Create("line").AddComponent<LineRenderer>();
    line.SetPositions({{0, 0, 0}, {2, 0, 0}});
    line.startWidth = line.endWidth = 0.5f;
    // Renders a frame and returns a copy of its first vertex. If there is not exactly one call, a
    // default vertex is returned, so that the caller's comparisons run on a valid value and no
    // missing call is indexed.
    auto firstCorner = [&] {
        runtime.Frame(Runtime::kFrame);
        return device.calls.size() == 1 ? device.vertices[device.calls[0].firstVertex] : Vertex{};
    };
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // The changes are not undone between cases: the zoom applies to the camera already moved, and
    // the colour changes under both.
    for (const Case& c : std::vector<Case>{
             {"the camera moves",
              [&] {
                  camera->transform().SetLocalPosition({1, 0.5f, -10});
              }},
             {"the camera zooms", [&] { camera->orthographicSize *= 2; }},
             {"the colour changes", [&] { line.color = Color::Hex(0x3366ff); }},
         }) {
        // This frame lets the line build its strip for the current state, so that the change below
        // meets a strip that is already there.
        firstCorner();
        c.change();
        Vertex corner = firstCorner();
        // The first corner lies half the width of 0.5 above the point (0, 0). Its expected pixel
        // is computed with the camera as it is after the change, so a strip left at its old screen
        // position fails.
        EXPECT_EQ(corner.position, camera->WorldToScreenPoint({0, 0.25f})) << c.name;
        EXPECT_EQ(corner.color, line.color) << c.name;
    }
}

// A picture four times as wide as it is high repeats every four line widths. The device takes texture
// coordinates in 0..1 only, so each copy is its own run of quads, cut across where the next copy begins.
TEST_F(RenderTest, ATiledLineCoversItsLengthWithCopiesTheDeviceAccepts) {
    struct Case {
        const char* name;
        std::vector<Vec3> points;
        float width;
    };
    // At a width of 0.125 one copy is 4 * 0.125 = 0.5 units long. A length of 1.0001 therefore
    // needs a third, tiny copy and 0.9999 just two. The bent line is about 2.44 units long and
    // takes five copies, with its first cut exactly on the joint at 0.5.
    const Case cases[] = {
        {"shorter than one copy", {{0, 0, 0}, {0.05f, 0, 0}}, 0.125f},
        {"exactly three copies", {{0, 0, 0}, {1.5f, 0, 0}}, 0.125f},
        {"a hair past two copies", {{0, 0, 0}, {1.0001f, 0, 0}}, 0.125f},
        {"a hair short of two copies", {{0, 0, 0}, {0.9999f, 0, 0}}, 0.125f},
        {"repeated points, as a rope starts", {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1.7f, 1, 0}}, 0.125f},
        {"bent, cut at a joint and inside segments",
         {{0, 0, 0}, {0.5f, 0, 0}, {0.5f, 0.75f, 0}, {-0.5f, 1.4f, 0}},
         0.125f},
        {"long and a hair thin: the copies are capped", {{-20, 0, 0}, {20, 0, 0}}, 1e-4f},
    };
    auto& object = GameObject::Create("rope");
    auto& line = object.AddComponent<LineRenderer>();
    line.texture = SolidTexture(64, 16);
    line.textureMode = LineTextureMode::Tile;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        line.SetPositions(c.points);
        line.startWidth = line.endWidth = c.width;
        runtime.Frame(Runtime::kFrame);
        ASSERT_EQ(device.refusedCalls, 0);
        ASSERT_EQ(device.calls.size(), 1u);
        const NullRenderDevice::DrawCall& call = device.calls[0];
        ASSERT_EQ(call.vertexCount % 2, 0);

        float length = 0;
        for (size_t i = 1; i < c.points.size(); ++i)
            length += Vec2::Distance(c.points[i - 1].xy(), c.points[i].xy());
        // The cap stretches the copies rather than shortening the line. The last case would need
        // 40 / 0.0004 = 100000 copies, so there each copy becomes length / kMaxTiles long.
        float tile = std::max(4 * c.width, length / LineRenderer::kMaxTiles);
        // Vertices come in pairs across the line; from one pair to the next the picture either runs on as
        // far as the line does, or starts its next copy at the very same place.
        const Vertex* v = &device.vertices[call.firstVertex];
        // The midpoint of a pair lies on the centre line, so distances between midpoints can be
        // compared with the length of the points' path.
        auto mid = [&](int pair) {
            return camera->ScreenToWorldPoint((v[2 * pair].position + v[2 * pair + 1].position) / 2);
        };
        int pairs = call.vertexCount / 2, cuts = 0;
        float covered = 0;
        EXPECT_EQ(v[0].uv.x, 0);
        for (int k = 0; k < 2 * pairs; ++k) {
            EXPECT_GE(v[k].uv.x, 0);
            EXPECT_LE(v[k].uv.x, 1);
            EXPECT_EQ(v[k].uv.y, k % 2 == 0 ? 0 : 1);
        }
        for (int p = 1; p < pairs; ++p) {
            // Along the line u only grows, so a drop marks a cut. There u must go from exactly 1
            // to exactly 0 with both vertices of the pair repeated in place. Such a step covers no
            // distance and is left out of the sum.
            float du = v[2 * p].uv.x - v[2 * p - 2].uv.x;
            if (du < 0) {
                ++cuts;
                EXPECT_EQ(v[2 * p - 2].uv.x, 1);
                EXPECT_EQ(v[2 * p].uv.x, 0);
                EXPECT_EQ(v[2 * p].position, v[2 * p - 2].position) << "no gap at the cut";
                EXPECT_EQ(v[2 * p + 1].position, v[2 * p - 1].position) << "no gap at the cut";
                continue;
            }
            float run = Vec2::Distance(mid(p - 1), mid(p));
            // Equal scale everywhere: a step in u times the length of a copy must match the
            // distance walked. The tolerance has a fixed part for very short runs and a
            // proportional part for long ones.
            EXPECT_NEAR(du * tile, run, 1e-3f + 1e-3f * run) << "pair " << p;
            covered += run;
        }
        EXPECT_NEAR(covered, length, 1e-3f * length);
        EXPECT_LT(Vec2::Distance(mid(pairs - 1), c.points.back().xy()), 1e-3f) << "the strip reaches the end";
        // Subtracting 1e-5 before rounding up keeps an exact three copies from becoming four
        // through float error, while 2.0002 copies still round up to three.
        EXPECT_EQ(cuts + 1, std::max(1, static_cast<int>(std::ceil(length / tile - 1e-5f))));
        // Three copies on a straight segment make six pairs with two cuts, so 6 - 1 - 2 = 3 quads,
        // or 6 triangles.
        EXPECT_EQ(call.triangleCount, 2 * (pairs - 1 - cuts)) << "one quad between pairs, none across a cut";
    }
}

}  // namespace

namespace {

// Matching is case-sensitive and exact: "OpenGL" is refused although "opengl" is accepted. Unknown
// or empty names give no value instead of falling back to Auto.
TEST(RendererChoice, ParsesTheThreeNamesAndNothingElse) {
    struct Case {
        const char* name;
        std::optional<RendererChoice> choice;
    };
    const Case cases[] = {{"auto", RendererChoice::Auto},
                          {"opengl", RendererChoice::OpenGL},
                          {"software", RendererChoice::Software},
                          {"OpenGL", std::nullopt},
                          {"", std::nullopt},
                          {"vulkan", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(ParseRendererChoice(c.name), c.choice) << c.name;
}

}  // namespace

namespace {

// A PNG's size comes from its header at load; its pixels only when first asked for.
TEST(TextureFile, SizeFromTheHeaderPixelsOnFirstUse) {
    testsupport::TempDir dir;
    std::filesystem::path root(dir.path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 10, 20, 30, 255));
    auto good = root / "good.png";
    ASSERT_EQ(IMG_SavePNG(surface, good.c_str()), 0);
    SDL_FreeSurface(surface);
    // The same header with its image data cut off.
    std::string bytes;
    {
        std::ifstream in(good, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    auto cut = root / "cut.png";
    // The PNG signature takes 8 bytes and the header chunk 25, so 40 bytes keep the header whole
    // and end 7 bytes into the next chunk. The size can still be read, but no pixel data is left.
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, 40);
    auto text = root / "text.png";
    std::ofstream(text) << "not an image";

    // Created before the first load, so that the counts and searches below see what the loads
    // report.
    MemoryLog log;
    auto texture = Texture::LoadFromFile(good);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    // 3 * 2 pixels of 4 bytes each are 24 bytes.
    ASSERT_EQ(texture->pixels().size(), 24u);
    EXPECT_EQ(texture->pixels()[0], 10);
    EXPECT_EQ(texture->pixels()[3], 255);

    auto broken = Texture::LoadFromFile(cut);
    ASSERT_NE(broken, nullptr);
    // Checked before the pixels are requested: loading the damaged file reports nothing, and the
    // error appears only when pixels() tries to decode it.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(broken->pixels(), std::vector<uint8_t>(24, 0))
        << "a body that does not decode draws transparent";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cut.png"));

    // Without a readable header there is no size to give, so this file fails at load time rather
    // than at first use.
    EXPECT_EQ(Texture::LoadFromFile(text), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "text.png"));
}

// Every pixel in its place as R,G,B,A bytes, whether the file holds an alpha channel (copied as it loads) or
// not (converted); the width of 3 gives rows whose bytes are not a multiple of the 4 of a padded row.
TEST(TextureFile, PixelsDecodeInPlaceWithOrWithoutAlpha) {
    testsupport::TempDir dir;
    struct Case {
        const char* name;
        SDL_PixelFormatEnum format;
        bool alpha;
    };
    for (const Case& c :
         {Case{"rgba", SDL_PIXELFORMAT_ABGR8888, true}, Case{"rgb", SDL_PIXELFORMAT_RGB24, false}}) {
        SCOPED_TRACE(c.name);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, c.format);
        ASSERT_NE(surface, nullptr);
        std::vector<uint8_t> expected;
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                // The values tie each byte to its place, so swapped channels, rows or columns are
                // noticed. The pixel at x 2, y 1 is 81, 102, 35 and, with alpha, 200 - 60 = 140.
                // Without an alpha channel the loader must fill in 255.
                const uint8_t r = static_cast<uint8_t>(40 * x + 1), g = static_cast<uint8_t>(100 * y + 2),
                              b = static_cast<uint8_t>(7 * (x + 3 * y)),
                              a = c.alpha ? uint8_t(200 - 30 * x) : 255;
                SDL_Rect at{x, y, 1, 1};
                // Filling a one-pixel rectangle stores the mapped colour as it is, without
                // blending, so the alpha value reaches the file unchanged.
                SDL_FillRect(surface, &at, SDL_MapRGBA(surface->format, r, g, b, a));
                expected.insert(expected.end(), {r, g, b, a});
            }
        }
        auto file = std::filesystem::path(dir.path()) / (std::string(c.name) + ".png");
        ASSERT_EQ(IMG_SavePNG(surface, file.c_str()), 0);
        SDL_FreeSurface(surface);
        auto texture = Texture::LoadFromFile(file);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->pixels(), expected);
    }
}

}  // namespace
