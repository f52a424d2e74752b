#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

using namespace engine;

namespace {

constexpr int kPlankLayer = 8;
constexpr float kHalfLength = 1.5f, kHalfWidth = 0.225f, kHoleX = 1.2f, kHoleGap = 0.15f;

// Counts the contact calls its object receives.
class ContactLog : public Component {
  public:
    void OnCollisionEnter2D(const Collision2D& c) override { collisions.push_back(c); }
    void OnTriggerEnter2D(Collider2D& other) override { triggers.push_back(other.gameObject().name); }
    std::vector<Collision2D> collisions;
    std::vector<std::string> triggers;
};

// Hides its object on the first trigger contact, as a key does when a plank reaches it.
class HideOnTrigger : public Component {
  public:
    void OnTriggerEnter2D(Collider2D& other) override {
        ++count;
        last = other.gameObject().name;
        gameObject().SetActive(false);
    }
    int count = 0;
    std::string last;
};

// A small board built in code: a 3 x 0.45 plank whose collider leaves the two hole areas open, pinned at
// x = -1.2 and x = 1.2 to two screws (kinematic bodies without colliders).
struct Board {
    GameObject& plank = GameObject::Create("plank");
    GameObject& screwA = Screw("screwA", {-kHoleX, 0});
    GameObject& screwB = Screw("screwB", {kHoleX, 0});
    Rigidbody2D* body = nullptr;
    HingeJoint2D* jointA = nullptr;
    HingeJoint2D* jointB = nullptr;

    explicit Board(Transform* parent = nullptr) {
        if (parent) {
            plank.transform().SetParent(parent, false);
            screwA.transform().SetParent(parent, false);
            screwB.transform().SetParent(parent, false);
        }
        plank.layer = kPlankLayer;
        plank.tag = "Wood";
        body = &plank.AddComponent<Rigidbody2D>();
        // Solid pieces between and beyond the holes; the squares around the holes stay open.
        float l = kHoleX - kHoleGap, r = kHoleX + kHoleGap, w = kHalfWidth;
        plank.AddComponent<PolygonCollider2D>().SetPaths({
            {{-kHalfLength, -w}, {-r, -w}, {-r, w}, {-kHalfLength, w}},
            {{-l, -w}, {l, -w}, {l, w}, {-l, w}},
            {{r, -w}, {kHalfLength, -w}, {kHalfLength, w}, {r, w}},
        });
        jointA = &Pin(screwA, {-kHoleX, 0});
        jointB = &Pin(screwB, {kHoleX, 0});
    }

    static GameObject& Screw(const char* name, Vec2 at) {
        auto& screw = GameObject::Create(name);
        screw.transform().SetPosition(at);
        screw.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
        return screw;
    }
    HingeJoint2D& Pin(GameObject& screw, Vec2 anchor) {
        auto& joint = plank.AddComponent<HingeJoint2D>();
        joint.SetAnchor(anchor);
        joint.SetConnectedBody(screw.GetComponent<Rigidbody2D>());
        return joint;
    }
    Vec2 position() const { return plank.transform().position().xy(); }
    float rotation() const { return plank.transform().rotation(); }
};

GameObject& Box(const char* name, Vec2 at, Vec2 size, RigidbodyType2D type, int layer = 0) {
    auto& object = GameObject::Create(name);
    object.layer = layer;
    object.transform().SetPosition(at);
    if (type != RigidbodyType2D::Static) object.AddComponent<Rigidbody2D>().SetBodyType(type);
    object.AddComponent<BoxCollider2D>().SetSize(size);
    return object;
}

class PhysicsTest : public ::testing::Test {
  protected:
    Runtime runtime;
};

TEST_F(PhysicsTest, WorldDefaults) {
    EXPECT_FLOAT_EQ(PhysicsWorld::Instance().gravity().y, -9.81f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f);
}

TEST_F(PhysicsTest, PlankPinnedTwiceHangsStill) {
    Board board;
    runtime.Advance(2);
    EXPECT_NEAR(board.position().x, 0, 1e-3);
    EXPECT_NEAR(board.position().y, 0, 1e-2);
    EXPECT_NEAR(board.rotation(), 0, 0.5);
    EXPECT_TRUE(board.jointA->isPinned());
    EXPECT_TRUE(board.jointB->isPinned());
}

TEST_F(PhysicsTest, OnePinLeftSwingsAboutIt) {
    Board board;
    runtime.Advance(0.5f);
    board.jointB->SetEnabled(false);
    EXPECT_FALSE(board.jointB->isPinned());
    runtime.Advance(0.6f);
    // Hangs from hole A: the plank has turned well away from level, hole A stays on screw A.
    EXPECT_GT(std::abs(board.rotation()), 30);
    EXPECT_LT(Vec2::Distance(board.jointA->worldAnchor(), {-kHoleX, 0}), 0.02f);
    EXPECT_GT(board.body->mass(), 1.0f);
}

TEST_F(PhysicsTest, NoPinLeftFallsOutOfTheBoard) {
    Board board;
    board.jointA->SetEnabled(false);
    board.jointB->SetEnabled(false);
    runtime.Advance(2);
    EXPECT_LT(board.position().y, -10);
}

TEST_F(PhysicsTest, AnUnsimulatedBodyHoldsStillUnseenUntilSimulatedAgain) {
    Board board;
    board.jointA->SetEnabled(false);
    board.jointB->SetEnabled(false);
    runtime.Advance(0.5f);
    board.body->SetSimulated(false);
    Vec2 held = board.position();
    runtime.Advance(1);
    EXPECT_EQ(board.position(), held);
    EXPECT_EQ(Physics2D::OverlapPoint(held), nullptr) << "no query finds it";
    board.body->SetSimulated(true);
    EXPECT_NE(Physics2D::OverlapPoint(held), nullptr);
    runtime.Advance(0.5f);
    EXPECT_LT(board.position().y, held.y - 1) << "it falls on";
}

TEST_F(PhysicsTest, ReenabledJointWithNewBodyPinsWhereTheHoleIsNow) {
    Board board;
    board.jointB->SetEnabled(false);
    runtime.Advance(0.3f);
    Vec2 hole = board.jointB->worldAnchor();
    ASSERT_GT(Vec2::Distance(hole, {kHoleX, 0}), 0.05f);  // it swung away from the old screw
    GameObject& fresh = Board::Screw("fresh", hole);
    board.jointB->SetConnectedBody(fresh.GetComponent<Rigidbody2D>());
    board.jointB->SetEnabled(true);
    EXPECT_TRUE(board.jointB->isPinned());
    runtime.Advance(1.5f);
    EXPECT_LT(Vec2::Distance(board.jointB->worldAnchor(), hole), 0.02f);
    EXPECT_LT(Vec2::Distance(board.jointA->worldAnchor(), {-kHoleX, 0}), 0.02f);
}

TEST_F(PhysicsTest, PinnedPlankFollowsItsScrewWhenTheScrewIsMoved) {
    Board board;
    board.jointB->SetEnabled(false);
    board.jointA->SetEnabled(false);
    board.jointA->SetEnabled(true);
    runtime.Advance(0.1f);
    board.screwA.transform().SetPosition(Vec2{-kHoleX, 1});
    runtime.Advance(0.2f);
    EXPECT_LT(Vec2::Distance(board.jointA->worldAnchor(), {-kHoleX, 1}), 0.05f);
}

TEST_F(PhysicsTest, DestroyedScrewPinsNothing) {
    Board board;
    GameObject::Destroy(&board.screwA);
    GameObject::Destroy(&board.screwB);
    runtime.Advance(2);
    EXPECT_FALSE(board.jointA->isPinned());
    EXPECT_LT(board.position().y, -10);
}

TEST_F(PhysicsTest, OverlapCircleSeesSolidPartsOnTheMaskOnly) {
    Board board;
    runtime.Frame(Runtime::kFrame);
    auto* plankCollider = board.plank.GetComponent<Collider2D>();
    struct Case {
        const char* what;
        Vec2 center;
        float radius;
        LayerMask mask;
        bool hit;
    };
    for (const Case& c : {
             Case{"solid middle", {0, 0}, 0.1f, PhysicsLayers::Bit(kPlankLayer), true},
             Case{"solid middle, other layers only", {0, 0}, 0.1f, ~PhysicsLayers::Bit(kPlankLayer), false},
             Case{"over hole B: open", {kHoleX, 0}, 0.1f, PhysicsLayers::Bit(kPlankLayer), false},
             Case{"over hole A: open", {-kHoleX, 0}, 0.1f, kAllLayers, false},
             Case{"circle reaching past the hole's edge", {kHoleX, 0}, 0.2f, kAllLayers, true},
             Case{"inside the AABB, outside the shape", {0, 0.3f}, 0.05f, kAllLayers, false},
         }) {
        Collider2D* hit = Physics2D::OverlapCircle(c.center, c.radius, c.mask);
        EXPECT_EQ(hit, c.hit ? plankCollider : nullptr) << c.what;
        EXPECT_EQ(Physics2D::OverlapCircleAll(c.center, c.radius, c.mask).size(), c.hit ? 1u : 0u) << c.what;
    }
}

TEST_F(PhysicsTest, DisabledOrInactiveCollidersAreNotThere) {
    GameObject& box = Box("box", {0, 0}, {1, 1}, RigidbodyType2D::Static);
    auto* collider = box.GetComponent<Collider2D>();
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f}), collider);
    collider->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f}), nullptr);
    collider->SetEnabled(true);
    box.SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f}), nullptr);
    box.SetActive(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f}), collider);
    // A standalone collider follows its transform.
    box.transform().SetPosition(Vec2{5, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({5.2f, 0.2f}), collider);
}

TEST_F(PhysicsTest, PointQueryReturnsEveryColliderInSceneOrder) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& first = Box("first", {0, 0}, {1, 1}, RigidbodyType2D::Static);
    GameObject& second = Box("second", {0, 0}, {2, 2}, RigidbodyType2D::Static);
    first.transform().SetParent(&parent.transform());
    second.transform().SetParent(&parent.transform());
    second.transform().SetAsFirstSibling();
    auto* far = Box("far", {0, 0}, {1, 1}, RigidbodyType2D::Static).GetComponent<Collider2D>();
    for (int round = 0; round < 3; ++round) {
        auto hits = Physics2D::LinecastAll({0.1f, 0.1f}, {0.1f, 0.1f});
        ASSERT_EQ(hits.size(), 3u);
        EXPECT_EQ(hits[0], second.GetComponent<Collider2D>());
        EXPECT_EQ(hits[1], first.GetComponent<Collider2D>());
        EXPECT_EQ(hits[2], far);
    }
    EXPECT_TRUE(Physics2D::LinecastAll({3, 3}, {3, 3}).empty());
}

TEST_F(PhysicsTest, LinecastFindsCollidersAlongTheSegmentNearestFirst) {
    auto* near = Box("near", {1, 0}, {0.5f, 0.5f}, RigidbodyType2D::Static).GetComponent<Collider2D>();
    auto* start = Box("start", {-1, 0}, {0.5f, 0.5f}, RigidbodyType2D::Static).GetComponent<Collider2D>();
    auto* far = Box("far", {3, 0}, {0.5f, 0.5f}, RigidbodyType2D::Static).GetComponent<Collider2D>();
    Box("off the line", {1, 2}, {0.5f, 0.5f}, RigidbodyType2D::Static);
    EXPECT_EQ(Physics2D::LinecastAll({-1, 0}, {4, 0}), (std::vector<Collider2D*>{start, near, far}));
    EXPECT_EQ(Physics2D::LinecastAll({-1, 0}, {4, 0}, PhysicsLayers::Bit(5)), std::vector<Collider2D*>{});
}

TEST_F(PhysicsTest, TriggerEnterFiresOncePerFirstContact) {
    GameObject& key = Box("key", {0, -2}, {4, 0.5f}, RigidbodyType2D::Static);
    key.GetComponent<Collider2D>()->SetTrigger(true);
    auto& keyLog = key.AddComponent<ContactLog>();
    Board board;  // a compound plank: three pieces cross the trigger, still one enter
    auto& plankLog = board.plank.AddComponent<ContactLog>();
    board.jointA->SetEnabled(false);
    board.jointB->SetEnabled(false);
    runtime.Advance(1.5f);
    ASSERT_LT(board.position().y, -3);  // fell through: a trigger never pushes
    EXPECT_EQ(keyLog.triggers, std::vector<std::string>{"plank"});
    EXPECT_EQ(plankLog.triggers, std::vector<std::string>{"key"});
    EXPECT_TRUE(keyLog.collisions.empty());
}

TEST_F(PhysicsTest, ReceiverMaySwitchItsColliderOffInsideTheEvent) {
    GameObject& key = Box("key", {0, -2}, {4, 0.5f}, RigidbodyType2D::Static);
    key.GetComponent<Collider2D>()->SetTrigger(true);
    auto& hide = key.AddComponent<HideOnTrigger>();
    Box("first", {0, 0}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    runtime.Advance(1);
    Box("second", {1, 0}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    runtime.Advance(1);
    EXPECT_EQ(hide.count, 1);
    EXPECT_EQ(hide.last, "first");
}

TEST_F(PhysicsTest, ScaledBoardKeepsItsHolesOpenAndItsPins) {
    // Levels scale the whole board: shapes, anchors and positions go through the parent's scale.
    GameObject& level = GameObject::Create("level");
    level.transform().SetLocalScale({0.5f, 0.5f, 1});
    level.transform().SetLocalPosition({1, 1, 0});
    Board board(&level.transform());
    runtime.Advance(1);
    EXPECT_LT(Vec2::Distance(board.plank.transform().position().xy(), {1, 1}), 0.01f);
    EXPECT_EQ(Physics2D::OverlapCircle({1 + kHoleX / 2, 1}, 0.05f), nullptr);
    EXPECT_NE(Physics2D::OverlapCircle({1, 1}, 0.05f), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({1 + 0.7f, 1}), nullptr);  // the half-size plank ends at 0.75
    EXPECT_EQ(Physics2D::OverlapPoint({1 + 0.8f, 1}), nullptr);
    board.jointB->SetEnabled(false);
    runtime.Advance(1);
    EXPECT_LT(Vec2::Distance(board.jointA->worldAnchor(), {1 - kHoleX / 2, 1}), 0.02f);
    EXPECT_GT(std::abs(board.rotation()), 30);
}

TEST_F(PhysicsTest, CollisionEnterReachesBothSidesWithTheOtherCollider) {
    GameObject& floor = Box("floor", {0, -2}, {10, 0.5f}, RigidbodyType2D::Static);
    floor.tag = "Floor";
    auto& floorLog = floor.AddComponent<ContactLog>();
    GameObject& crate = Box("crate", {0, 0}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    auto& crateLog = crate.AddComponent<ContactLog>();
    runtime.Advance(2);
    ASSERT_EQ(crateLog.collisions.size(), 1u);
    ASSERT_EQ(floorLog.collisions.size(), 1u);
    const Collision2D& hit = crateLog.collisions[0];
    EXPECT_EQ(hit.collider, floor.GetComponent<Collider2D>());
    EXPECT_EQ(hit.collider->gameObject().tag, "Floor");
    EXPECT_EQ(hit.ownCollider, crate.GetComponent<Collider2D>());
    EXPECT_LT(hit.velocity.y, -3);  // falling ~1.5 m: about 5.4 m/s at impact
    EXPECT_EQ(hit.relativeVelocity, hit.velocity);
    EXPECT_EQ(floorLog.collisions[0].collider, crate.GetComponent<Collider2D>());
    EXPECT_EQ(floorLog.collisions[0].rigidbody, crate.GetComponent<Rigidbody2D>());
    EXPECT_NEAR(crate.transform().position().y, -1.5f, 0.05f);  // resting on the floor
}

TEST_F(PhysicsTest, LayersThatIgnoreEachOtherPassThrough) {
    struct Case {
        bool ignore;
        bool passes;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        PhysicsLayers::IgnoreLayerCollision(3, 4, c.ignore);
        GameObject& floor = Box("floor", {0, -2}, {10, 0.5f}, RigidbodyType2D::Static, 4);
        GameObject& crate = Box("crate", {0, 0}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic, 3);
        runtime.Advance(1.5f);
        EXPECT_EQ(crate.transform().position().y < -3, c.passes) << "ignore " << c.ignore;
        EXPECT_EQ(PhysicsLayers::GetIgnoreLayerCollision(4, 3), c.ignore);
        GameObject::Destroy(&floor);
        GameObject::Destroy(&crate);
        runtime.Frame(Runtime::kFrame);
    }
}

TEST_F(PhysicsTest, IgnoringLayersAppliesToCollidersAlreadyTouching) {
    Box("floor", {0, -2}, {10, 0.5f}, RigidbodyType2D::Static, 4);
    GameObject& crate = Box("crate", {0, 0}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic, 3);
    runtime.Advance(1.5f);
    ASSERT_NEAR(crate.transform().position().y, -1.5f, 0.05f);
    PhysicsLayers::IgnoreLayerCollision(3, 4);
    runtime.Advance(1);
    EXPECT_LT(crate.transform().position().y, -3);
}

TEST_F(PhysicsTest, BodyAddedAfterItsColliderTakesItOver) {
    GameObject& crate = GameObject::Create("crate");
    crate.AddComponent<CircleCollider2D>().SetRadius(0.25f);
    runtime.Advance(0.5f);
    EXPECT_EQ(crate.transform().position().y, 0);  // a standalone collider is static
    auto& body = crate.AddComponent<Rigidbody2D>();
    EXPECT_NEAR(body.mass(), kPi * 0.25f * 0.25f, 1e-4);
    runtime.Advance(0.5f);
    EXPECT_LT(crate.transform().position().y, -0.5f);
    // The component alone goes: the collider stands on its own static body again.
    GameObject::Destroy(&body);
    runtime.Frame(Runtime::kFrame);
    float y = crate.transform().position().y;
    runtime.Advance(0.5f);
    EXPECT_EQ(crate.transform().position().y, y);
    EXPECT_EQ(Physics2D::OverlapPoint({0, y}), crate.GetComponent<Collider2D>());
}

TEST_F(PhysicsTest, BodyTypeSwitchKeepsVelocityUnlessStatic) {
    GameObject& crate = Box("crate", {0, 0}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    auto* body = crate.GetComponent<Rigidbody2D>();
    runtime.Advance(0.5f);
    Vec2 falling = body->velocity();
    ASSERT_LT(falling.y, -3);
    body->SetBodyType(RigidbodyType2D::Kinematic);
    EXPECT_EQ(body->velocity(), falling);
    body->SetBodyType(RigidbodyType2D::Static);
    EXPECT_EQ(body->velocity(), Vec2{});
    // A pose put back by code: kinematic, placed, velocities zeroed, dynamic again.
    body->SetBodyType(RigidbodyType2D::Kinematic);
    crate.transform().SetPosition(Vec2{2, 3});
    crate.transform().SetRotation(45);
    body->SetVelocity({});
    body->SetAngularVelocity(0);
    body->SetBodyType(RigidbodyType2D::Dynamic);
    runtime.Frame(Runtime::kFrame * 1.01f);
    EXPECT_NEAR(crate.transform().position().x, 2, 1e-4);
    EXPECT_NEAR(crate.transform().position().y, 3, 0.01f);
    EXPECT_NEAR(crate.transform().rotation(), 45, 1e-3);
}

TEST_F(PhysicsTest, KinematicBodyMovesByVelocityAndIgnoresGravity) {
    GameObject& lift = Box("lift", {0, 0}, {0.5f, 0.5f}, RigidbodyType2D::Kinematic);
    lift.GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
    runtime.Advance(1);
    EXPECT_NEAR(lift.transform().position().x, 1, 1e-4);  // a moving kinematic body's pose is written back
    EXPECT_EQ(lift.transform().position().y, 0);
    GameObject& floating = Box("floating", {0, 0}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    floating.GetComponent<Rigidbody2D>()->SetGravityScale(0);
    runtime.Advance(1);
    EXPECT_EQ(floating.transform().position().y, 0);
}

// The sync skips its comparisons while no transform has moved since every body matched; these are the moves
// it must still see.
TEST_F(PhysicsTest, ABodyHungBelowAFallingBodyGoesWithIt) {
    GameObject& crate = Box("crate", {0, 0}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    GameObject& rider = GameObject::Create("rider");
    rider.transform().SetPosition(Vec2{3, 1});
    auto& body = rider.AddComponent<Rigidbody2D>();
    body.SetBodyType(RigidbodyType2D::Static);
    runtime.Advance(0.3f);
    rider.transform().SetParent(&crate.transform());  // once the fall is under way; stays where it is
    runtime.Advance(0.3f);
    EXPECT_LT(rider.transform().position().y, 0);
    PhysicsWorld::Instance().SyncTransforms();  // as every query does
    EXPECT_LT(Vec2::Distance(body.worldCenterOfMass(), rider.transform().position().xy()), 1e-4f);
}

TEST_F(PhysicsTest, ASleepingBodyMovedByCodeWakesWhereItWasPut) {
    Box("floor", {0, -1}, {4, 0.5f}, RigidbodyType2D::Static);
    GameObject& crate = Box("crate", {0, 0}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    auto& body = *crate.GetComponent<Rigidbody2D>();
    runtime.Advance(3);
    ASSERT_FALSE(body.isAwake()) << "settled on the floor";
    crate.transform().SetPosition(Vec2{5, 0});
    runtime.Advance(0.5f);
    EXPECT_NEAR(crate.transform().position().x, 5, 1e-4);
    EXPECT_LT(crate.transform().position().y, -1) << "nothing under it there";
}

TEST_F(PhysicsTest, CompoundPolygonOfManyPointsAndBadPathsStillBuilds) {
    GameObject& disc = GameObject::Create("disc");
    std::vector<Vec2> circle;
    for (int i = 0; i < 20; ++i)
        circle.push_back({std::cos(i * kPi / 10), std::sin(i * kPi / 10)});
    auto& collider = disc.AddComponent<PolygonCollider2D>();
    collider.SetPaths({circle, {{0, 0}, {0, 0}, {0, 0}}, {{5, 5}, {6, 5}}});
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0}), &collider);
    EXPECT_EQ(Physics2D::OverlapPoint({0, -0.9f}), &collider);
    EXPECT_EQ(Physics2D::OverlapPoint({5.5f, 5}), nullptr);
}

}  // namespace
