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

// A 3 x 0.45 plank on one pin 1.2 left of its centre, turned `degrees` about its centre, with the game's
// feel.
struct PinnedPlank {
    explicit PinnedPlank(float degrees) {
        auto& screw = GameObject::Create("screw");
        screw.transform().SetPosition(Vec2{-1.2f, 0});
        screw.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
        plank = &GameObject::Create("plank");
        plank->transform().SetRotation(degrees);
        body = &plank->AddComponent<Rigidbody2D>();
        plank->AddComponent<BoxCollider2D>().SetSize({3, 0.45f});
        joint = &plank->AddComponent<HingeJoint2D>();
        joint->SetAnchor({-1.2f, 0});
        joint->SetConnectedBody(screw.GetComponent<Rigidbody2D>());
        pinwood::PlankFeel::ApplyTo(*body);
        pinwood::PlankFeel::ApplyTo(*joint, std::hypot(1.5f, 0.225f));
    }
    GameObject* plank;
    Rigidbody2D* body;
    HingeJoint2D* joint;
};

TEST(PlankFeel, ReleasedLevelSwingsWellPastStraightDownThenRestsWithinFiveSeconds) {
    Runtime runtime;
    PinnedPlank p(0);
    EXPECT_NEAR(p.joint->motor().maxMotorTorque, 0.08f * 1.35f * 9.81f * 1.517f, 0.01f);

    float deepest = 0;  // rotation is -90 when the plank hangs straight down from its left hole
    for (int i = 0; i < 100; ++i) {
        runtime.Frame(Time::fixedDeltaTime);
        deepest = std::min(deepest, p.plank->transform().rotation());
    }
    EXPECT_LT(deepest, -125);  // a swing the eye follows, about 45 degrees past straight down
    runtime.Advance(3.0f);     // 5 s after release
    EXPECT_LT(std::abs(p.body->angularVelocity()), 3.0f);
    EXPECT_NEAR(p.plank->transform().rotation(), -90, 6);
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

TEST_F(PlankFeelOnBoard, LoadedPlanksSwingWithThePlankFeel) {
    pinwood::LevelData d = testsupport::OnePlank();
    pinwood::Level& level = Load(d);
    auto& wood = *level.Woods[0];
    EXPECT_FLOAT_EQ(wood.body->angularDamping(), pinwood::PlankFeel::angularDamping);
    EXPECT_FLOAT_EQ(wood.body->linearDamping(), pinwood::PlankFeel::linearDamping);
    // The plank of OnePlank is 3.04 x 0.5 around its centre.
    float reach = std::hypot(1.52f, 0.25f);
    for (auto& joint : wood.hingeJoints) {
        EXPECT_TRUE(joint->useMotor());
        EXPECT_NEAR(joint->motor().maxMotorTorque,
                    pinwood::PlankFeel::pinFrictionShare * wood.body->mass() * 9.81f * reach, 1e-3f);
    }
}
