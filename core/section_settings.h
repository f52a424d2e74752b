#pragma once
// Progress counters, the all-won flag and the sound switches, as kept in the preference store.

#include <cstdint>

namespace pinwood {

/// Stateless: every read goes to the store, every write goes to the store at once. No setter clamps;
/// callers clamp level numbers into 0..TotalLevel before writing.
class SectionSettings {
  public:
    /// The number of playable levels (1..TotalLevel).
    static constexpr int32_t TotalLevel = 80;

    /// Highest level reached; 1 until written.
    static int32_t BiggestPlayLevel();
    static void SetBiggestPlayLevel(int32_t level);
    /// Level to load next; until written it follows BiggestPlayLevel.
    static int32_t CurrentLevel();
    static void SetCurrentLevel(int32_t level);
    /// The last level has been won; false until written.
    static bool IsWinAll();
    static void SetIsWinAll(bool value);
    /// Sound effects on; true until written.
    static bool SoundEnable();
    static void SetSoundEnable(bool value);
    /// Background music on; true until written.
    static bool MusicEnable();
    static void SetMusicEnable(bool value);
};

}  // namespace pinwood
