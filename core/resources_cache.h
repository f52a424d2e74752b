#pragma once
// Typed loading of the game's own resources by path ("Sounds/sfx_wood", "Shops/Hats/3").

#include <memory>
#include <string_view>

#include "engine/resources/resources.h"

namespace pinwood {

class ResourcesCache {
  public:
    /// The resource of type T at `path`, or nullptr when there is none (callers check). Asks the engine's
    /// loader on every call; the engine keeps the loaded resources while anyone holds them.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return engine::Resources::Load<T>(path);
    }
};

}  // namespace pinwood
