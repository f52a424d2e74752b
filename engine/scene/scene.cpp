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
    anyDestroying_ = true;
}

template <class Fn>
void Scene::ForEachLive(Fn&& fn) {
    // Index loop: callbacks may add components (they join this pass) or destroy them (skipped from then on).
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c || c->destroying_ || c->gameObject_->destroying_ || !c->isActiveAndEnabled()) continue;
        fn(*c);
    }
}

void Scene::RunStarts() {
    ForEachLive([](Component& c) {
        if (c.started_) return;
        c.started_ = true;
        c.Start();
    });
}

void Scene::RunFixedUpdate() {
    ForEachLive([](Component& c) {
        if (c.started_) c.FixedUpdate();
    });
}

void Scene::RunUpdate() {
    ForEachLive([](Component& c) {
        if (!c.started_) {
            c.started_ = true;
            c.Start();
        }
        c.Update();
    });
}

void Scene::RunLateUpdate() {
    ForEachLive([](Component& c) {
        if (c.started_) c.LateUpdate();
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
        // Deliver callbacks first, while every object is still in place.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i];
            if (c && (c->destroying_ || c->gameObject_->destroying_)) {
                components_[i] = nullptr;
                Finalize(*c);
            }
        }
        // Then free: detach doomed roots of doomed subtrees and drop the objects.
        for (auto& object : objects_) {
            if (object->destroying_) {
                Transform& t = object->transform();
                if (t.parent() && !t.parent()->gameObject().destroying_) t.Detach();
            } else {
                std::erase_if(object->components_,
                              [](const std::unique_ptr<Component>& c) { return c->destroying_; });
            }
        }
        std::vector<std::unique_ptr<GameObject>> doomed;
        for (auto& object : objects_) {
            if (object->destroying_) doomed.push_back(std::move(object));
        }
        std::erase(objects_, nullptr);
        // Children are freed with their roots gone from the live list; clear links first so no destructor
        // walks a freed parent.
        for (auto& object : doomed) {
            object->transform().parent_ = nullptr;
            object->transform().children_.clear();
        }
        doomed.clear();
    }
    std::erase(components_, nullptr);
}

void Scene::Clear() {
    for (auto& object : objects_) {
        if (!object->transform().parent()) Destroy(*object);
    }
    SweepDestroyed();
    objects_.clear();
    components_.clear();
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
