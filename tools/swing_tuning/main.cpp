// Measures how a released 3 x 0.45 plank hanging on one pin settles for a grid of angular damping and pin
// friction values, through our physics components on the virtual clock. Prints one line per setting:
// seconds until it rests (|w| < 0.05 rad/s held 0.5 s), direction reversals before that (how many swings
// the eye sees), the first swing's overshoot past hanging straight down, and how far from straight down it
// comes to rest (friction can stall it early). For the game's PlankFeel it also prints the least lean from
// upright at which a plank left standing on its pin still topples (less, and pin friction holds it up).

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/app/runtime.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/plank_feel.h"

using namespace engine;

namespace {

struct Result {
    float restSeconds = -1;
    int reversals = 0;
    float overshootDegrees = 0;
    float restOffDegrees = 0;
};

// frictionTorque < 0: the game's PlankFeel settings instead of the given pair.
// The plank starts `startDegrees` turned about its centre (0: level, pin on the left when holeX < 0).
Result Measure(float angularDamping, float frictionTorque, float holeX, float length = 3,
               float startDegrees = 0) {
    Runtime runtime;
    auto& screw = GameObject::Create("screw");
    screw.transform().SetPosition(Vec2{holeX, 0});
    screw.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    auto& plank = GameObject::Create("plank");
    auto& body = plank.AddComponent<Rigidbody2D>();
    body.SetAngularDamping(angularDamping);
    plank.transform().SetRotation(startDegrees);
    plank.AddComponent<BoxCollider2D>().SetSize({length, 0.45f});
    auto& joint = plank.AddComponent<HingeJoint2D>();
    joint.SetAnchor({holeX, 0});
    joint.SetUseMotor(frictionTorque > 0);
    joint.SetMotor({0, frictionTorque});
    joint.SetConnectedBody(screw.GetComponent<Rigidbody2D>());
    if (frictionTorque < 0) {
        pinwood::PlankFeel::ApplyTo(body);
        pinwood::PlankFeel::ApplyTo(joint, std::hypot(length / 2, 0.225f));  // the box's corner
    }

    Result r;
    float still = 0, lastW = 0;
    const float hanging = holeX < 0 ? -90.0f : 90.0f;  // plank rotation when it hangs straight down
    for (int step = 0; step < 60 * 120; ++step) {
        runtime.Frame(Time::fixedDeltaTime);
        float w = body.angularVelocity() * kDeg2Rad;
        if (w * lastW < 0) ++r.reversals;
        if (r.reversals == 0)
            r.overshootDegrees = std::max(r.overshootDegrees, std::abs(plank.transform().rotation()) - 90);
        if (w != 0) lastW = w;
        still = std::abs(w) < 0.05f ? still + Time::fixedDeltaTime : 0;
        if (still >= 0.5f) {
            r.restSeconds = static_cast<float>(Time::time()) - 0.5f;
            r.restOffDegrees = std::abs(plank.transform().rotation() - hanging);
            break;
        }
    }
    return r;
}

}  // namespace

int main() {
    const float holeX = -1.2f;
    const float mass = 3 * 0.45f;
    std::printf("plank 3 x 0.45, mass %.3f kg, pin %.2f from centre, gravity torque when level %.1f N m\n",
                mass, -holeX, mass * 9.81f * -holeX);
    std::printf("%8s %8s %8s %9s %10s %9s\n", "angDamp", "frictNm", "rest s", "reversals", "overshoot",
                "restOff");
    for (float damping : {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 3.0f}) {
        for (float friction : {0.0f, 1.0f, 2.0f, 3.0f, 4.0f}) {
            Result r = Measure(damping, friction, holeX);
            std::printf("%8.2f %8.2f %8.2f %9d %9.1f° %8.1f°\n", damping, friction, r.restSeconds,
                        r.reversals, r.overshootDegrees, r.restOffDegrees);
        }
    }
    std::printf(
        "the game's PlankFeel (damping %.2f, pin friction %.2f of the weight's torque at the reach):\n",
        pinwood::PlankFeel::angularDamping, pinwood::PlankFeel::pinFrictionShare);
    for (float length : {1.5f, 2.0f, 3.0f, 4.5f}) {
        float holeX = -(length / 2 - 0.3f);
        Result r = Measure(0, -1, holeX, length);
        float lean = 0.5f;
        while (lean < 45 && Measure(0, -1, holeX, length, 90 - lean).restOffDegrees > 30)
            lean += 0.5f;
        std::printf(
            "  %.1f x 0.45, pin 0.3 from the end: rest %.2f s, reversals %d, overshoot %.1f°, rest off "
            "%.1f°, topples from %.1f° off upright\n",
            length, r.restSeconds, r.reversals, r.overshootDegrees, r.restOffDegrees, lean);
    }
    return 0;
}
