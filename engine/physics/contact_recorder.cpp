/*
 * Counts fixture contacts per collider pair and records a begin when a pair's count leaves zero.
 * Velocities are copied at that moment, because the solver may change them later in the step.
 */
#include "engine/physics/contact_recorder.h"

#include <utility>

#include "engine/physics/collider2d.h"

namespace engine {
namespace {

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

Vec2 VelocityOf(b2Fixture* fixture) {
    b2Vec2 v = fixture->GetBody()->GetLinearVelocity();
    return {v.x, v.y};
}

}  // namespace

uint64_t ContactRecorder::PairKey(const Collider2D& a, const Collider2D& b) {
    // Sorting the indices makes the key independent of order: 3 and 7 give 3 << 32 | 7 either way.
    uint64_t x = a.id().index, y = b.id().index;
    if (x > y) std::swap(x, y);
    return x << 32 | y;
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    // EndContact skips the same cases, which keeps the counts balanced.
    if (!a || !b || a == b) return;
    // A new pair starts at 0, and the increment happens even when this returns.
    if (touching_[PairKey(*a, *b)]++ > 0) return;
    begins_.push_back({a, b, VelocityOf(fa), VelocityOf(fb), fa->IsSensor() || fb->IsSensor()});
}

void ContactRecorder::EndContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) return;
    auto it = touching_.find(PairKey(*a, *b));
    // Erasing at zero lets the next touch count as a first one; a pair forgotten by Clear is
    // ignored.
    if (it != touching_.end() && --it->second <= 0) touching_.erase(it);
}

void ContactRecorder::Clear() {
    touching_.clear();
    begins_.clear();
}

}  // namespace engine
