#pragma once
// A named scene object with a tag, a layer, an own active flag, a Transform and components. Owned by its
// Scene; everyone else holds a Ref<GameObject>.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/hierarchy_version.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    /// Creates an object in the current scene, active, under `parent` (keeping local values as given).
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    /// Deferred: the object and its children go at the end of the frame; Refs read none after that.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    /// First object with that name that is active in the hierarchy, or nullptr.
    static GameObject* Find(std::string_view name);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    /// Cached: kept current by SetActive and SetParent, so the per-frame passes never walk the parents.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Delivers Awake/OnEnable or OnDisable to the components whose hierarchy activity changes.
    void SetActive(bool active);
    /// True from Destroy until the end-of-frame sweep.
    bool isDestroying() const { return destroying_; }
    /// Grows each time the object leaves the active hierarchy; routines and delayed calls compare it to die
    /// with a deactivation even when the object is active again by the time they look.
    uint32_t activationEpoch() const { return activationEpoch_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Attach(std::move(owned), Component::PassesOf<T>());
        return component;
    }
    /// The first component of type T not being destroyed, or nullptr. Remembered by type until the set of
    /// components changes, so a hot path pays for the search once.
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(Lookup<T>().first);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> all;
        ForEachComponent<T>([&](T& t) { all.push_back(&t); });
        return all;
    }
    /// Calls `fn` with each component of type T not being destroyed, in order, without gathering them.
    template <class T, class Fn>
    void ForEachComponent(Fn&& fn) const {
        Found found = Lookup<T>();
        if (found.count == 1) return fn(*static_cast<T*>(found.first));
        if (found.count == 0) return;
        for (T* t : Scan<T>())
            fn(*t);
    }
    /// This object's and its descendants' components of type T, depth first; inactive ones on request.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> found;
        CollectInChildren<T>(*this, includeInactive, found);
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        auto found = GetComponentsInChildren<T>(includeInactive);
        return found.empty() ? nullptr : found.front();
    }
    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent()) {
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Internal: called when a change above may have changed this object's hierarchy activity.
    void OnHierarchyActiveMaybeChanged(bool wasActive);

  private:
    friend class Scene;
    // What a search by type found: the first match (as T*) and how many there are.
    struct Found {
        const void* type;
        void* first;
        int count;
    };
    template <class T>
    static constexpr char kTypeKey = 0;  // its address names T
    template <class T>
    Found Lookup() const {
        for (const Found& f : found_)
            if (f.type == &kTypeKey<T>) return f;
        std::vector<T*> all = Scan<T>();
        Found found{&kTypeKey<T>, all.empty() ? nullptr : all.front(), static_cast<int>(all.size())};
        found_.push_back(found);
        return found;
    }
    template <class T>
    std::vector<T*> Scan() const {
        std::vector<T*> all;
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) all.push_back(t);
        }
        return all;
    }
    /// The set of components changed: searches by type start afresh, and so do kept walks.
    void ForgetFound() {
        found_.clear();
        HierarchyVersion::Bump();
    }
    void Attach(std::unique_ptr<Component> component, uint8_t passes);
    void DeliverActivation(bool active);
    void RefreshActiveInHierarchy();
    template <class T>
    static void CollectInChildren(GameObject& object, bool includeInactive, std::vector<T*>& found) {
        if (!includeInactive && !object.activeInHierarchy()) return;
        for (T* c : object.GetComponents<T>())
            found.push_back(c);
        for (Transform* child : object.transform_.children()) {
            CollectInChildren<T>(child->gameObject(), includeInactive, found);
        }
    }

    Scene& scene_;
    // The flags sit beside the transform: a tween asks isDestroying() of the object it is about to move.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool sweeping_ = false;  // doomed when the current sweep round began
    uint32_t activationEpoch_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<Found> found_;
};

}  // namespace engine
