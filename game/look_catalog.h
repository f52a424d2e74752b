#pragma once
// What the game knows about each kind of look, the same for skins, screws and hats: which looks a player
// does not own yet, the shop picture of a look, and how a stored value outside the kind is read.

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/look_types.h"
#include "core/resources_cache.h"
#include "engine/log/debug_log.h"
#include "engine/render/texture.h"

namespace pinwood {

class LookCatalog {
  public:
    /// Every look of the kind that `owned` does not hold, in enumeration order (Normal first).
    template <class Look>
    static std::vector<Look> Unowned(const std::vector<Look>& owned) {
        std::vector<Look> missing;
        for (int32_t v = 0; v < LookKind<Look>::kCount; ++v)
            if (std::find(owned.begin(), owned.end(), static_cast<Look>(v)) == owned.end())
                missing.push_back(static_cast<Look>(v));
        return missing;
    }

    /// The shop picture ("Shops/Hats/3"); a value outside the kind gets Normal's picture.
    template <class Look>
    static std::shared_ptr<engine::Texture> Sprite(Look look) {
        int32_t value = IsKnownLook(look) ? static_cast<int32_t>(look) : 0;
        std::string path = std::string(LookKind<Look>::kShopFolder) + std::to_string(value);
        auto sprite = ResourcesCache::Load<engine::Texture>(path);
        if (!sprite) engine::Debug::LogWarning("no shop picture " + path);
        return sprite;
    }

    /// The look to wear for a stored choice: Normal, with a warning naming the key, when the value is not
    /// a look of the kind. The store keeps what it holds.
    template <class Look>
    static Look Wearable(Look stored, std::string_view key) {
        if (IsKnownLook(stored)) return stored;
        engine::Debug::LogWarning(std::string(key) + ": stored look " +
                                  std::to_string(static_cast<int32_t>(stored)) +
                                  " is unknown; wearing Normal");
        return Look::Normal;
    }

    /// Warns about owned values that are not looks of the kind. They stay in the list, so writing the list
    /// back loses nothing, and no query offers or shows them.
    template <class Look>
    static void WarnUnknown(const std::vector<Look>& owned, std::string_view key) {
        for (Look look : owned)
            if (!IsKnownLook(look))
                engine::Debug::LogWarning(std::string(key) + ": owned look " +
                                          std::to_string(static_cast<int32_t>(look)) +
                                          " is unknown; ignored");
    }
};

}  // namespace pinwood
