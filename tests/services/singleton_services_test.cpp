/*
 * Checks the life of a `SingletonServices` instance: created or found on lookup, kept when a
 * duplicate appears, and not created again once destroyed. The tests count scene objects to tell a
 * reused instance from a new one, and run a frame after a destroy so that it takes effect. The
 * quit state outlasts the instance, and a new `Runtime` clears it.
 */
#include <gtest/gtest.h>

#include "engine/app/runtime.h"
#include "engine/log/debug_log.h"
#include "engine/scene/game_object.h"
#include "services/bridge.h"
#include "services/singleton_services.h"

namespace servicestest {
namespace {

using engine::LogLevel;

struct Probe : pinwood::SingletonServices<Probe> {
    static constexpr std::string_view kName = "Probe";
};

constexpr const char* kLateLookup =
    "[Singleton] Instance 'Probe' already destroyed on application quit. Won't create again - returning "
    "null.";

class SingletonServicesTest : public testing::Test {
  protected:
    // Declared before `runtime`, so it is there while the runtime starts and is destroyed after
    // it.
    engine::MemoryLog log;
    engine::Runtime runtime;
};

TEST_F(SingletonServicesTest, FirstLookupCreatesAnObjectNamedAfterTheClass) {
    Probe* probe = Probe::Instance();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->gameObject().name, "Probe");
    EXPECT_EQ(Probe::Instance(), probe);
    EXPECT_EQ(runtime.scene().objectCount(), 1u);
}

TEST_F(SingletonServicesTest, LookupFindsAnInstancePlacedInTheScene) {
    Probe& placed = engine::GameObject::Create("Services").AddComponent<Probe>();
    EXPECT_EQ(Probe::Instance(), &placed);
    // The object is called "Services", not "Probe", so the lookup went by component; a count of 1
    // shows that nothing was created beside it.
    EXPECT_EQ(runtime.scene().objectCount(), 1u);
}

TEST_F(SingletonServicesTest, ADuplicateDestroysItselfAndLeavesTheFirstRegistered) {
    Probe* first = Probe::Instance();
    Probe& second = engine::GameObject::Create("Another").AddComponent<Probe>();
    // The duplicate is already marked when `AddComponent` returns, but its object leaves the scene
    // only in the next frame.
    EXPECT_TRUE(second.gameObject().isDestroying());
    runtime.Frames(1);
    EXPECT_EQ(runtime.scene().objectCount(), 1u);
    EXPECT_EQ(Probe::Instance(), first);
    // The end of a duplicate must not count as the end of the service, or the lookup above would
    // have returned null with this warning.
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "already destroyed"));
}

TEST_F(SingletonServicesTest, AfterShutdownLookupsReturnNoneAndCreateNothing) {
    engine::GameObject::Destroy(&Probe::Instance()->gameObject());
    runtime.Frames(1);
    ASSERT_EQ(runtime.scene().objectCount(), 0u);
    EXPECT_EQ(Probe::Instance(), nullptr);
    EXPECT_EQ(Probe::Instance(), nullptr);
    EXPECT_EQ(runtime.scene().objectCount(), 0u);
    // Each late lookup warns, not just the first; the lookup made while the instance was alive
    // adds nothing.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, kLateLookup));
}

TEST_F(SingletonServicesTest, TheBridgeReportsALateLookupAsAnError) {
    engine::GameObject::Destroy(&pinwood::Bridge::Instance()->gameObject());
    runtime.Frames(1);
    EXPECT_EQ(pinwood::Bridge::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Instance 'Bridge' already destroyed on application quit."));
}

// Uses no fixture, since it needs two runtimes one after the other, each with its own scope.
TEST(SingletonServicesRuns, ANewRuntimeIsANewLaunch) {
    {
        engine::Runtime first;
        Probe::Instance();
    }  // the end of the run destroys the instance: the quit flag is set
    engine::Runtime second;
    Probe* probe = Probe::Instance();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(&probe->gameObject().scene(), &second.scene());
}

}  // namespace
}  // namespace servicestest
