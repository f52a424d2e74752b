// Shapes Box2D cannot hold (no area, not finite, out of reach, no inertia left to turn with) and poses that
// are not finite: each is refused with a warning before Box2D sees it, since Debian's Box2D keeps its
// asserts and would abort the game.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/log/debug_log.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/game_object.h"

using namespace engine;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

std::vector<Vec2> Square(Vec2 at, float half) {
    return {{at.x - half, at.y - half},
            {at.x + half, at.y - half},
            {at.x + half, at.y + half},
            {at.x - half, at.y + half}};
}

class ColliderGuard : public ::testing::Test {
  protected:
    Runtime runtime;
};

TEST_F(ColliderGuard, RefusesPolygonsBox2DCannotHold) {
    struct Case {
        const char* what;
        std::vector<std::vector<Vec2>> paths;
        size_t fixtures;
        const char* warning;
    };
    const Case cases[] = {
        {"a sound square", {Square({0, 0}, 0.5f)}, 1, nullptr},
        {"a point with NaN", {{{0, 0}, {1, 0}, {kNaN, 1}}}, 0, "not finite"},
        {"all of it NaN", {{{kNaN, kNaN}, {kNaN, kNaN}, {kNaN, kNaN}}}, 0, "not finite"},
        {"a point at infinity", {{{0, 0}, {1, 0}, {0, kInf}}}, 0, "not finite"},
        {"a point at 1e30", {{{0, 0}, {1e30f, 0}, {0, 1}}}, 0, "out of reach"},
        {"a line", {{{0, 0}, {1, 1}, {2, 2}}}, 0, "no area"},
        {"a sliver beside a sound piece", {Square({0, 0}, 0.5f), {{0, 0}, {1, 0}, {1, 1e-7f}}}, 1, "no area"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryLog log;
        auto& object = GameObject::Create("plank");
        object.AddComponent<Rigidbody2D>();
        auto& collider = object.AddComponent<PolygonCollider2D>();
        collider.SetPaths(c.paths);
        runtime.Frames(2);
        EXPECT_EQ(collider.fixtures().size(), c.fixtures);
        if (c.warning) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
        }
        GameObject::Destroy(&object);
        runtime.Frames(1);
    }
}

// A tiny piece far from its body's origin: Box2D's inertia about the centre of mass cancels to nothing in
// floats and its mass check aborts. The collider is left out instead.
TEST_F(ColliderGuard, RefusesShapesThatLeaveNoInertia) {
    MemoryLog log;
    auto& object = GameObject::Create("plank");
    object.AddComponent<Rigidbody2D>();
    auto& collider = object.AddComponent<PolygonCollider2D>();
    collider.SetPath(Square({1000, 0}, 0.05f));
    runtime.Frames(2);
    EXPECT_TRUE(collider.fixtures().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no inertia"));

    collider.SetPath(Square({0, 0}, 0.5f));  // the same body takes a sound shape afterwards
    EXPECT_EQ(collider.fixtures().size(), 1u);
}

TEST_F(ColliderGuard, RefusesCirclesAndPosesThatAreNotFinite) {
    MemoryLog log;
    auto& ring = GameObject::Create("ring");
    auto& circle = ring.AddComponent<CircleCollider2D>();
    circle.SetRadius(kNaN);
    runtime.Frames(1);
    EXPECT_TRUE(circle.fixtures().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "circle"));

    for (const char* name : {"lost body", "lost collider"}) {
        SCOPED_TRACE(name);
        auto& object = GameObject::Create(name);
        object.transform().SetPosition(Vec3(kNaN, kInf, 0));
        if (std::string(name) == "lost body") object.AddComponent<Rigidbody2D>();
        object.AddComponent<CircleCollider2D>();
        runtime.Frames(2);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("on '") + name + "': pose is not finite"));
    }
}

}  // namespace
