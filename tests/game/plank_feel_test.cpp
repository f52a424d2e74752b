#include "game/plank_feel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "board_fixture.h"
#include "engine/app/runtime.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

using namespace engine;

namespace {

// How a plank moved after its release: the deepest it swung in the first two seconds, and where it was
// and how fast it turned (degrees per second) five seconds after release.
struct Swing {
    float deepest = 0, rotation = 0, spin = 0;
};

Swing Release(Runtime& runtime, const GameObject& plank, const Rigidbody2D& body) {
    Swing swing;
    for (int i = 0; i < 120; ++i) {
        runtime.Frame(Time::fixedDeltaTime);
        swing.deepest = std::min(swing.deepest, plank.transform().rotation());
    }
    runtime.Advance(3.0f);
    swing.rotation = plank.transform().rotation();
    swing.spin = body.angularVelocity();
    return swing;
}

// A `length` x 0.45 plank of `density` on one pin `pin` left of its centre, turned `degrees` about its
// centre, with the game's feel.
struct PinnedPlank {
    explicit PinnedPlank(float degrees, float length = 3, float pin = 1.2f, float density = 1) {
        auto& screw = GameObject::Create("screw");
        screw.transform().SetPosition(Vec2{-pin, 0});
        screw.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
        plank = &GameObject::Create("plank");
        plank->transform().SetRotation(degrees);
        body = &plank->AddComponent<Rigidbody2D>();
        auto& box = plank->AddComponent<BoxCollider2D>();
        box.SetSize({length, 0.45f});
        box.SetDensity(density);
        joint = &plank->AddComponent<HingeJoint2D>();
        joint->SetAnchor({-pin, 0});
        joint->SetConnectedBody(screw.GetComponent<Rigidbody2D>());
        pinwood::PlankFeel::ApplyTo(*body);
        pinwood::PlankFeel::ApplyTo(*joint, std::hypot(length / 2, 0.225f));
    }
    Swing Release(Runtime& runtime) const { return ::Release(runtime, *plank, *body); }

    GameObject* plank;
    Rigidbody2D* body;
    HingeJoint2D* joint;
};

// Rotation is -90 when the plank hangs straight down from its left pin.
TEST(PlankFeel, APlankReleasedLevelSwingsWellPastStraightDownThenStandsStill) {
    // Short, standard, long and heavy planks pinned at the same share of their length feel alike: the pin
    // friction follows the plank's weight and reach.
    struct Case {
        float length, pin, density;
    };
    for (Case c :
         {Case{3, 1.2f, 1}, Case{1, 0.4f, 1}, Case{1.5f, 0.6f, 1}, Case{4.5f, 1.8f, 1}, Case{3, 1.2f, 4}}) {
        SCOPED_TRACE(testing::Message() << c.length << " long, pin " << c.pin << ", density " << c.density);
        Runtime runtime;
        Swing swing = PinnedPlank(0, c.length, c.pin, c.density).Release(runtime);
        EXPECT_LT(swing.deepest, -125);  // a swing the eye follows, about 45 degrees past straight down
        EXPECT_LT(std::abs(swing.spin), 0.5f);  // undamped or frictionless, it would still be swinging
        EXPECT_NEAR(swing.rotation, -90, 6);
    }
}

TEST(PlankFeel, AHeavyPlankSwingsExactlyLikeALightOne) {
    auto release = [](float density) {
        Runtime runtime;
        return PinnedPlank(0, 3, 1.2f, density).Release(runtime);
    };
    Swing a = release(1), b = release(4);
    EXPECT_NEAR(a.deepest, b.deepest, 0.5f);
    EXPECT_NEAR(a.rotation, b.rotation, 0.5f);
}

TEST(PlankFeel, PinFrictionHoldsAPlankLeftAFewDegreesOffHanging) {
    // Without it the plank would fall back through straight down and rock there.
    Runtime runtime;
    Swing swing = PinnedPlank(-84).Release(runtime);
    EXPECT_GT(swing.deepest, -84.5f);
    EXPECT_NEAR(swing.rotation, -84, 0.5f);
}

TEST(PlankFeel, APlankLeftStandingOffUprightTopples) {
    // Pin friction must not hold up a plank that visibly leans: 90 is upright above the pin.
    for (float lean : {10.0f, 20.0f, 60.0f}) {
        SCOPED_TRACE(lean);
        Runtime runtime;
        PinnedPlank p(90 - lean);
        runtime.Advance(4);
        EXPECT_LT(p.plank->transform().rotation(), -60);
    }
}

}  // namespace

// The loader gives every plank of a board the one feel.
using PlankFeelOnBoard = testsupport::BoardTest;

TEST_F(PlankFeelOnBoard, ALoadedPlankOnOneScrewSwingsAndRestsAndAFreeOneFallsFreely) {
    pinwood::LevelData d;
    d.number = 1;
    d.slots = {{{-1.2f, 1}}, {{0, 3.6f}}};
    // A 3.04 x 0.5 plank pinned 1.2 left of its centre, and one with no hole further down.
    d.planks = {testsupport::Plank({-1.2f, 1}, {1.2f, 1}, {{-1.2f, 1}}),
                testsupport::Plank({-1.2f, -3}, {1.2f, -3}, {})};
    d.screws = {{0}};
    // A bare body beside the board, falling as nothing slows it.
    auto& bare = GameObject::Create("bare");
    bare.transform().SetPosition(Vec2{20, -3});
    bare.AddComponent<Rigidbody2D>();
    bare.AddComponent<BoxCollider2D>().SetSize({3, 0.5f});
    pinwood::Level& level = Load(d);
    const GameObject& pinned = level.Woods[0]->gameObject();
    const GameObject& free = level.Woods[1]->gameObject();

    float deepest = 0;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        deepest = std::min(deepest, pinned.transform().rotation());
        if (i == 30) {  // half a second, before the free plank leaves the board
            EXPECT_NEAR(free.transform().position().y, bare.transform().position().y, 1e-3f);
            EXPECT_NEAR(free.transform().rotation(), 0, 0.5f);
        }
    }
    Advance(5);  // seven seconds after release
    EXPECT_LT(deepest, -125);
    EXPECT_LT(std::abs(level.Woods[0]->body->angularVelocity()), 0.5f);
    EXPECT_NEAR(pinned.transform().rotation(), -90, 6);
}
