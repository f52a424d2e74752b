#pragma once
// Base of the persistent service managers (ads, cloud services, cross-promotion) and the bridge: one
// instance per class, found or created on first lookup, living for the whole run; none once shutdown began.
//
// T names its scene object with `static constexpr std::string_view kName`. The game has one scene that
// lives for the whole run, so surviving scene changes needs nothing here. Each engine::Runtime is one
// launch of the app: a new runtime starts with no instance and the quit flag clear.

#include <mutex>
#include <string>
#include <string_view>

#include "engine/app/runtime.h"
#include "engine/log/debug_log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace pinwood {

template <class T, engine::LogLevel kLateLookupLevel = engine::LogLevel::Warning>
class SingletonServices : public engine::Component {
  public:
    /// Main thread. The registered T, created on demand; nullptr (with a log line) once the registered
    /// instance was destroyed at shutdown, and then nothing is created.
    static T* Instance() {
        StartOfRun();
        if (applicationIsQuitting) {
            engine::Debug::Write(kLateLookupLevel, "[Singleton] Instance '" + std::string(T::kName) +
                                                       "' already destroyed on application quit. Won't "
                                                       "create again - returning null.");
            return nullptr;
        }
        if (T* registered = instance.get()) return registered;
        std::lock_guard lock(lockObject);
        if (!instance) {
            auto existing = engine::Scene::Current().FindObjectsOfType<T>();
            // Attaching runs the creation hook, which registers the new component.
            instance = existing.empty() ? &engine::GameObject::Create(std::string(T::kName)).AddComponent<T>()
                                        : existing.front();
        }
        return instance.get();
    }

    /// Whether this component is the registered instance (a duplicate is on its way out).
    bool isRegistered() const { return instance.get() == this; }

  protected:
    /// Creation hook: a second instance destroys its object; the first registers itself.
    void Awake() override {
        StartOfRun();
        if (instance && !isRegistered()) {
            engine::GameObject::Destroy(&gameObject());
            return;
        }
        instance = static_cast<T*>(this);
    }

    /// Destruction hook: the registered instance going means the app is shutting down.
    void OnDestroy() override {
        if (isRegistered()) applicationIsQuitting = true;
    }

  private:
    static void StartOfRun() {
        if (run == engine::Runtime::generation()) return;
        run = engine::Runtime::generation();
        instance.Reset();
        applicationIsQuitting = false;
    }

    static inline engine::Ref<T> instance;
    static inline std::mutex lockObject;
    static inline bool applicationIsQuitting = false;
    static inline uint64_t run = 0;
};

}  // namespace pinwood
