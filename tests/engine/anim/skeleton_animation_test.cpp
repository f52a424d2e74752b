#include "engine/anim/skeleton_animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/log/debug_log.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "tests/support/skeleton_fixture.h"
#include "tests/support/temp_dir.h"

using namespace engine;

namespace {

// Keeps what was drawn, one record per draw call.
class RecordingDevice : public RenderDevice {
  public:
    struct Call {
        const Texture* texture;
        std::vector<Vertex> vertices;
        size_t indices;
    };
    std::vector<Call> calls;
    Vec2 screenSize() const override { return Camera::screenSize(); }
    void BeginFrame(Color) override { calls.clear(); }
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices) override {
        calls.push_back({texture, {vertices.begin(), vertices.end()}, indices.size()});
    }
    void EndFrame() override {}
};

class SkeletonAnimationTest : public ::testing::Test {
  protected:
    Runtime runtime;
    GameObject& object = GameObject::Create("character");
    SkeletonAnimation& anim = object.AddComponent<SkeletonAnimation>();
    std::shared_ptr<SkeletonData> data = testsupport::Rig();
    void SetUp() override { anim.Initialize(data); }
    void TearDown() override { Time::SetTimeScale(1); }
};

TEST_F(SkeletonAnimationTest, SkinsAndAttachmentsSwitch) {
    Skeleton& skeleton = anim.skeleton();
    Slot& body = *anim.FindSlot("body");
    const Attachment* plain = body.attachment;
    ASSERT_TRUE(plain);
    EXPECT_TRUE(anim.SetSkin("skin-1"));
    EXPECT_NE(body.attachment, plain);
    EXPECT_EQ(body.attachment, skeleton.data().FindSkin("skin-1")->Find(0, "body"));
    // The hand is not in skin-1: it comes from the default skin.
    EXPECT_EQ(anim.FindSlot("hand")->attachment, skeleton.data().defaultSkin()->Find(2, "hand"));
    EXPECT_TRUE(anim.SetSkin("default"));
    EXPECT_EQ(body.attachment, plain);

    EXPECT_TRUE(anim.SetAttachment("hat", "hat/2"));
    EXPECT_EQ(anim.FindSlot("hat")->attachmentName, "hat/2");
    EXPECT_TRUE(anim.FindSlot("hat")->attachment);
    EXPECT_TRUE(anim.SetAttachment("hat", ""));
    EXPECT_EQ(anim.FindSlot("hat")->attachment, nullptr);

    anim.SetAttachment("hat", "hat/1");
    anim.FindSlot("hand")->color = Color::Black();
    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(anim.FindSlot("hat")->attachment, nullptr);
    EXPECT_FLOAT_EQ(anim.FindSlot("hand")->color.r, 1);
}

TEST_F(SkeletonAnimationTest, SetAttachmentSurvivesAnimationThatDoesNotKeyTheSlot) {
    anim.state().SetAnimation(0, "wave", true);
    anim.SetAttachment("hat", "hat/2");
    runtime.Advance(1);
    EXPECT_EQ(anim.FindSlot("hat")->attachmentName, "hat/2");
}

TEST_F(SkeletonAnimationTest, MissingNamesAreWarnedOnceAndLeaveThePose) {
    anim.SetAttachment("hat", "hat/1");
    anim.state().SetAnimation(0, "spin", false);
    runtime.Advance(0.5f);
    MemoryLog log;
    const Attachment* body = anim.FindSlot("body")->attachment;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(anim.SetSkin("skin-99"));
        EXPECT_FALSE(anim.SetAttachment("hat", "hat/99"));
        EXPECT_FALSE(anim.SetAttachment("cape", "cape"));
        EXPECT_EQ(anim.state().SetAnimation(0, "fly", false), nullptr);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
    for (const char* name : {"skin-99", "hat/99", "cape", "fly"})
        EXPECT_TRUE(log.Contains(LogLevel::Warning, name)) << name;
    EXPECT_EQ(anim.FindSlot("body")->attachment, body);
    EXPECT_EQ(anim.FindSlot("hat")->attachmentName, "hat/1");
    EXPECT_EQ(anim.state().GetCurrent(0)->animation->name, "spin");
    EXPECT_NEAR(anim.skeleton().FindBone("arm")->rotation, 45, 1);

    // Another skeleton of the same data does not warn again.
    auto& other = GameObject::Create("other").AddComponent<SkeletonAnimation>();
    other.Initialize(data);
    EXPECT_FALSE(other.SetSkin("skin-99"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
}

TEST_F(SkeletonAnimationTest, StepsWithScaledTimeUnlessAskedForUnscaled) {
    anim.state().SetAnimation(0, "spin", false);
    Time::SetTimeScale(0);
    runtime.Advance(0.5f);
    EXPECT_FLOAT_EQ(anim.skeleton().FindBone("arm")->rotation, 0);
    anim.unscaledTime = true;
    runtime.Advance(0.5f);
    EXPECT_NEAR(anim.skeleton().FindBone("arm")->rotation, 45, 1.5f);
}

TEST_F(SkeletonAnimationTest, ApplyNowShowsAChangeWithoutWaitingAFrame) {
    anim.state().SetAnimation(0, "spin", false);
    runtime.Advance(1);
    anim.state().SetAnimation(0, "wave", false);
    EXPECT_NEAR(anim.skeleton().FindBone("arm")->rotation, 90, 1e-3f);
    anim.ApplyNow();
    EXPECT_FLOAT_EQ(anim.skeleton().FindBone("arm")->rotation, 0);
}

TEST_F(SkeletonAnimationTest, DrawsAttachmentsInSlotOrderWithColourAndAlpha) {
    auto& cameraObject = GameObject::Create("camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    object.transform().SetLocalPosition({2, 0, 0});
    anim.SetAttachment("hat", "hat/1");
    anim.SetAlpha(0.5f);
    anim.ApplyNow();
    RecordingDevice device;
    RenderContext context{device, camera};
    anim.Draw(context);
    ASSERT_EQ(device.calls.size(), 3u);  // body, hat, hand: the draw order of the slots
    EXPECT_EQ(device.calls[0].indices, 6u);
    EXPECT_EQ(device.calls[1].vertices.size(), 25u);  // a circle fan
    // The body square's first corner is the skeleton root, at the object's position.
    Vec2 expected = camera.WorldToScreenPoint({2, 0});
    EXPECT_NEAR(device.calls[0].vertices[0].position.x, expected.x, 1e-3f);
    EXPECT_NEAR(device.calls[0].vertices[0].position.y, expected.y, 1e-3f);
    // Hand: blue attachment, slot alpha 128/255, skeleton alpha 0.5.
    Color hand = device.calls[2].vertices[0].color;
    EXPECT_FLOAT_EQ(hand.b, 1);
    EXPECT_FLOAT_EQ(hand.r, 0);
    EXPECT_NEAR(hand.a, 0.5f * 128 / 255.0f, 1e-5f);

    anim.SetAlpha(0);
    anim.Draw(context);
    EXPECT_EQ(device.calls.size(), 3u);  // fully transparent draws nothing more
}

// Bone world transforms are composed only when needed: reading the skeleton and drawing both see the
// latest pose, however many frames went by unread.
TEST_F(SkeletonAnimationTest, ReadsAndDrawsSeeTheLatestPose) {
    auto& cameraObject = GameObject::Create("camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    anim.state().SetAnimation(0, "spin", false);
    // The hand bone sits 1 along the arm, the arm 1 along the root and turning from 0 to 90 degrees.
    auto handAt = [](float armDegrees) {
        float r = armDegrees * kDeg2Rad;
        return Vec2{1 + std::cos(r), std::sin(r)};
    };
    runtime.Advance(0.5f);
    const Affine2& hand = anim.skeleton().FindBone("hand")->world;
    EXPECT_NEAR(hand.tx, handAt(45).x, 1e-2f);
    EXPECT_NEAR(hand.ty, handAt(45).y, 1e-2f);

    runtime.Advance(0.25f);
    RecordingDevice device;
    RenderContext context{device, camera};
    anim.Draw(context);
    ASSERT_EQ(device.calls.size(), 2u);  // body, hand
    Vec2 drawn = device.calls[1].vertices[0].position, expected = camera.WorldToScreenPoint(handAt(67.5f));
    EXPECT_NEAR(drawn.x, expected.x, 0.5f);
    EXPECT_NEAR(drawn.y, expected.y, 0.5f);
}

// Poses nobody looks at are skipped: a skeleton read after every frame and one read only now and then end
// in the same pose, through loops, switches from listeners, queued entries and attachment keys that stay
// behind when the next animation keys nothing.
TEST_F(SkeletonAnimationTest, APoseReadLateEqualsOneReadEveryFrame) {
    SkeletonAnimation& late = GameObject::Create("late").AddComponent<SkeletonAnimation>();
    late.Initialize(data);
    std::vector<ListenerConnection> listeners;
    for (SkeletonAnimation* s : {&anim, &late}) {
        s->state().SetAnimation(0, "spin", true);
        listeners.push_back(s->state().complete.Connect([s](const TrackEntry& entry) {
            if (entry.animation->name == "spin") s->state().SetAnimation(0, "grow", false);
        }));
    }
    auto same = [&](const char* when) {
        SCOPED_TRACE(when);
        Skeleton &a = anim.skeleton(), &b = late.skeleton();
        for (size_t i = 0; i < a.bones().size(); ++i) {
            EXPECT_FLOAT_EQ(a.bones()[i].world.tx, b.bones()[i].world.tx);
            EXPECT_FLOAT_EQ(a.bones()[i].world.ty, b.bones()[i].world.ty);
            EXPECT_FLOAT_EQ(a.bones()[i].world.a, b.bones()[i].world.a);
        }
        for (size_t i = 0; i < a.slots().size(); ++i) {
            EXPECT_EQ(a.slots()[i].attachmentName, b.slots()[i].attachmentName);
            EXPECT_FLOAT_EQ(a.slots()[i].color.a, b.slots()[i].color.a);
        }
    };
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Frame(Runtime::kFrame);
            anim.skeleton();  // read after every frame
        }
    };
    frames(40);
    same("spinning");
    frames(30);  // spin completes at one second and its listener plays grow, which keys the hat on
    EXPECT_EQ(anim.FindSlot("hat")->attachmentName, "hat/1");
    same("grown");
    for (SkeletonAnimation* s : {&anim, &late})
        s->state().SetAnimation(0, "wave", true);
    frames(20);  // wave keys nothing: the hat stays on
    EXPECT_EQ(anim.FindSlot("hat")->attachmentName, "hat/1");
    same("waving");
    for (SkeletonAnimation* s : {&anim, &late}) {
        s->state().SetAnimation(0, "grow", false);
        s->state().AddAnimation(0, "wave", true, 0);
    }
    frames(40);  // grow keys the hat on and off again, then wave takes over and keeps it off
    EXPECT_EQ(anim.FindSlot("hat")->attachmentName, "");
    same("queued");
}

TEST(SkeletonAnimationLoading, LoadsByResourcePathAndSurvivesBadFiles) {
    Runtime runtime;
    testsupport::TempDir dir;
    auto oldRoot = Resources::root();
    Resources::SetRoot(dir.path());
    std::filesystem::create_directories(dir.File("Skeletons"));
    std::ofstream(dir.File("Skeletons/rig.json")) << testsupport::kRigJson;
    std::ofstream(dir.File("Skeletons/broken.json")) << R"({"bones": [{"name": 3}]})";

    auto& good = GameObject::Create("good").AddComponent<SkeletonAnimation>("Skeletons/rig");
    EXPECT_TRUE(good.valid());
    EXPECT_TRUE(good.state().SetAnimation(0, "spin", true));

    MemoryLog log;
    for (const char* path : {"Skeletons/broken", "Skeletons/missing"}) {
        SCOPED_TRACE(path);
        auto& bad = GameObject::Create("bad").AddComponent<SkeletonAnimation>(path);
        EXPECT_FALSE(bad.valid());
        EXPECT_EQ(bad.state().SetAnimation(0, "spin", false), nullptr);
        EXPECT_EQ(bad.FindSlot("body"), nullptr);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bones[0].name"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Skeletons/missing"));
    runtime.Advance(0.2f);  // empty skeletons update without trouble

    // A changed path loads anew on Initialize.
    good.skeletonDataPath = "Skeletons/broken";
    good.Initialize();
    EXPECT_FALSE(good.valid());
    Resources::SetRoot(oldRoot);
}

}  // namespace
