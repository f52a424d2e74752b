#include "game/plank_feel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/runtime.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

using namespace engine;

namespace {

TEST(PlankFeel, ReleasedPlankSwingsPastStraightDownThenRestsWithinThreeSeconds) {
    Runtime runtime;
    auto& screw = GameObject::Create("screw");
    screw.transform().SetPosition(Vec2{-1.2f, 0});
    screw.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    auto& plank = GameObject::Create("plank");
    auto& body = plank.AddComponent<Rigidbody2D>();
    plank.AddComponent<BoxCollider2D>().SetSize({3, 0.45f});
    auto& joint = plank.AddComponent<HingeJoint2D>();
    joint.SetAnchor({-1.2f, 0});
    joint.SetConnectedBody(screw.GetComponent<Rigidbody2D>());
    pinwood::PlankFeel::ApplyTo(body);
    pinwood::PlankFeel::ApplyTo(joint);
    EXPECT_NEAR(joint.motor().maxMotorTorque, 0.19f * 1.35f * 9.81f * 1.2f, 0.01f);

    float deepest = 0;  // rotation is -90 when the plank hangs straight down from its left hole
    for (int i = 0; i < 100; ++i) {
        runtime.Frame(Time::fixedDeltaTime);
        deepest = std::min(deepest, plank.transform().rotation());
    }
    EXPECT_LT(deepest, -110);  // still reads as a swing
    runtime.Advance(1.2f);     // 3.2 s after release
    EXPECT_LT(std::abs(body.angularVelocity()), 3.0f);
    EXPECT_NEAR(plank.transform().rotation(), -90, 5);
}

}  // namespace
