#pragma once
// The one Box2D world of the running game: gravity (0, -9.81), stepped once per fixed step by the runtime
// after FixedUpdate. A step applies queued structural changes, pushes moved transforms of bodies to Box2D,
// simulates, writes dynamic poses back to their transforms and then delivers contact events, never inside
// the step. Components create and destroy their Box2D objects through here.

#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

class Rigidbody2D;
class Collider2D;
class HingeJoint2D;
class ContactRecorder;
class LayerFilter;

class PhysicsWorld {
  public:
    static constexpr Vec2 kDefaultGravity{0, -9.81f};
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    static PhysicsWorld& Instance();
    ~PhysicsWorld();

    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);

    /// One simulation step of `dt` seconds (the runtime passes the fixed step), contact events included.
    void Step(float dt);
    /// True while Box2D is inside a step; structural changes asked for then are queued until after it.
    bool isLocked() const { return world_->IsLocked(); }
    /// Runs `change` now, or right after the current step when the world is locked.
    void RunUnlocked(std::function<void()> change);
    /// Pushes transforms moved since the last sync to their bodies (queries call it so they see the scene
    /// as it is now).
    void SyncTransforms();
    /// A fresh, empty world with default gravity (the runtime, at start and end).
    void Reset();

    /// Internal: the Box2D world; bodies, fixtures and joints belong to the components that made them.
    b2World& world() { return *world_; }
    /// Internal: a static body at the origin, the other end of joints connected to no body.
    b2Body& ground() { return *ground_; }

    /// Internal registration by the components (no ownership).
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddStandalone(Collider2D& collider);
    void RemoveStandalone(Collider2D& collider);
    void AddJoint(HingeJoint2D& joint);
    void RemoveJoint(HingeJoint2D& joint);
    /// Lets every joint waiting for a body try again (a body was just created).
    void RefreshJoints();
    /// Re-filters the contacts of every collider (the layer matrix changed).
    void RefilterAll();

  private:
    PhysicsWorld();
    void FlushDeferred();
    void WriteBack();
    bool BodiesNest();

    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactRecorder> contacts_;
    std::unique_ptr<LayerFilter> filter_;
    b2Body* ground_ = nullptr;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> standalone_;
    std::vector<HingeJoint2D*> joints_;
    std::vector<std::function<void()>> deferred_;
    // The newest pose stamp when every body and standalone collider last matched its transform: while no
    // transform has a newer one, the sync has nothing to compare.
    uint64_t inSyncAt_ = 0;
    // Whether a body or a standalone collider sits below a body's object (so a write-back moves it), as of
    // hierarchy version nestedAt_; a registration change forgets it.
    static constexpr uint64_t kUnknown = std::numeric_limits<uint64_t>::max();
    uint64_t nestedAt_ = kUnknown;
    bool nested_ = false;
};

}  // namespace engine
