#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/contact_recorder.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/layer_filter.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/hierarchy_version.h"

namespace engine {
namespace {

// Calls `fn` on the live, enabled components of the collider's object and, when the body sits on another
// object (a parent), on that object's too. Index loop: a callback may add components.
template <class Fn>
void ForEachReceiver(Collider2D& collider, Fn&& fn) {
    GameObject* targets[2] = {&collider.gameObject(), nullptr};
    if (Rigidbody2D* rb = collider.attachedRigidbody(); rb && &rb->gameObject() != targets[0])
        targets[1] = &rb->gameObject();
    for (GameObject* object : targets) {
        if (!object || object->isDestroying()) continue;
        for (size_t i = 0; i < object->components().size(); ++i) {
            Component& c = *object->components()[i];
            if (c.isActiveAndEnabled()) fn(c);
        }
    }
}

Collision2D CollisionFor(Collider2D& own, Collider2D& other, Vec2 ownVelocity, Vec2 otherVelocity) {
    return {&other,      &own,          other.attachedRigidbody(),  own.attachedRigidbody(),
            ownVelocity, otherVelocity, ownVelocity - otherVelocity};
}

template <class T>
void Unregister(std::vector<T*>& list, T& item) {
    if (auto it = std::find(list.begin(), list.end(), &item); it != list.end()) list.erase(it);
}

bool BelowABody(const Component& component) {
    for (Transform* t = component.transform().parent(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<Rigidbody2D>()) return true;
    }
    return false;
}

}  // namespace

PhysicsWorld& PhysicsWorld::Instance() {
    static PhysicsWorld world;
    return world;
}

PhysicsWorld::PhysicsWorld()
    : contacts_(std::make_unique<ContactRecorder>()), filter_(std::make_unique<LayerFilter>()) {
    Reset();
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Reset() {
    inSyncAt_ = 0;
    nestedAt_ = kUnknown;
    bodies_.clear();
    standalone_.clear();
    joints_.clear();
    deferred_.clear();
    contacts_->Clear();
    world_ = std::make_unique<b2World>(b2Vec2(kDefaultGravity.x, kDefaultGravity.y));
    world_->SetContactListener(contacts_.get());
    world_->SetContactFilter(filter_.get());
    b2BodyDef groundDef;
    ground_ = world_->CreateBody(&groundDef);
}

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    world_->SetGravity({gravity.x, gravity.y});
}

void PhysicsWorld::RunUnlocked(std::function<void()> change) {
    if (isLocked()) {
        deferred_.push_back(std::move(change));
    } else {
        change();
    }
}

void PhysicsWorld::FlushDeferred() {
    // A deferred change may defer nothing more (the world is unlocked now), so one pass drains the queue.
    auto pending = std::move(deferred_);
    deferred_.clear();
    for (auto& change : pending)
        change();
}

void PhysicsWorld::SyncTransforms() {
    if (Transform::newestStamp() == inSyncAt_) return;
    for (Rigidbody2D* body : bodies_)
        body->SyncToBody();
    for (Collider2D* collider : standalone_)
        collider->SyncStandalone();
    inSyncAt_ = Transform::newestStamp();
}

void PhysicsWorld::WriteBack() {
    // A write-back moves the written transforms and what hangs below them. When nothing else has moved
    // since the sync and no body or standalone collider hangs below a body, every one of them still matches
    // its transform afterwards, and the next sync has nothing to compare.
    bool inSync = Transform::newestStamp() == inSyncAt_;
    for (Rigidbody2D* body : bodies_)
        body->SyncFromBody();
    if (inSync && !BodiesNest()) inSyncAt_ = Transform::newestStamp();
}

bool PhysicsWorld::BodiesNest() {
    if (nestedAt_ == HierarchyVersion::current()) return nested_;
    nestedAt_ = HierarchyVersion::current();
    nested_ =
        std::any_of(bodies_.begin(), bodies_.end(), [](Rigidbody2D* b) { return BelowABody(*b); }) ||
        std::any_of(standalone_.begin(), standalone_.end(), [](Collider2D* c) { return BelowABody(*c); });
    return nested_;
}

void PhysicsWorld::Step(float dt) {
    if (!deferred_.empty()) FlushDeferred();
    SyncTransforms();
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    if (!deferred_.empty()) FlushDeferred();
    WriteBack();

    // Contact events after the step: receivers may create, destroy and move freely now.
    for (const ContactRecorder::Begin& begin : contacts_->TakeBegins()) {
        Collider2D* a = begin.a.get();
        Collider2D* b = begin.b.get();
        if (!a || !b) continue;
        if (begin.trigger) {
            ForEachReceiver(*a, [&](Component& c) { c.OnTriggerEnter2D(*b); });
            ForEachReceiver(*b, [&](Component& c) { c.OnTriggerEnter2D(*a); });
        } else {
            Collision2D forA = CollisionFor(*a, *b, begin.velocityA, begin.velocityB);
            ForEachReceiver(*a, [&](Component& c) { c.OnCollisionEnter2D(forA); });
            Collision2D forB = CollisionFor(*b, *a, begin.velocityB, begin.velocityA);
            ForEachReceiver(*b, [&](Component& c) { c.OnCollisionEnter2D(forB); });
        }
    }
}

void PhysicsWorld::AddBody(Rigidbody2D& body) {
    nestedAt_ = kUnknown;
    bodies_.push_back(&body);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& body) {
    nestedAt_ = kUnknown;
    Unregister(bodies_, body);
}

void PhysicsWorld::AddStandalone(Collider2D& collider) {
    nestedAt_ = kUnknown;
    standalone_.push_back(&collider);
}

void PhysicsWorld::RemoveStandalone(Collider2D& collider) {
    nestedAt_ = kUnknown;
    Unregister(standalone_, collider);
}

void PhysicsWorld::AddJoint(HingeJoint2D& joint) {
    joints_.push_back(&joint);
}

void PhysicsWorld::RemoveJoint(HingeJoint2D& joint) {
    Unregister(joints_, joint);
}

void PhysicsWorld::RefreshJoints() {
    // Refresh never registers or unregisters, so the list is stable during this loop.
    for (HingeJoint2D* joint : joints_)
        joint->Refresh();
}

void PhysicsWorld::RefilterAll() {
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (auto* collider = reinterpret_cast<Collider2D*>(f->GetUserData().pointer))
                collider->Refilter();
        }
    }
}

}  // namespace engine
