// A mid-game board: 12 planks of 3 x 0.45 in a 3 x 4 grid, 24 hinge joints (two per plank). Half the planks
// keep both pins and hang still; the other half has lost one pin and swings into its neighbours. Stepped
// for 10 s of game time (500 fixed steps) through our components and the runtime's frame, and built the
// same way on Box2D directly. The ratio of the two is printed after the run. The repetitions of all three
// take turns in a shuffled order, so a drift of the shared machine moves the raw floor as much as ours.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "engine/app/runtime.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

using namespace engine;

namespace {

constexpr int kColumns = 3, kRows = 4, kSteps = 500;
constexpr float kHoleX = 1.2f, kHalfLength = 1.5f, kHalfWidth = 0.225f, kGap = 0.15f;

Vec2 PlankCenter(int i) {
    return {(i % kColumns - 1) * 3.4f, (i / kColumns) * -1.1f};
}
bool Swings(int i) {
    return i % 2 == 1;
}
// The plank's solid pieces, leaving the two hole areas open.
std::vector<std::vector<Vec2>> PlankPaths() {
    float l = kHoleX - kGap, r = kHoleX + kGap, w = kHalfWidth;
    return {{{-kHalfLength, -w}, {-r, -w}, {-r, w}, {-kHalfLength, w}},
            {{-l, -w}, {l, -w}, {l, w}, {-l, w}},
            {{r, -w}, {kHalfLength, -w}, {kHalfLength, w}, {r, w}}};
}

// through: 0 steps the physics world alone, 1 runs whole runtime frames (scene passes and render included).
void BoardOnComponents(benchmark::State& state) {
    const bool wholeFrames = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        auto runtime = std::make_unique<Runtime>();
        for (int i = 0; i < kColumns * kRows; ++i) {
            Vec2 c = PlankCenter(i);
            auto& plank = GameObject::Create("plank");
            plank.transform().SetPosition(c);
            plank.AddComponent<Rigidbody2D>();
            plank.AddComponent<PolygonCollider2D>().SetPaths(PlankPaths());
            for (float side : {-1.0f, 1.0f}) {
                auto& screw = GameObject::Create("screw");
                screw.transform().SetPosition(c + Vec2{side * kHoleX, 0});
                auto& body = screw.AddComponent<Rigidbody2D>();
                body.SetBodyType(RigidbodyType2D::Kinematic);
                auto& joint = plank.AddComponent<HingeJoint2D>();
                joint.SetAnchor({side * kHoleX, 0});
                joint.SetConnectedBody(&body);
                if (side > 0 && Swings(i)) joint.SetEnabled(false);
            }
        }
        state.ResumeTiming();
        for (int step = 0; step < kSteps; ++step) {
            if (wholeFrames) {
                runtime->Frame(Time::fixedDeltaTime);
            } else {
                PhysicsWorld::Instance().Step(Time::fixedDeltaTime);
            }
        }
        state.PauseTiming();
        runtime.reset();
        state.ResumeTiming();
    }
}

void BoardOnBox2D(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
        for (int i = 0; i < kColumns * kRows; ++i) {
            Vec2 c = PlankCenter(i);
            b2BodyDef plankDef;
            plankDef.type = b2_dynamicBody;
            plankDef.position = {c.x, c.y};
            plankDef.angularDamping = 0.05f;
            b2Body* plank = world->CreateBody(&plankDef);
            for (const auto& path : PlankPaths()) {
                b2Vec2 points[4];
                for (int k = 0; k < 4; ++k)
                    points[k] = {path[k].x, path[k].y};
                b2PolygonShape shape;
                shape.Set(points, 4);
                b2FixtureDef fixture;
                fixture.shape = &shape;
                fixture.density = 1;
                fixture.friction = 0.4f;
                plank->CreateFixture(&fixture);
            }
            for (float side : {-1.0f, 1.0f}) {
                b2BodyDef screwDef;
                screwDef.type = b2_kinematicBody;
                screwDef.position = {c.x + side * kHoleX, c.y};
                b2Body* screw = world->CreateBody(&screwDef);
                if (side > 0 && Swings(i)) continue;
                b2RevoluteJointDef joint;
                joint.Initialize(plank, screw, screwDef.position);
                world->CreateJoint(&joint);
            }
        }
        state.ResumeTiming();
        for (int step = 0; step < kSteps; ++step)
            world->Step(Time::fixedDeltaTime, 8, 3);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BoardOnComponents)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(0.12)->Repetitions(25);
BENCHMARK(BoardOnBox2D)->Unit(benchmark::kMicrosecond)->MinTime(0.12)->Repetitions(25);

}  // namespace

int main(int argc, char** argv) {
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    args.insert(args.begin() + 1, interleave);  // before the caller's flags, which may turn it off
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double raw = reporter.seconds["BoardOnBox2D"];
    const char* kinds[] = {"physics wrapper / raw Box2D, 12 planks 24 joints",
                           "the same in whole runtime frames"};
    for (int i = 0; i < 2; ++i) {
        double ours = reporter.seconds["BoardOnComponents/" + std::to_string(i)];
        if (ours <= 0 || raw <= 0) continue;
        bench::Figure(kinds[i], bench::Text("%.3f (%.2f us a step)", ours / raw, 1e6 * ours / kSteps),
                      bench::Text("raw Box2D %.2f us a step", 1e6 * raw / kSteps), "<= 1.1",
                      ours / raw <= 1.1);
    }
    benchmark::Shutdown();
    return reporter.failed() ? 1 : 0;
}
