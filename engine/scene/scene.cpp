#include "engine/scene/scene.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {
Scene* g_current = nullptr;
}

Scene::Scene() {
    assert(!g_current && "only one scene lives at a time");
    g_current = this;
}

Scene::~Scene() {
    Clear();
    g_current = nullptr;
}

Scene& Scene::Current() {
    assert(g_current && "no scene: create an engine::Runtime first");
    return *g_current;
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    if (parent) object.transform().SetParent(parent, false);
    return object;
}

void Scene::Destroy(GameObject& object) {
    if (object.destroying_) return;
    MarkDestroying(object);
    anyDestroying_ = true;
}

void Scene::MarkDestroying(GameObject& object) {
    object.destroying_ = true;
    for (Transform* child : object.transform().children())
        MarkDestroying(child->gameObject());
}

void Scene::Destroy(Component& component) {
    component.destroying_ = true;
    component.gameObject_->ForgetFound();
    anyDestroying_ = true;
}

bool Scene::Wants(const Component& c, PassId pass) {
    switch (pass) {
        case kUnstarted:
            return !c.started_;
        case kUpdating:
            return !c.started_ || (c.passes_ & Component::kUpdatePass);
        case kFixedUpdating:
            return c.passes_ & Component::kFixedUpdatePass;
        case kLateUpdating:
            return c.passes_ & Component::kLateUpdatePass;
        case kPassCount:
            break;
    }
    return false;
}

void Scene::Register(Component& c) {
    components_.push_back(&c);
    c.order_ = nextOrder_++;
    for (uint8_t p = 0; p < kPassCount; ++p) {
        if (!Wants(c, PassId(p))) continue;
        passes_[p].members.push_back(&c);
        c.listed_ |= 1 << p;
    }
}

void Scene::Rejoin(Component& c) {
    for (uint8_t p = 0; p < kPassCount; ++p) {
        const uint8_t bit = 1 << p;
        if (!Wants(c, PassId(p))) continue;
        if (c.listed_ & bit) {
            c.leaving_ &= ~bit;  // left during this walk and is back before the walk ends: it stays
            continue;
        }
        Pass& pass = passes_[p];
        auto at = std::lower_bound(pass.members.begin(), pass.members.end(), c.order_,
                                   [](const Component* m, uint64_t order) { return m->order_ < order; });
        size_t index = at - pass.members.begin();
        pass.members.insert(at, &c);
        c.listed_ |= bit;
        // Behind the walk's place it waits for the next walk, as it would have had it never left.
        if (pass.walking && index <= pass.cursor) ++pass.cursor;
    }
}

bool Scene::IsLive(const Component& c) {
    const GameObject& object = *c.gameObject_;
    return c.enabled_ && !c.destroying_ && object.activeInHierarchy_ && !object.destroying_;
}

template <class Fn>
void Scene::Walk(PassId id, Fn&& fn) {
    // Index loop: callbacks may add components (they join this pass), bring some back (Rejoin) or destroy
    // them (skipped from then on). `fn` returns false to drop the component from this pass; it leaves after
    // the walk, so the list stays whole while callbacks run.
    Pass& pass = passes_[id];
    const uint8_t bit = 1 << id;
    bool dropped = false;
    pass.walking = true;
    for (pass.cursor = 0; pass.cursor < pass.members.size(); ++pass.cursor) {
        Component& c = *pass.members[pass.cursor];
        if (!fn(c)) {
            c.leaving_ |= bit;
            dropped = true;
        }
    }
    pass.walking = false;
    if (!dropped) return;
    std::erase_if(pass.members, [bit](Component* c) {
        if (!(c->leaving_ & bit)) return false;
        c->leaving_ &= ~bit;
        c->listed_ &= ~bit;
        return true;
    });
}

// In every pass, a component that is not live leaves until Rejoin brings it back.
void Scene::RunStarts() {
    Walk(kUnstarted, [](Component& c) {
        if (c.started_ || !IsLive(c)) return false;
        c.started_ = true;
        c.Start();
        return false;
    });
}

void Scene::RunFixedUpdate() {
    Walk(kFixedUpdating, [](Component& c) {
        if (!IsLive(c)) return false;
        if (c.started_) c.FixedUpdate();
        return true;
    });
}

void Scene::RunUpdate() {
    Walk(kUpdating, [](Component& c) {
        bool updates = c.passes_ & Component::kUpdatePass;
        if (c.started_ && !updates) return false;
        if (!IsLive(c)) return false;
        if (!c.started_) {
            c.started_ = true;
            c.Start();
        }
        if (updates) c.Update();
        return updates;
    });
}

void Scene::RunLateUpdate() {
    Walk(kLateUpdating, [](Component& c) {
        if (!IsLive(c)) return false;
        if (c.started_) c.LateUpdate();
        return true;
    });
}

void Scene::Finalize(Component& c) {
    c.DeliverDisable();
    if (c.awoken_) c.OnDestroy();
}

void Scene::SweepDestroyed() {
    // OnDestroy may destroy more; repeat until nothing is left to sweep (bounded against ping-pong).
    for (int round = 0; anyDestroying_ && round < 16; ++round) {
        anyDestroying_ = false;
        // What is doomed now goes this round; what the callbacks below destroy waits for the next one, so
        // nothing is freed before its OnDisable/OnDestroy.
        for (auto& object : objects_)
            object->sweeping_ = object->destroying_;
        // Deliver callbacks first, while every object is still in place.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i];
            if (c && !c->swept_ && (c->destroying_ || c->gameObject_->sweeping_)) {
                c->swept_ = true;
                Finalize(*c);
            }
        }
        // A component added to a doomed object by a callback goes with its object, unannounced.
        auto leaving = [](Component* c) { return c && (c->swept_ || c->gameObject_->sweeping_); };
        std::erase_if(components_, leaving);
        for (Pass& pass : passes_)
            std::erase_if(pass.members, leaving);
        // Then free: detach doomed roots of doomed subtrees and drop the objects.
        for (auto& object : objects_) {
            if (object->sweeping_) {
                Transform& t = object->transform();
                if (t.parent() && !t.parent()->gameObject().sweeping_) t.Detach();
            } else {
                std::erase_if(object->components_,
                              [](const std::unique_ptr<Component>& c) { return c->swept_; });
                object->ForgetFound();
            }
        }
        std::vector<std::unique_ptr<GameObject>> doomed;
        for (auto& object : objects_) {
            if (object->sweeping_) doomed.push_back(std::move(object));
        }
        std::erase(objects_, nullptr);
        // Children are freed with their roots gone from the live list; clear links first so no destructor
        // walks a freed parent.
        for (auto& object : doomed) {
            object->transform().parent_ = nullptr;
            object->transform().children_.clear();
        }
        if (onFreeing_ && !doomed.empty()) onFreeing_();
        doomed.clear();
    }
}

void Scene::Clear() {
    for (auto& object : objects_) {
        if (!object->transform().parent()) Destroy(*object);
    }
    SweepDestroyed();
    objects_.clear();
    components_.clear();
    for (Pass& pass : passes_)
        pass.members.clear();
}

GameObject* Scene::Find(std::string_view name) const {
    for (auto& object : objects_) {
        if (object->name == name && !object->destroying_ && object->activeInHierarchy()) return object.get();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> roots;
    for (auto& object : objects_) {
        if (!object->transform().parent() && !object->destroying_) roots.push_back(object.get());
    }
    return roots;
}

}  // namespace engine
