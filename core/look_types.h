#pragma once
// The cosmetic looks a player owns and wears, stored and exchanged as their integer values.

#include <cstdint>
#include <string_view>

namespace pinwood {

/// Hand skins; the value also names the skin's pictures and animation skin.
enum class SkinType : int32_t {
    Normal = 0,
    Skin_1,
    Skin_2,
    Skin_3,
    Skin_4,
    Skin_5,
    Skin_6,
    Skin_7,
    Skin_8,
    Skin_9,
    Skin_10,
    Skin_11,
    Skin_12,
    Skin_13,
    Skin_14,
    Skin_15,
    Skin_16,
    Skin_17,
    Skin_18,
};

/// Screw looks.
enum class ScrewType : int32_t {
    Normal = 0,
    Screw_1,
    Screw_2,
    Screw_3,
    Screw_4,
    Screw_5,
    Screw_6,
    Screw_7,
    Screw_8,
    Screw_9,
    Screw_10,
    Screw_11,
    Screw_12,
    Screw_13,
    Screw_14,
    Screw_15,
};

/// Hats.
enum class HatType : int32_t {
    Normal = 0,
    Hat_1,
    Hat_2,
    Hat_3,
    Hat_4,
    Hat_5,
    Hat_6,
    Hat_7,
    Hat_8,
    Hat_9,
    Hat_10,
    Hat_11,
    Hat_12,
    Hat_13,
    Hat_14,
    Hat_15,
    Hat_16,
    Hat_17,
    Hat_18,
    Hat_19,
    Hat_20,
    Hat_21,
    Hat_22,
    Hat_23,
    Hat_24,
    Hat_25,
    Hat_26,
};

/// How many values a kind of look has, Normal included, and the folder of its shop pictures.
template <class Look>
struct LookKind;
template <>
struct LookKind<SkinType> {
    static constexpr int32_t kCount = 19;
    static constexpr std::string_view kShopFolder = "Shops/Skins/";
    static constexpr std::string_view kRewardName = "NEW OUTFIT";
};
template <>
struct LookKind<ScrewType> {
    static constexpr int32_t kCount = 16;
    static constexpr std::string_view kShopFolder = "Shops/Screws/";
    static constexpr std::string_view kRewardName = "NEW SCREW";
};
template <>
struct LookKind<HatType> {
    static constexpr int32_t kCount = 27;
    static constexpr std::string_view kShopFolder = "Shops/Hats/";
    static constexpr std::string_view kRewardName = "NEW HAT";
};

/// Whether a value (perhaps read from the store) names a look of its kind.
template <class Look>
constexpr bool IsKnownLook(Look look) {
    return static_cast<int32_t>(look) >= 0 && static_cast<int32_t>(look) < LookKind<Look>::kCount;
}

}  // namespace pinwood
