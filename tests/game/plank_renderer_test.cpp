// A plank shows its layer's grain over all of its face, wherever it sits: the grain mesh must reach the
// device whole, since the device draws nothing of a mesh it refuses and only the flat edge colour shows.
// Its colour is the level's own, and its shadow tells how high it lies.

#include "game/plank_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "engine/log/debug_log.h"
#include "engine/render/camera.h"
#include "engine/render/null_render_device.h"
#include "engine/resources/resources.h"

using namespace pinwood;
using engine::Vec2;

namespace {

// Pixels covered by the frame's triangles drawn with `texture` (null: the untextured ones).
float Covered(const engine::NullRenderDevice& device, const engine::Texture* texture) {
    float area = 0;
    for (const auto& call : device.calls) {
        if (call.texture != texture) continue;
        for (int t = 0; t < call.triangleCount; ++t) {
            const int* i = &device.indices[call.firstIndex + 3 * t];
            Vec2 a = device.vertices[i[0]].position, b = device.vertices[i[1]].position,
                 c = device.vertices[i[2]].position;
            area += std::abs(Vec2::Cross(b - a, c - a)) / 2;
        }
    }
    return area;
}

// Draws the plank alone and checks that its grain covers its face: everything inside the outline (the one
// untextured polygon it draws) except at most the edge stroke's band along the border.
void ExpectGrainedToTheEdge(PlankRenderer& plank, const std::string& where) {
    SCOPED_TRACE(where);
    ASSERT_TRUE(plank.sprite) << "no grain picture";
    const engine::Camera& camera = *engine::Camera::main();
    engine::NullRenderDevice device;
    device.BeginFrame({});
    engine::RenderContext context{device, camera};
    plank.Draw(context);
    EXPECT_EQ(device.refusedCalls, 0) << "a draw the window would drop";

    float face = 0, perimeter = 0;
    for (const auto& call : device.calls) {
        if (call.texture) continue;  // the outline, its corners in order
        face = Covered(device, nullptr);
        for (int k = 0; k < call.vertexCount; ++k)
            perimeter +=
                Vec2::Distance(device.vertices[call.firstVertex + k].position,
                               device.vertices[call.firstVertex + (k + 1) % call.vertexCount].position);
    }
    ASSERT_GT(face, 0) << "no outline drawn";
    float band = perimeter * PlankRenderer::kEdgeWidth / camera.UnitsPerPixel();
    float grain = Covered(device, plank.sprite.get());
    EXPECT_GE(grain, face - band - 1) << "untextured pixels on the face";
    EXPECT_LE(grain, face + 1) << "grain pieces overlap or leave the outline";
}

}  // namespace

class PlankGrain : public testsupport::BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        oldRoot_ = engine::Resources::root();
        engine::Resources::SetRoot("content");
    }
    void TearDown() override {
        engine::Resources::SetRoot(oldRoot_);
        BoardTest::TearDown();
    }

  private:
    std::filesystem::path oldRoot_;
};

TEST_F(PlankGrain, EveryPlankOfEveryLevelIsGrainedToItsEdge) {
    for (int n = 1; n <= 80; ++n) {
        controller->LoadLevel(n, false);
        ASSERT_TRUE(controller->currentLevel) << "level " << n;
        const auto& woods = controller->currentLevel->Woods;
        for (size_t i = 0; i < woods.size(); ++i)
            ExpectGrainedToTheEdge(*woods[i]->gameObject().GetComponent<PlankRenderer>(),
                                   "level " + std::to_string(n) + " plank " + std::to_string(i));
    }
}

TEST_F(PlankGrain, OnePlankIsGrainedWhereverItSits) {
    // A slanted bar and a triangle, each slid across a grain tile in steps that are not a fraction of it,
    // so corners and edges cut the tile borders everywhere.
    const std::vector<std::vector<Vec2>> shapes{
        {{-1.5f, -0.3f}, {1.4f, 0.1f}, {1.5f, 0.5f}, {-1.4f, 0.1f}},
        {{-0.7f, -0.5f}, {0.8f, -0.4f}, {0.05f, 0.9f}},
    };
    for (size_t s = 0; s < shapes.size(); ++s) {
        for (int step = 0; step < 40; ++step) {
            Vec2 at{-3.1f + 0.173f * static_cast<float>(step), 1.7f - 0.091f * static_cast<float>(step)};
            auto& object = engine::GameObject::Create("plank");
            object.transform().SetLocalPosition({at.x, at.y, 0});
            auto& plank = object.AddComponent<PlankRenderer>();
            plank.Build(engine::Color::Hex(0xd46b38), static_cast<int>(s), shapes[s], {}, 0.36f, at * -1);
            ExpectGrainedToTheEdge(plank, "shape " + std::to_string(s) + " at " + std::to_string(at.x) +
                                              ", " + std::to_string(at.y));
            engine::GameObject::Destroy(&object);
        }
    }
}

TEST_F(PlankGrain, DrawsTheLevelsColourWithTheGrainAndShadowOfItsLayer) {
    struct Case {
        int layer, grain;
    };
    const std::vector<Vec2> bar{{-1, -0.25f}, {1, -0.25f}, {1, 0.25f}, {-1, 0.25f}};
    engine::Vec2 below{};
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{5, 5}, Case{7, 7}, Case{-2, 0}, Case{12, 7}}) {
        SCOPED_TRACE("layer " + std::to_string(c.layer));
        auto& object = engine::GameObject::Create("plank");
        auto& plank = object.AddComponent<PlankRenderer>();
        plank.color.a = 0.5f;  // a fade under way is kept
        plank.Build(engine::Color::Hex(0x318ded), c.layer, bar, {}, 0.36f, {});
        EXPECT_EQ(plank.grain(), c.grain);
        EXPECT_EQ(plank.color, engine::Color::Hex(0x318ded, 0.5f)) << "not the level's colour";
        EXPECT_TRUE(plank.sprite) << "no grain picture";
        engine::GameObject::Destroy(&object);
    }
    for (int layer = 0; layer < 8; ++layer) {
        Vec2 offset = PlankRenderer::ShadowOffset(layer);
        if (layer > 0) {
            EXPECT_LT(offset.y, below.y) << "layer " << layer << " casts no longer a shadow";
        }
        below = offset;
    }
}

// Whatever size an outline claims, the grain is cut into a bounded number of pieces (it stretches instead),
// and an outline that is not finite draws no grain rather than looping.
TEST_F(PlankGrain, AnyOutlineCostsABoundedMesh) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    for (float half : {1.5f, 1e3f, 1.45e6f, 1e12f, 3e38f, kInf}) {
        SCOPED_TRACE(half);
        engine::MemoryLog log;
        auto& object = engine::GameObject::Create("plank");
        auto& plank = object.AddComponent<PlankRenderer>();
        std::vector<Vec2> outline{{-half, -0.3f}, {half, -0.3f}, {half, 0.3f}, {-half, 0.3f}};
        plank.Build(engine::Color::Hex(0x318ded), 1, outline, {}, 0.36f, {});
        engine::NullRenderDevice device;
        device.BeginFrame({});
        engine::RenderContext context{device, *engine::Camera::main()};
        plank.Draw(context);
        int grain = 0;
        for (const auto& call : device.calls)
            if (call.texture == plank.sprite.get()) grain += call.vertexCount;
        constexpr int kMostPieces =
            (PlankRenderer::kMaxTilesAcross + 1) * (PlankRenderer::kMaxTilesAcross + 1);
        EXPECT_LE(grain, kMostPieces * 8);
        if (half <= 1e12f) {
            EXPECT_GT(grain, 0) << "a plank the floats can still hold keeps its grain";
        }
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "not finite"), half == kInf);
        engine::GameObject::Destroy(&object);
    }
}
