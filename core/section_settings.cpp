/*
 * Each getter and setter maps one setting to one store key; level numbers go straight to the store
 * as integers, switches pass through PrefCodec as 1 or 0. The fallback given to each read is the
 * value a fresh player sees.
 */
#include "core/section_settings.h"

#include <string_view>

#include "core/pref_codec.h"
#include "engine/store/prefs.h"

namespace pinwood {
namespace {

// These texts are the names under which values are already saved; changing one makes the old value
// unreachable and the setting reads as its fallback.
constexpr std::string_view kBiggestPlayLevelKey = "BiggestPlayLevelKey";
constexpr std::string_view kCurrentLevelKey = "CurrentLevelKey";
constexpr std::string_view kWinAllKey = "WinAllKey";
constexpr std::string_view kSoundKey = "SoundKey";
constexpr std::string_view kMusicKey = "MusicKey";

}  // namespace

int32_t SectionSettings::BiggestPlayLevel() {
    return engine::Prefs::GetInt(kBiggestPlayLevelKey, 1);
}
void SectionSettings::SetBiggestPlayLevel(int32_t level) {
    engine::Prefs::SetInt(kBiggestPlayLevelKey, level);
}

// Read at the moment of asking, so a fresh player's current level keeps up with the biggest one reached.
int32_t SectionSettings::CurrentLevel() {
    // With 7 stored as the biggest level and no current level, this gives 7; with neither stored
    // it gives 1. After the first SetCurrentLevel it no longer follows.
    return engine::Prefs::GetInt(kCurrentLevelKey, BiggestPlayLevel());
}
void SectionSettings::SetCurrentLevel(int32_t level) {
    engine::Prefs::SetInt(kCurrentLevelKey, level);
}

bool SectionSettings::IsWinAll() {
    return PrefCodec::GetBool(kWinAllKey, false);
}
void SectionSettings::SetIsWinAll(bool value) {
    PrefCodec::SetBool(kWinAllKey, value);
}
bool SectionSettings::SoundEnable() {
    return PrefCodec::GetBool(kSoundKey, true);
}
void SectionSettings::SetSoundEnable(bool value) {
    PrefCodec::SetBool(kSoundKey, value);
}
bool SectionSettings::MusicEnable() {
    return PrefCodec::GetBool(kMusicKey, true);
}
void SectionSettings::SetMusicEnable(bool value) {
    PrefCodec::SetBool(kMusicKey, value);
}

}  // namespace pinwood
