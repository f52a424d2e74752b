#include "game/board_snapshot.h"

#include <algorithm>

#include "engine/physics/physics_world.h"
#include "game/level.h"
#include "game/lock.h"
#include "game/node.h"
#include "game/screw.h"
#include "game/wood.h"

namespace pinwood {
namespace {

template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
}

int ScrewIndexOf(const Level& level, const engine::HingeJoint2D* joint) {
    if (!joint || !joint->enabled() || !joint->connectedBody()) return -1;
    // The connected body is a screw's pin; the screw whose pin it is names it.
    for (const auto& ref : level.Screws)
        if (Screw* s = ref.get(); s && s->body.get() == joint->connectedBody()) return s->screwIndex;
    return -1;
}

void RestorePlank(const Level& level, Wood& wood, const WoodLog& log) {
    engine::Rigidbody2D* body = wood.body.get();
    if (body) {
        body->SetSimulated(true);  // it may have been parked far below the view
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    }
    wood.transform().SetPosition(log.positon);
    wood.transform().SetRotation(log.rotation.Degrees());
    // Box2D keeps a body's velocity across a type switch: the plank starts again from rest.
    if (body) {
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
    for (size_t j = 0; j < wood.hingeJoints.size(); ++j) {
        engine::HingeJoint2D* joint = wood.hingeJoints[j].get();
        if (!joint) continue;
        int s = j < log.listIndexScrew.size() ? log.listIndexScrew[j] : -1;
        Screw* screw = At(level.Screws, s);
        // Off first, so a joint changing screws is never rebuilt against the world on the way.
        joint->SetEnabled(false);
        joint->SetConnectedBody(screw ? screw->body.get() : nullptr);
        joint->SetEnabled(screw != nullptr);
    }
    if (body) body->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

}  // namespace

LogStep BoardSnapshot::Take(const Level& level) {
    LogStep step;
    if (auto* item = level.Item.get()) step.itemPositon = item->transform().position();
    for (const auto& key : level.Keys)
        step.Keys.push_back(key && key->activeSelf());
    for (const auto& ref : level.Nodes) {
        Node* n = ref.get();
        Screw* s = n ? n->screw.get() : nullptr;
        step.Nodes.push_back({s ? s->screwIndex : -1, n && n->isLockAds});
    }
    for (const auto& ref : level.Screws) {
        Screw* s = ref.get();
        if (!s) {
            step.Screws.push_back({});
            continue;
        }
        Node* n = s->node.get();
        step.Screws.push_back({n ? n->nodeIndex : -1, s->isLocks, s->gameObject().activeSelf(),
                               s->transform().position(), s->hingeJoints});
    }
    for (const auto& ref : level.Woods) {
        Wood* w = ref.get();
        if (!w) {
            step.Woods.push_back({});
            continue;
        }
        WoodLog log{
            w->transform().position(), Quaternion::AboutZ(w->transform().rotation()), w->hingeJoints, {}};
        for (const auto& joint : w->hingeJoints)
            log.listIndexScrew.push_back(ScrewIndexOf(level, joint.get()));
        step.Woods.push_back(std::move(log));
    }
    return step;
}

void BoardSnapshot::Restore(Level& level, const LogStep& r, Mode mode) {
    for (size_t i = 0; i < std::min(level.Keys.size(), r.Keys.size()); ++i) {
        if (auto* key = level.Keys[i].get()) key->SetActive(r.Keys[i]);
        engine::GameObject* lock = i < level.Locks.size() ? level.Locks[i].get() : nullptr;
        // A lock fading out as it breaks has its fade called off and comes back opaque, so the fade
        // cannot hide it again later.
        if (Lock* l = lock ? lock->GetComponent<Lock>() : nullptr) {
            l->Restore(r.Keys[i]);
        } else if (lock) {
            lock->SetActive(r.Keys[i]);
        }
    }
    for (size_t i = 0; i < std::min(level.Nodes.size(), r.Nodes.size()); ++i) {
        Node* n = level.Nodes[i].get();
        if (!n) continue;
        n->screw = At(level.Screws, r.Nodes[i].screwIndex);
        n->isLockAds = r.Nodes[i].isLockAds;
        n->LockUpdate();
    }
    for (size_t i = 0; i < std::min(level.Screws.size(), r.Screws.size()); ++i) {
        Screw* s = level.Screws[i].get();
        if (!s) continue;
        const ScrewLog& log = r.Screws[i];
        s->PutBack(At(level.Nodes, log.nodeIndex), log.positon);
        // The hint reset too keeps a screw behind an intact lock held: the lock is shown, so it must hold.
        s->isLocks = log.isLocks;
        s->gameObject().SetActive(log.isActive);
        s->hingeJoints = log.hingeJoints;
    }
    // The joints about to be made read every pin's Box2D pose.
    engine::PhysicsWorld::Instance().SyncTransforms();
    for (size_t i = 0; i < std::min(level.Woods.size(), r.Woods.size()); ++i)
        if (Wood* w = level.Woods[i].get()) RestorePlank(level, *w, r.Woods[i]);
    if (auto* item = level.Item.get(); item && mode == Mode::Undo)
        item->transform().SetPosition(r.itemPositon);
}

}  // namespace pinwood
