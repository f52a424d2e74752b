#pragma once
// The process's preference store behind static calls: a file store once opened, an in-memory one until then.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/store/preference_store.h"

namespace engine {

/// Static facade over the one open store of the process. Main thread only.
class Prefs {
  public:
    /// Replaces the current store with `directory`/prefs.db; false when only an in-memory stand-in could
    /// open.
    static bool Open(const std::string& directory);
    /// Replaces the current store with a fresh, empty in-memory one (tests call this in SetUp).
    static void OpenInMemory();

    static int32_t GetInt(std::string_view key, int32_t fallback = 0) {
        return Store().GetInt(key, fallback);
    }
    static float GetFloat(std::string_view key, float fallback = 0.0f) {
        return Store().GetFloat(key, fallback);
    }
    static std::string GetString(std::string_view key, std::string_view fallback = {}) {
        return Store().GetString(key, fallback);
    }
    static void SetInt(std::string_view key, int32_t value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static void Save() { Store().Save(); }

    /// The open store; valid until the next Open or OpenInMemory.
    static PreferenceStore& Store();
};

}  // namespace engine
