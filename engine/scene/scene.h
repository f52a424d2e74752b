#pragma once
// The one scene of the running game: owns every GameObject, runs the per-frame lifecycle passes and sweeps
// destroyed objects at the end of the frame. Iterates by index and holds no reference across a callback, so
// callbacks may create and destroy freely.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/game_object.h"

namespace engine {

class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene of the running runtime; there is exactly one while a Runtime lives.
    static Scene& Current();

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    /// Delivers OnDisable/OnDestroy to what was destroyed this frame and frees it.
    void SweepDestroyed();
    /// Destroys everything at once (the runtime's end).
    void Clear();
    /// Called by the sweep just before it frees what was destroyed, while all of it is still in place:
    /// whoever keeps plain pointers to objects lets go of the destroying ones there.
    void OnFreeing(std::function<void()> hook) { onFreeing_ = std::move(hook); }

    GameObject* Find(std::string_view name) const;
    std::vector<GameObject*> Roots() const;
    size_t objectCount() const { return objects_.size(); }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (Component* c : components_) {
            if (auto* t = dynamic_cast<T*>(c); t && !c->destroying_ && c->isActiveAndEnabled())
                found.push_back(t);
        }
        return found;
    }

    /// Internal: the component just became active and enabled; it takes its place again in the passes it
    /// left while it was not.
    void Rejoin(Component& component);

  private:
    friend class GameObject;
    // Each pass walks only who may have something to do in it, in creation order, so skipping the rest
    // changes nothing. A component leaves `kUnstarted` once started, `kUpdating` once started if it does
    // not override Update, every pass while it is inactive or disabled (until Rejoin), and every pass when
    // it is freed. So a board full of hidden pieces costs the frame nothing.
    enum PassId : uint8_t { kUnstarted, kUpdating, kFixedUpdating, kLateUpdating, kPassCount };
    struct Pass {
        std::vector<Component*> members;  // sorted by Component::order_
        size_t cursor = 0;                // the walk's place, while `walking`
        bool walking = false;
    };
    void Register(Component& component);
    void MarkDestroying(GameObject& object);
    void Finalize(Component& component);
    static bool IsLive(const Component& c);
    static bool Wants(const Component& c, PassId pass);
    template <class Fn>
    void Walk(PassId pass, Fn&& fn);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order
    Pass passes_[kPassCount];
    uint64_t nextOrder_ = 0;
    bool anyDestroying_ = false;
    std::function<void()> onFreeing_;
};

}  // namespace engine
