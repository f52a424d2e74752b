#pragma once
// The player's chosen and owned looks and the two level lists, as kept in the preference store.

#include <cstdint>
#include <vector>

#include "core/look_types.h"

namespace pinwood {

/// Stateless: every read goes to the store and returns a new list; every write goes to the store at once.
class LocalStore {
  public:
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
