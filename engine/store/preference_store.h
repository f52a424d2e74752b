#pragma once
// Key-value preference store on SQLite: integers, floats and strings by key, every write committed at once.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// One open store: a database file `prefs.db` in a directory, or a private in-memory database.
/// Move-only; the connection closes when the store is destroyed. Main thread only.
class PreferenceStore {
  public:
    /// The file name of the store inside its directory.
    static constexpr const char* kFileName = "prefs.db";

    /// Opens or creates `directory`/prefs.db. A damaged file is moved aside to prefs.db.broken-<unix time>
    /// and a fresh store starts; if the file cannot be opened for writing, an in-memory store holding what
    /// the file holds (when it can be read) stands in, and IsReadOnly() says so.
    static PreferenceStore OpenFile(const std::string& directory);
    /// A fresh, empty store that lives in memory only.
    static PreferenceStore OpenInMemory();

    PreferenceStore(PreferenceStore&&) noexcept;
    PreferenceStore& operator=(PreferenceStore&&) noexcept;
    ~PreferenceStore();

    /// Absent keys, and keys holding another type (logged as a warning), read as `fallback`.
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    /// Each setter commits before it returns. A write that fails (a disk that filled, a file system that
    /// turned read-only) is kept in memory, so reads return it, and is written again with the next write and
    /// at Save(); it returns false, with one warning line for each kind of failure, not one for each key.
    bool SetInt(std::string_view key, int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    /// Writes again what earlier writes could not (every other write is on disk when it returns); the game
    /// calls it at quit. False while something is still unsaved.
    bool Save();

    /// True when backed by a file (false for the in-memory store and the stand-in after an open failure).
    bool IsFileBacked() const { return fileBacked_; }
    /// True when a file store was asked for but could not be written: values live in memory for this run.
    bool IsReadOnly() const { return readOnly_; }
    /// True while writes that failed after the store opened are kept in memory only.
    bool HasUnsavedWrites() const { return !unsaved_.empty(); }
    /// Whether the player's progress is being lost now: a store that cannot be written, or unsaved writes.
    bool IsLosingProgress() const { return readOnly_ || HasUnsavedWrites(); }

    /// The SQLite connection and its prepared statements; defined where the store is.
    struct Connection;

    /// A value as written: monostate for a deleted key.
    using Value = std::variant<std::monostate, int32_t, double, std::string>;

  private:
    explicit PreferenceStore(std::unique_ptr<Connection> connection, bool fileBacked);
    /// Commits `key` = `value` (and every kept write with it); keeps them all when that fails.
    bool Commit(std::string_view key, Value value);
    /// The kept write of `key`, if any.
    const Value* FindUnsaved(std::string_view key) const;
    void WarnFailure(int sqliteResult);

    std::unique_ptr<Connection> connection_;
    std::map<std::string, Value, std::less<>> unsaved_;
    std::set<int> failuresWarned_;  ///< SQLite result codes already warned about since the last good write
    bool fileBacked_ = false;
    bool readOnly_ = false;
};

}  // namespace engine
