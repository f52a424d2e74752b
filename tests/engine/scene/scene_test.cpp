/*
 * Runs small object trees through a Runtime and checks the outcome, mostly as one ordered list of
 * strings. Helper components append "tag.Call" to a vector owned by the fixture, so the list shows
 * the order within a component as well as between components. Tests build objects, step them with
 * runtime.Frame, and often clear the list after set-up so that only the calls under test remain.
 * Destroyed objects are freed at the end of a frame, so checks for their absence come after
 * another Frame. The transform tests instead compare world values and stamps after a running
 * series of changes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/time/time.h"

using namespace engine;

namespace {

// Writes every lifecycle call it receives into a vector shared with other recorders, so one
// comparison covers both which calls came and in what order. The vector is held by reference and
// must outlive the component.
class Recorder : public Component {
  public:
    Recorder(std::vector<std::string>& calls, std::string tag) : calls_(calls), tag_(std::move(tag)) {}
    void Awake() override { calls_.push_back(tag_ + ".Awake"); }
    void OnEnable() override { calls_.push_back(tag_ + ".OnEnable"); }
    void Start() override { calls_.push_back(tag_ + ".Start"); }
    void Update() override { calls_.push_back(tag_ + ".Update"); }
    void OnDisable() override { calls_.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { calls_.push_back(tag_ + ".OnDestroy"); }

    const std::string& tag() const { return tag_; }

  private:
    std::vector<std::string>& calls_;
    std::string tag_;
};

class SceneTest : public ::testing::Test {
  protected:
    // Declared before the runtime, so it is destroyed after it: the components hold a reference to
    // this vector for as long as they live.
    std::vector<std::string> calls;
    Runtime runtime;
};

TEST_F(SceneTest, LifecycleOrderAwakeEnableStartBeforeFirstUpdate) {
    auto& object = GameObject::Create("a");
    object.AddComponent<Recorder>(calls, "a");
    // Awake and OnEnable have already run inside AddComponent, before any frame. Start waits for
    // the first frame and is absent from the second.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    runtime.Frame(Runtime::kFrame);
    runtime.Frame(Runtime::kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(SceneTest, InactiveObjectDefersAwakeUntilActivated) {
    auto& object = GameObject::Create("a");
    // The object is switched off before the component is added; the other way round, AddComponent
    // would have run Awake at once.
    object.SetActive(false);
    object.AddComponent<Recorder>(calls, "a");
    runtime.Frame(Runtime::kFrame);
    EXPECT_TRUE(calls.empty());
    object.SetActive(true);
    // SetActive itself makes both calls, with no frame in between. Start is not in the list
    // because it waits for the next frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST_F(SceneTest, ParentDeactivationReachesChildrenButNotInactiveOnes) {
    auto& parent = GameObject::Create("p");
    auto& child = GameObject::Create("c", &parent.transform());
    auto& sleeping = GameObject::Create("s", &parent.transform());
    // Switched off before its recorder is added, so "s" has not been awakened and no call of its
    // may appear in either list below.
    sleeping.SetActive(false);
    child.AddComponent<Recorder>(calls, "c");
    sleeping.AddComponent<Recorder>(calls, "s");
    calls.clear();
    parent.SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag is untouched by its parent. That is what lets the parent's return bring
    // the child back while "s", whose own flag is off, stays silent.
    EXPECT_TRUE(child.activeSelf());
    calls.clear();
    parent.SetActive(true);
    // Coming back gives OnEnable alone; Awake is not repeated.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnEnable"}));
}

TEST_F(SceneTest, DestroyIsDeferredAndRefsReadNoneAfterTheSweep) {
    auto& parent = GameObject::Create("p");
    auto& child = GameObject::Create("c", &parent.transform());
    auto& recorder = child.AddComponent<Recorder>(calls, "c");
    Ref<GameObject> parentRef(parent);
    Ref<GameObject> childRef(child);
    Ref<Recorder> recorderRef(recorder);
    runtime.Frame(Runtime::kFrame);
    calls.clear();

    // Only the parent is named, yet the child and its component must go with it.
    GameObject::Destroy(&parent);
    EXPECT_TRUE(parentRef);  // still there until the end of the frame
    EXPECT_TRUE(parent.isDestroying());
    runtime.Frame(Runtime::kFrame);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    // There is no "c.Update" here although a whole frame ran: a child of a destroyed object sits
    // out the passes of the frame that frees it.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
}

// Objects made after a sweep take the freed slots (and, outside the sanitizer, often the freed memory): a
// Ref to an old object must still read none, and one to a new object must read it.
TEST_F(SceneTest, RefsToFreedObjectsStayNoneWhenTheirSlotsAreReused) {
    std::vector<Ref<GameObject>> old;
    for (int i = 0; i < 8; ++i) {
        auto& object = GameObject::Create("old");
        old.emplace_back(object);
        GameObject::Destroy(&object);
    }
    // The eight objects are only marked until this frame sweeps them; without it the new objects
    // could not get the freed slots.
    runtime.Frame(Runtime::kFrame);
    std::vector<GameObject*> fresh;
    for (int i = 0; i < 8; ++i)
        fresh.push_back(&GameObject::Create("new"));
    for (const Ref<GameObject>& ref : old)
        EXPECT_EQ(ref.get(), nullptr);
    // The counterpart of the check above: a Ref that read none for everything would pass that one
    // but fail here.
    for (GameObject* object : fresh)
        EXPECT_EQ(Ref<GameObject>(object).get(), object);
}

TEST_F(SceneTest, DestroyingOneComponentKeepsTheObject) {
    auto& object = GameObject::Create("a");
    auto& recorder = object.AddComponent<Recorder>(calls, "a");
    Ref<Recorder> ref(recorder);
    // Destroy is given the component and not its object, so the sweep must take the recorder alone
    // and leave the object to be found by name.
    GameObject::Destroy(&recorder);
    runtime.Frame(Runtime::kFrame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(runtime.scene().Find("a"), &object);
}

TEST_F(SceneTest, DisabledComponentGetsNoUpdate) {
    auto& object = GameObject::Create("a");
    auto& recorder = object.AddComponent<Recorder>(calls, "a");
    recorder.SetEnabled(false);
    runtime.Frame(Runtime::kFrame);
    // Awake and OnEnable date from AddComponent, before the switch-off. Neither Start nor Update
    // follows, so a disabled component is not started either.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
}

TEST_F(SceneTest, WorldTransformComposesThroughParents) {
    auto& parent = GameObject::Create("p");
    parent.transform().SetLocalPosition({1, 2, 0});
    parent.transform().SetLocalRotation(90);
    parent.transform().SetLocalScale({2, 2, 1});
    auto& child = GameObject::Create("c", &parent.transform());
    child.transform().SetLocalPosition({1, 0, -1});
    // The child's (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved by (1,
    // 2), which gives (1, 4). Depth simply adds up: 0 + -1 = -1.
    Vec3 world = child.transform().position();
    EXPECT_NEAR(world.x, 1, 1e-5);
    EXPECT_NEAR(world.y, 4, 1e-5);
    EXPECT_FLOAT_EQ(world.z, -1);
    EXPECT_FLOAT_EQ(child.transform().rotation(), 90);

    // The position given is a world one and has to be carried back through the parent: (5, 5) less
    // (1, 2) is (4, 3), turned back by 90 degrees (3, -4), halved (1.5, -2) as the local position.
    child.transform().SetPosition(Vec3{5, 5, 0});
    EXPECT_NEAR(child.transform().position().x, 5, 1e-5);
    EXPECT_NEAR(child.transform().position().y, 5, 1e-5);

    // Without a second argument SetParent keeps the world pose, so the locals take over what the
    // parent contributed: position (5, 5) and scale 2. Later tests pass false to keep the locals
    // instead.
    child.transform().SetParent(nullptr);
    EXPECT_NEAR(child.transform().localPosition().x, 5, 1e-5);
    EXPECT_NEAR(child.transform().localScale().x, 2, 1e-5);
}

// Lookups by type are remembered; every change of the component set must show in the next lookup.
TEST_F(SceneTest, LookupsByTypeFollowAddsAndDestroys) {
    auto& object = GameObject::Create("a");
    // Joins the tags in the order they are visited, so "12" checks the order of adding as well as
    // the set.
    auto tags = [&] {
        std::string seen;
        object.ForEachComponent<Recorder>([&](Recorder& r) { seen += r.tag(); });
        return seen;
    };
    // Asking while there is nothing to find matters: a remembered "none" must be dropped when the
    // first recorder is added.
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(tags(), "");
    auto& first = object.AddComponent<Recorder>(calls, "1");
    EXPECT_EQ(object.GetComponent<Recorder>(), &first);
    // A lookup by the base class must find the derived component too, so one component answers to
    // several types.
    EXPECT_EQ(object.GetComponent<Component>(), &first);
    auto& second = object.AddComponent<Recorder>(calls, "2");
    EXPECT_EQ(tags(), "12");
    EXPECT_EQ(object.GetComponents<Recorder>().size(), 2u);
    GameObject::Destroy(&first);
    EXPECT_EQ(object.GetComponent<Recorder>(), &second) << "a component being destroyed is not found";
    EXPECT_EQ(tags(), "2");
    // The answer was already right before the sweep; asking again afterwards checks that freeing
    // the first recorder leaves no remembered pointer to it.
    runtime.Frame(Runtime::kFrame);
    EXPECT_EQ(object.GetComponent<Recorder>(), &second);
    GameObject::Destroy(&second);
    runtime.Frame(Runtime::kFrame);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(tags(), "");
}

TEST_F(SceneTest, GetComponentsInChildrenSkipsInactiveUnlessAsked) {
    auto& root = GameObject::Create("r");
    auto& a = GameObject::Create("a", &root.transform());
    auto& b = GameObject::Create("b", &root.transform());
    a.AddComponent<Recorder>(calls, "a");
    b.AddComponent<Recorder>(calls, "b");
    // Switched off only after its recorder was added, so the component exists and is awake; the
    // count of 1 comes from the object's state alone.
    b.SetActive(false);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 2u);
}

}  // namespace

namespace {

TEST_F(SceneTest, ReparentingUnderAnInactiveParentDeactivatesTheWholeSubtree) {
    auto& sleeping = GameObject::Create("sleeping");
    sleeping.SetActive(false);
    auto& mover = GameObject::Create("mover");
    auto& child = GameObject::Create("child", &mover.transform());
    child.AddComponent<Recorder>(calls, "c");
    calls.clear();

    // Only the mover changes parent. The recorder sits one level below it, so its OnDisable shows
    // that the change travels down the subtree.
    mover.transform().SetParent(&sleeping.transform());
    EXPECT_FALSE(mover.activeInHierarchy());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));

    calls.clear();
    // The mover's own flag was not changed by the inactive parent, so leaving that parent is
    // enough to make the subtree active again.
    mover.transform().SetParent(nullptr);
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnEnable"}));

    // A child created under an inactive parent is inactive from the start and not awake.
    auto& late = GameObject::Create("late", &sleeping.transform());
    late.AddComponent<Recorder>(calls, "late");
    EXPECT_FALSE(late.activeInHierarchy());
    // The list was not cleared, so the one entry is still the child's from above and the late
    // component has added nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnEnable"}));
}

}  // namespace

namespace {

// Components that each override a few calls and log them; `spawn` runs once, from the first logged call.
class Logged : public Component {
  public:
    Logged(std::vector<std::string>& calls, std::string tag) : calls_(calls), tag_(std::move(tag)) {}
    std::function<void()> spawn;

  protected:
    void Log(const char* call) {
        calls_.push_back(tag_ + "." + call);
        // The entry is logged before the callback runs, so whatever the callback adds is logged
        // after it. The callback is moved out first so that it can run only once; a moved-from
        // std::function has no specified content, hence the explicit reset on the next line.
        if (auto once = std::move(spawn)) once();
        spawn = nullptr;
    }

  private:
    std::vector<std::string>& calls_;
    std::string tag_;
};

struct StartOnly : Logged {
    using Logged::Logged;
    void Start() override { Log("Start"); }
};
struct FixedOnly : Logged {
    using Logged::Logged;
    void FixedUpdate() override { Log("FixedUpdate"); }
};
struct LateOnly : Logged {
    using Logged::Logged;
    void LateUpdate() override { Log("LateUpdate"); }
};
// The override is private, which does not stop a virtual call through the base. It is here because
// finding out which passes a type takes part in must not depend on the override being accessible.
class PrivateUpdate : public Logged {
  public:
    using Logged::Logged;

  private:
    void Update() override { Log("Update"); }
};
struct UpdateBase : Logged {
    using Logged::Logged;
    void Update() override { Log("Update"); }
};
// Declares no Update of its own: the override comes from the class between it and Logged, and must
// still be noticed.
struct UpdateFromBase : UpdateBase {
    using UpdateBase::UpdateBase;
};

TEST_F(SceneTest, EachPassReachesEveryComponentThatOverridesItsCall) {
    GameObject::Create("fixed").AddComponent<FixedOnly>(calls, "fixed");
    GameObject::Create("start").AddComponent<StartOnly>(calls, "start");
    auto& late = GameObject::Create("late").AddComponent<LateOnly>(calls, "late");
    GameObject::Create("private").AddComponent<PrivateUpdate>(calls, "private");
    GameObject::Create("derived").AddComponent<UpdateFromBase>(calls, "derived");

    // A frame of exactly one fixed step gives one FixedUpdate per frame, which keeps the expected
    // list countable.
    runtime.Frame(Time::fixedDeltaTime);
    runtime.Frame(Time::fixedDeltaTime);
    // Calls are grouped by pass first and by creation order within a pass: "start" was created
    // after "fixed" but its Start comes first, and "private" precedes "derived" in the Update
    // pass. Start appears once over the two frames.
    EXPECT_EQ(calls, (std::vector<std::string>{"start.Start", "fixed.FixedUpdate", "private.Update",
                                               "derived.Update", "late.LateUpdate", "fixed.FixedUpdate",
                                               "private.Update", "derived.Update", "late.LateUpdate"}));
    calls.clear();
    late.SetEnabled(false);
    runtime.Frame(Time::fixedDeltaTime);
    EXPECT_EQ(calls, (std::vector<std::string>{"fixed.FixedUpdate", "private.Update", "derived.Update"}));
}

TEST_F(SceneTest, ComponentsAddedMidFrameStartBeforeTheirFirstCall) {
    auto& object = GameObject::Create("a");
    auto& a = object.AddComponent<StartOnly>(calls, "a");
    // Runs from inside a's Start, so "b" joins while the starts are being handed out and must
    // still start in that same round, ahead of the first FixedUpdate.
    a.spawn = [&] { object.AddComponent<StartOnly>(calls, "b"); };
    auto& fixed = object.AddComponent<FixedOnly>(calls, "f");
    LateOnly* late = nullptr;
    // Added after the starts: `s` starts in the Update pass, `l` (nothing but LateUpdate) still gets that.
    fixed.spawn = [&] {
        // The pointer is filled in during the first frame and used after it to destroy the
        // component.
        late = &object.AddComponent<LateOnly>(calls, "l");
        object.AddComponent<StartOnly>(calls, "s");
    };
    runtime.Frame(Time::fixedDeltaTime);
    runtime.Frame(Time::fixedDeltaTime);
    // In the first frame "l" is added before "s", yet s.Start is logged first because the Update
    // pass comes before the LateUpdate pass. The second frame holds only the two repeating calls.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "b.Start", "f.FixedUpdate", "s.Start",
                                               "l.LateUpdate", "f.FixedUpdate", "l.LateUpdate"}));

    // A destroyed component leaves every pass for good.
    calls.clear();
    GameObject::Destroy(late);
    runtime.Frames(2, Time::fixedDeltaTime);
    EXPECT_EQ(calls, (std::vector<std::string>{"f.FixedUpdate", "f.FixedUpdate"}));
}

// Logs its Start, Update and LateUpdate; `onUpdate` runs from each Update.
struct EveryPass : Logged {
    using Logged::Logged;
    // Unlike spawn, which is used up by the first logged call, this one stays set until a test
    // clears it.
    std::function<void()> onUpdate;
    void Start() override { Log("Start"); }
    void Update() override {
        Log("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Log("LateUpdate"); }
};

TEST_F(SceneTest, HiddenComponentsSitOutThePassesAndComeBackInCreationOrder) {
    std::vector<GameObject*> objects;
    std::vector<EveryPass*> parts;
    for (const char* name : {"a", "b", "c", "d"}) {
        objects.push_back(&GameObject::Create(name));
        // The size is taken after the push, so the second and fourth objects are the even ones.
        // They are hidden before their component is added and so are not awake yet.
        if (objects.size() % 2 == 0) objects.back()->SetActive(false);  // b and d start hidden
        parts.push_back(&objects.back()->AddComponent<EveryPass>(calls, name));
    }
    EveryPass *a = parts[0], *b = parts[1], *c = parts[2], *d = parts[3];
    // Clears the list, plays one frame and returns a copy, so each expectation below covers
    // exactly one frame.
    auto frame = [&] {
        calls.clear();
        runtime.Frame(Time::fixedDeltaTime);
        return calls;
    };
    using Calls = std::vector<std::string>;
    EXPECT_EQ(frame(), (Calls{"a.Start", "c.Start", "a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));

    // Shown mid-walk: d, ahead of the walk, plays this frame; b, behind it, waits for the next.
    a->onUpdate = [&] { objects[3]->SetActive(true); };
    c->onUpdate = [&] { objects[1]->SetActive(true); };
    // The walk goes a, b, c, d. When a shows d, the walk has yet to reach it, so d starts right
    // before its Update. When c shows b, its place has gone by: b gets no Update, and no
    // LateUpdate either, as it has not started.
    EXPECT_EQ(frame(), (Calls{"a.Update", "c.Update", "d.Start", "d.Update", "a.LateUpdate", "c.LateUpdate",
                              "d.LateUpdate"}));
    a->onUpdate = c->onUpdate = nullptr;
    // Now b starts in the regular round at the head of the frame, before a's Update, and takes its
    // place between a and c in both passes.
    EXPECT_EQ(frame(), (Calls{"b.Start", "a.Update", "b.Update", "c.Update", "d.Update", "a.LateUpdate",
                              "b.LateUpdate", "c.LateUpdate", "d.LateUpdate"}));

    // Hidden as the walk passes it and shown again before the walk ends: back once, in its place.
    objects[2]->SetActive(false);
    d->onUpdate = [&] { objects[2]->SetActive(true); };
    // c was hidden when the Update walk passed its place, so it has no Update; d shows it again
    // before LateUpdate, where it appears between b and d and only once.
    EXPECT_EQ(frame(), (Calls{"a.Update", "b.Update", "d.Update", "a.LateUpdate", "b.LateUpdate",
                              "c.LateUpdate", "d.LateUpdate"}));
    d->onUpdate = nullptr;
    Calls all{"a.Update",     "b.Update",     "c.Update",     "d.Update",
              "a.LateUpdate", "b.LateUpdate", "c.LateUpdate", "d.LateUpdate"};
    // The next frame would reveal a duplicate or a misplaced entry left by hiding and showing c
    // within one walk.
    EXPECT_EQ(frame(), all);

    // Disabled for a few frames, then enabled: the same.
    b->SetEnabled(false);
    // The result of this frame is dropped; the check is made on the second one, after b has been
    // out for a whole frame.
    frame();
    EXPECT_EQ(frame(),
              (Calls{"a.Update", "c.Update", "d.Update", "a.LateUpdate", "c.LateUpdate", "d.LateUpdate"}));
    b->SetEnabled(true);
    EXPECT_EQ(frame(), all);
}

// PassesOf is worked out at compile time as a set of pass flags. Start is not among them, so a
// type with nothing else gives 0. Comparing for equality also shows that no further pass is
// claimed.
static_assert(Component::PassesOf<StartOnly>() == 0);
static_assert(Component::PassesOf<LateOnly>() == Component::kLateUpdatePass);
static_assert(Component::PassesOf<PrivateUpdate>() == Component::kUpdatePass);
static_assert(Component::PassesOf<UpdateFromBase>() == Component::kUpdatePass);

}  // namespace

namespace {

// World values are cached; after any change, and whichever value was read last, they must equal the
// values composed afresh from the locals.
TEST_F(SceneTest, CachedWorldValuesFollowEveryChangeAtOrAbove) {
    auto& grand = GameObject::Create("grand");
    auto& parent = GameObject::Create("parent", &grand.transform());
    auto& child = GameObject::Create("child", &parent.transform());
    auto& other = GameObject::Create("other");
    Transform& t = child.transform();
    t.SetLocalPosition({1, 0.5f, -1});
    // The reference value: starts from the local matrix and multiplies each ancestor's on the left
    // while walking up, as rotation and depth are summed. It reads locals only, so a stale cached
    // value cannot slip into it.
    auto composed = [&] {
        Affine2 m = t.LocalMatrix();
        float rotation = t.localRotation(), z = t.localPosition().z;
        for (const Transform* p = t.parent(); p; p = p->parent()) {
            m = p->LocalMatrix() * m;
            rotation += p->localRotation();
            z += p->localPosition().z;
        }
        return std::tuple{m, rotation, z};
    };
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The changes build on each other and are not undone between rows. In the second round the
    // parent already hangs under "other", so moving "grand" no longer affects the child, and the
    // cached values must agree with that too.
    const Case cases[] = {
        {"grandparent moved",
         [&] {
             grand.transform().SetLocalPosition({2, 1, 3});
         }},
        {"parent turned", [&] { parent.transform().SetLocalRotation(30); }},
        {"grandparent scaled",
         [&] {
             grand.transform().SetLocalScale({2, 0.5f, 1});
         }},
        {"own world position set",
         [&] {
             t.SetPosition(Vec3{-1, 4, 2});
         }},
        {"own world pose set at once, depth kept",
         [&] {
             // The pose setter takes a flat position and an angle, so the depth is noted
             // beforehand and must come back exactly equal.
             float z = t.localPosition().z;
             t.SetPositionAndRotation({-2, 1}, 50);
             EXPECT_NEAR(t.position().x, -2, 1e-4);
             EXPECT_NEAR(t.position().y, 1, 1e-4);
             EXPECT_NEAR(t.rotation(), 50, 1e-4);
             EXPECT_EQ(t.localPosition().z, z);
         }},
        {"parent re-parented", [&] { parent.transform().SetParent(&other.transform(), false); }},
        {"new grandparent turned", [&] { other.transform().SetLocalRotation(-45); }},
        {"parent moved twice",
         [&] {
             // Two moves with no read between them: the second arrives while the cached values are
             // already out of date, and its result is the one that must show.
             parent.transform().SetLocalPosition({0, 3, 0});
             parent.transform().SetLocalPosition({1, 3, 0});
         }},
    };
    // Reading only the matrix, or only the pose, between changes leaves the other stale: both must follow.
    for (bool matrixFirst : {true, false}) {
        for (const Case& c : cases) {
            c.change();
            if (matrixFirst)
                t.LocalToWorld();
            else
                t.position();
            // Composed after the early read, so the values below are compared with the locals as
            // they stand now, including a position that the change itself set in world terms.
            auto [m, rotation, z] = composed();
            Affine2 cached = t.LocalToWorld();
            EXPECT_NEAR(cached.tx, m.tx, 1e-4) << c.what;
            EXPECT_NEAR(cached.ty, m.ty, 1e-4) << c.what;
            EXPECT_NEAR(cached.a, m.a, 1e-5) << c.what;
            EXPECT_NEAR(cached.c, m.c, 1e-5) << c.what;
            EXPECT_NEAR(t.position().x, m.tx, 1e-4) << c.what;
            EXPECT_NEAR(t.position().y, m.ty, 1e-4) << c.what;
            EXPECT_NEAR(t.position().z, z, 1e-5) << c.what;
            EXPECT_NEAR(t.rotation(), rotation, 1e-4) << c.what;
        }
    }
}

// The stamp must change with every way a world pose can change, and only then.
TEST_F(SceneTest, PoseStampChangesWithEveryMoveAtOrAboveTheTransform) {
    auto& grand = GameObject::Create("grand");
    auto& parent = GameObject::Create("parent", &grand.transform());
    auto& child = GameObject::Create("child", &parent.transform());
    auto& other = GameObject::Create("other");
    Transform& t = child.transform();
    struct Case {
        const char* what;
        std::function<void()> change;
        // Whether the stamp has to differ from the one taken after the previous row.
        bool moves;
    };
    // The order of the rows matters: they run once, as one sequence. "old grandparent moved"
    // expects no change only because an earlier row has already put the parent under "other".
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"own position", [&] { t.SetLocalPosition(t.localPosition() + Vec3(1, 0, 0)); }, true},
        {"own depth",
         [&] {
             // Only z differs here, so depth has to count as part of the pose.
             t.SetLocalPosition({t.localPosition().xy(), -2});
         },
         true},
        {"own value written back unchanged", [&] { t.SetLocalRotation(t.localRotation()); }, false},
        {"own world pose", [&] { t.SetPositionAndRotation(t.position().xy(), t.rotation() + 10); }, true},
        {"own world pose written back unchanged",
         [&] { t.SetPositionAndRotation(t.position().xy(), t.rotation()); }, false},
        {"parent rotation", [&] { parent.transform().SetLocalRotation(30); }, true},
        {"grandparent scale",
         [&] {
             grand.transform().SetLocalScale({1, 3, 1});
         },
         true},
        // Moving away and back within one look counts as a move: the stamp keeps no history.
        {"grandparent moved and moved back",
         [&] {
             grand.transform().SetLocalPosition({1, 0, 0});
             grand.transform().SetLocalPosition({0, 0, 0});
         },
         true},
        {"parent re-parented", [&] { parent.transform().SetParent(&other.transform(), false); }, true},
        {"new grandparent moved",
         [&] {
             other.transform().SetLocalPosition({0, 4, 0});
         },
         true},
        {"old grandparent moved",
         [&] {
             grand.transform().SetLocalPosition({0, 5, 0});
         },
         false},
        {"child unparented", [&] { t.SetParent(nullptr, false); }, true},
    };
    // Taken before the first row, so that the row which changes nothing has a stamp to be compared
    // with.
    uint64_t stamp = t.poseStamp();
    for (const Case& c : cases) {
        // Another reader taking the stamps first must not hide the change from this one.
        parent.transform().poseStamp();
        c.change();
        uint64_t now = t.poseStamp();
        EXPECT_EQ(now != stamp, c.moves) << c.what;
        // Carried over to the next row, so each row is judged on its own change and not on those
        // before it.
        stamp = now;
    }
}

}  // namespace

namespace {

// Destroys another object or component from its own OnDestroy.
class Chain : public Component {
  public:
    // Either pointer may be null, and is then skipped. They are plain pointers, so both victims
    // must still exist when OnDestroy runs.
    Chain(std::vector<std::string>& calls, GameObject* object, Component* component)
        : calls_(calls), object_(object), component_(component) {}
    void OnDestroy() override {
        calls_.push_back("chain.OnDestroy");
        if (object_) GameObject::Destroy(object_);
        if (component_) GameObject::Destroy(component_);
    }

  private:
    std::vector<std::string>& calls_;
    GameObject* object_;
    Component* component_;
};

TEST_F(SceneTest, WhatAnOnDestroyDestroysIsAnnouncedBeforeItIsFreed) {
    // The victims come first in creation order, so the sweep has already passed them when the chain runs.
    auto& victimObject = GameObject::Create("victim object");
    victimObject.AddComponent<Recorder>(calls, "vo");
    auto& keeper = GameObject::Create("keeper");
    auto& victimComponent = keeper.AddComponent<Recorder>(calls, "vc");
    auto& chainObject = GameObject::Create("chain");
    // Names one whole object and one component of an object that stays, so both forms of Destroy
    // are tried from inside the sweep.
    chainObject.AddComponent<Chain>(calls, &victimObject, &victimComponent);
    Ref<GameObject> victimRef(victimObject);
    runtime.Frame(Runtime::kFrame);
    calls.clear();

    GameObject::Destroy(&chainObject);
    runtime.Frame(Runtime::kFrame);
    EXPECT_FALSE(victimRef);
    EXPECT_EQ(keeper.GetComponent<Recorder>(), nullptr);
    // Both victims still get their Update, since nothing has destroyed them until the chain's
    // OnDestroy runs after the passes. Each then gets OnDisable before OnDestroy within the same
    // frame, and the keeper loses only its component.
    std::vector<std::string> expected{"vo.Update",    "vc.Update",    "chain.OnDestroy", "vo.OnDisable",
                                      "vo.OnDestroy", "vc.OnDisable", "vc.OnDestroy"};
    EXPECT_EQ(calls, expected);
    // Nothing is compared after these frames: a leftover pointer to a freed victim would show
    // itself as a crash or a sanitizer report.
    runtime.Frames(2);  // nothing freed is touched again
}

}  // namespace
