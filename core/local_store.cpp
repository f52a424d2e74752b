/*
 * Keeps the chosen looks, the lists of active looks and the level progress in preferences, behind
 * typed getters and setters. Single choices go to engine::Prefs as integers; lists go through
 * PrefCodec, with two templates converting enumerators to int32_t and back. Nothing is cached
 * here, so a changed list counts only once it is passed to its setter.
 */
#include "core/local_store.h"

#include <string_view>

#include "core/pref_codec.h"
#include "engine/store/prefs.h"

namespace pinwood {
namespace {

// Progress is found by these exact strings; after a rename, the getters would fall back to the
// default list.
constexpr std::string_view kLevelActiveKey = "LS_Level_Active";
constexpr std::string_view kLevelPassKey = "LS_Level_Pass";

// Every look list holds Normal when nothing is stored, every level list level 1.
constexpr std::string_view kDefaultLooks = "0";
constexpr std::string_view kDefaultLevels = "1";

// Stored values are returned as they stand, even outside the enumeration.
template <typename Look>
std::vector<Look> GetLooks(std::string_view key) {
    std::vector<Look> looks;
    for (int32_t value : PrefCodec::GetNumberList(key, kDefaultLooks))
        looks.push_back(static_cast<Look>(value));
    return looks;
}

template <typename Look>
void SetLooks(std::string_view key, const std::vector<Look>& looks) {
    std::vector<int32_t> values;
    values.reserve(looks.size());
    // The enumerator's number is what gets stored, so renumbering a look type changes the meaning
    // of saved lists.
    for (Look look : looks)
        values.push_back(static_cast<int32_t>(look));
    PrefCodec::SetNumberList(key, values);
}

}  // namespace

SkinType LocalStore::GetSkinType() {
    return static_cast<SkinType>(engine::Prefs::GetInt(kSkinKey, 0));
}
// Stores the choice without checking it against the active list; the two are separate keys.
void LocalStore::SetSkinType(SkinType type) {
    engine::Prefs::SetInt(kSkinKey, static_cast<int32_t>(type));
}
std::vector<SkinType> LocalStore::GetSkinTypeActive() {
    return GetLooks<SkinType>(kSkinListKey);
}
void LocalStore::SetSkinTypeActive(const std::vector<SkinType>& types) {
    SetLooks(kSkinListKey, types);
}

ScrewType LocalStore::GetScrewType() {
    return static_cast<ScrewType>(engine::Prefs::GetInt(kScrewKey, 0));
}
void LocalStore::SetScrewType(ScrewType type) {
    engine::Prefs::SetInt(kScrewKey, static_cast<int32_t>(type));
}
std::vector<ScrewType> LocalStore::GetScrewTypeActive() {
    return GetLooks<ScrewType>(kScrewListKey);
}
void LocalStore::SetScrewTypeActive(const std::vector<ScrewType>& types) {
    SetLooks(kScrewListKey, types);
}

HatType LocalStore::GetHatType() {
    return static_cast<HatType>(engine::Prefs::GetInt(kHatKey, 0));
}
void LocalStore::SetHatType(HatType type) {
    engine::Prefs::SetInt(kHatKey, static_cast<int32_t>(type));
}
std::vector<HatType> LocalStore::GetHatTypeActive() {
    return GetLooks<HatType>(kHatListKey);
}
void LocalStore::SetHatTypeActive(const std::vector<HatType>& types) {
    SetLooks(kHatListKey, types);
}

// Level numbers are already int32_t, so they skip the look templates. Active and passed levels are
// separate lists, and setting one leaves the other alone.
std::vector<int32_t> LocalStore::GetLevelActive() {
    return PrefCodec::GetNumberList(kLevelActiveKey, kDefaultLevels);
}
void LocalStore::SetLevelActive(const std::vector<int32_t>& levels) {
    PrefCodec::SetNumberList(kLevelActiveKey, levels);
}
std::vector<int32_t> LocalStore::GetLevelPass() {
    return PrefCodec::GetNumberList(kLevelPassKey, kDefaultLevels);
}
void LocalStore::SetLevelPass(const std::vector<int32_t>& levels) {
    PrefCodec::SetNumberList(kLevelPassKey, levels);
}

}  // namespace pinwood
