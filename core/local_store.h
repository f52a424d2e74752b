#pragma once
// The player's chosen and owned looks and the two level lists, as kept in the preference store.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/look_types.h"

namespace pinwood {

/// Stateless: every read goes to the store and returns a new list; every write goes to the store at once.
class LocalStore {
  public:
    // The hand-skin keys say "Hand" although the looks are skins: the stored names stay as they have
    // always been.
    static constexpr std::string_view kSkinKey = "LS_HandType";
    static constexpr std::string_view kSkinListKey = "LS_HandType_Active";
    static constexpr std::string_view kScrewKey = "LS_ScrewType";
    static constexpr std::string_view kScrewListKey = "LS_ScrewType_Active";
    static constexpr std::string_view kHatKey = "LS_HatType";
    static constexpr std::string_view kHatListKey = "LS_HatType_Active";

    static SkinType GetSkinType();
    static void SetSkinType(SkinType type);
    static std::vector<SkinType> GetSkinTypeActive();
    static void SetSkinTypeActive(const std::vector<SkinType>& types);

    static ScrewType GetScrewType();
    static void SetScrewType(ScrewType type);
    static std::vector<ScrewType> GetScrewTypeActive();
    static void SetScrewTypeActive(const std::vector<ScrewType>& types);

    static HatType GetHatType();
    static void SetHatType(HatType type);
    static std::vector<HatType> GetHatTypeActive();
    static void SetHatTypeActive(const std::vector<HatType>& types);

    /// Levels above the biggest level reached that were unlocked from the level list.
    static std::vector<int32_t> GetLevelActive();
    static void SetLevelActive(const std::vector<int32_t>& levels);
    /// Levels passed.
    static std::vector<int32_t> GetLevelPass();
    static void SetLevelPass(const std::vector<int32_t>& levels);
};

}  // namespace pinwood
