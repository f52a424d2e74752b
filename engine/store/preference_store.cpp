#include "engine/store/preference_store.h"

#include <sqlite3.h>

#include <stdlib.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/log/debug_log.h"
#include "engine/store/wal_checkpointer.h"

namespace engine {

struct PreferenceStore::Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    std::unique_ptr<WalCheckpointer> checkpointer;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        checkpointer.reset();  // its connection first, so closing this one copies back what is left
        for (sqlite3_stmt* statement : {select, upsert, remove, removeAll})
            sqlite3_finalize(statement);
        sqlite3_close(db);
    }
};

namespace {

namespace fs = std::filesystem;

// Values keep the storage class they were bound with: the value column has no declared type.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

enum class OpenOutcome { Ok, Damaged, Failed };

struct OpenResult {
    OpenOutcome outcome = OpenOutcome::Failed;
    std::string reason;
};

// Resets a statement when a call is done with it, so no read keeps a transaction open.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }

  private:
    sqlite3_stmt* statement_;
};

// Not-a-database, corruption and a table of the wrong shape mean the file is not ours to use; anything else
// (busy, read-only, disk full, no such directory) says nothing about the file, so it is never moved aside.
OpenOutcome Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_ERROR:
            return OpenOutcome::Damaged;
        default:
            return OpenOutcome::Failed;
    }
}

OpenResult Fail(sqlite3* db, int rc, std::string_view step) {
    return {Classify(rc), std::string(step) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc))};
}

// Runs a statement that yields at most one text row (a pragma) and hands back that text.
int QueryText(sqlite3* db, const char* sql, std::string& text) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            const unsigned char* value = sqlite3_column_text(statement, 0);
            text = value ? reinterpret_cast<const char*>(value) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return rc;
}

OpenResult Prepare(PreferenceStore::Connection& c) {
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {"SELECT value FROM prefs WHERE key = ?1", &c.select},
        {"INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", &c.upsert},
        {"DELETE FROM prefs WHERE key = ?1", &c.remove},
        {"DELETE FROM prefs", &c.removeAll},
    };
    for (auto [sql, slot] : statements) {
        int rc = sqlite3_prepare_v3(c.db, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
        if (rc != SQLITE_OK) return Fail(c.db, rc, "reading the schema");
    }
    return {OpenOutcome::Ok, {}};
}

OpenResult OpenDatabase(const std::string& path, bool inMemory, PreferenceStore::Connection& c) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | (inMemory ? SQLITE_OPEN_MEMORY : 0);
    int rc = sqlite3_open_v2(path.c_str(), &c.db, flags, nullptr);
    if (rc != SQLITE_OK) return {OpenOutcome::Failed, std::string("opening: ") + sqlite3_errstr(rc)};
    sqlite3_extended_result_codes(c.db, 1);
    // Another copy of the game holding the file briefly must not look like a failure.
    sqlite3_busy_timeout(c.db, 2000);

    if (!inMemory) {
        std::string check;
        rc = QueryText(c.db, "PRAGMA quick_check", check);
        if (rc != SQLITE_OK) return Fail(c.db, rc, "checking");
        if (check != "ok") return {OpenOutcome::Damaged, "integrity check: " + check};
    }
    // The schema is read before anything is written, so a file that is not ours is moved aside unchanged.
    rc = sqlite3_exec(c.db, kSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(c.db, rc, "creating the table");
    if (OpenResult prepared = Prepare(c); prepared.outcome != OpenOutcome::Ok) return prepared;
    if (inMemory) return {OpenOutcome::Ok, {}};

    std::string mode;
    rc = QueryText(c.db, "PRAGMA journal_mode = WAL", mode);
    if (rc != SQLITE_OK) return Fail(c.db, rc, "setting the journal mode");
    if (mode != "wal") Debug::LogWarning("Preference store \"" + path + "\" runs in journal mode " + mode);
    // A commit reaches the WAL file (the OS page cache) before it returns: a killed process loses nothing.
    rc = sqlite3_exec(c.db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(c.db, rc, "setting the sync mode");
    // The log is copied back into the file on a thread of its own, never inside a write.
    if (mode == "wal") {
        c.checkpointer = std::make_unique<WalCheckpointer>(path);
        c.checkpointer->Watch(c.db);
    }
    // A file that opens and reads may still refuse every write (no room or right for its shared-memory
    // file): take the write lock once, so that shows now and not as progress silently lost.
    rc = sqlite3_exec(c.db, "BEGIN IMMEDIATE; COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
        return {OpenOutcome::Failed, std::string("writing: ") + sqlite3_errmsg(c.db)};
    }
    return {OpenOutcome::Ok, {}};
}

// The damaged file and its WAL/shared-memory companions keep their data under a name of their own.
bool MoveAside(const std::string& path, std::string& movedTo) {
    std::string base = path + ".broken-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    movedTo = base;
    std::error_code ec;
    for (int n = 1; fs::exists(movedTo, ec); ++n)
        movedTo = base + "." + std::to_string(n);
    fs::rename(path, movedTo, ec);
    if (ec) {
        Debug::LogError("Preference store: cannot move damaged \"" + path + "\" aside: " + ec.message());
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        if (!fs::exists(path + suffix, ec)) continue;
        fs::rename(path + suffix, movedTo + suffix, ec);
        if (ec)
            Debug::LogError("Preference store: cannot move \"" + path + suffix + "\" aside: " + ec.message());
    }
    return true;
}

// Copies every row of `from` into `to` with SQLite's backup.
bool CopyDatabase(sqlite3* from, sqlite3* to) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) return false;
    int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    return rc == SQLITE_DONE;
}

// Reads the file at `path` into the in-memory `to`: opened read-only where it lies, or, when its WAL cannot
// be read there (no shared-memory file and no room or right to make one), from a copy in a private
// temporary folder. The file itself is never written.
bool ReadInto(const std::string& path, sqlite3* to) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    auto copyFrom = [&](const std::string& file, int flags) {
        sqlite3* from = nullptr;
        bool ok = sqlite3_open_v2(file.c_str(), &from, flags, nullptr) == SQLITE_OK && CopyDatabase(from, to);
        sqlite3_close(from);
        return ok;
    };
    if (copyFrom(path, SQLITE_OPEN_READONLY)) return true;
    std::string folder = (fs::temp_directory_path(ec) / "pinwood-prefs-XXXXXX").string();
    if (ec || !mkdtemp(folder.data())) return false;
    std::string copy = (fs::path(folder) / PreferenceStore::kFileName).string();
    bool copied = fs::copy_file(path, copy, ec);
    if (copied && fs::exists(path + "-wal", ec)) copied = fs::copy_file(path + "-wal", copy + "-wal", ec);
    bool ok = copied && copyFrom(copy, SQLITE_OPEN_READWRITE);
    fs::remove_all(folder, ec);
    return ok;
}

const char* TypeName(int sqliteType) {
    switch (sqliteType) {
        case SQLITE_INTEGER:
            return "an integer";
        case SQLITE_FLOAT:
            return "a float";
        case SQLITE_TEXT:
            return "a string";
        case SQLITE_BLOB:
            return "a blob";
        default:
            return "nothing";
    }
}

void BindKey(sqlite3_stmt* statement, std::string_view key) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

// Steps the key's select; true when a row of `wanted` type is ready to read. Other types are warned about.
bool FindValue(const PreferenceStore::Connection& c, std::string_view key, int wanted) {
    BindKey(c.select, key);
    int rc = sqlite3_step(c.select);
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) {
        Debug::LogError("Preference store: reading \"" + std::string(key) +
                        "\" failed: " + sqlite3_errmsg(c.db));
        return false;
    }
    int stored = sqlite3_column_type(c.select, 0);
    if (stored == wanted) return true;
    Debug::LogWarning("Preference \"" + std::string(key) + "\" holds " + TypeName(stored) + ", not " +
                      TypeName(wanted) + "; using the default");
    return false;
}

bool Run(const PreferenceStore::Connection& c, sqlite3_stmt* statement, std::string_view what,
         std::string_view key = {}) {
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return true;
    Debug::LogError("Preference store: " + std::string(what) +
                    (key.empty() ? "" : " \"" + std::string(key) + "\"") +
                    " failed: " + sqlite3_errmsg(c.db));
    return false;
}

// Writes one key (a value, or monostate to delete it) in the statement's own transaction, or in the one open.
int Apply(const PreferenceStore::Connection& c, std::string_view key, const PreferenceStore::Value& value) {
    sqlite3_stmt* statement = std::holds_alternative<std::monostate>(value) ? c.remove : c.upsert;
    StatementUse use(statement);
    BindKey(statement, key);
    if (const auto* i = std::get_if<int32_t>(&value)) sqlite3_bind_int(statement, 2, *i);
    if (const auto* f = std::get_if<double>(&value)) sqlite3_bind_double(statement, 2, *f);
    if (const auto* text = std::get_if<std::string>(&value))
        sqlite3_bind_text(statement, 2, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    int rc = sqlite3_step(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

PreferenceStore::PreferenceStore(std::unique_ptr<Connection> connection, bool fileBacked)
    : connection_(std::move(connection)), fileBacked_(fileBacked) {}
PreferenceStore::PreferenceStore(PreferenceStore&&) noexcept = default;
PreferenceStore& PreferenceStore::operator=(PreferenceStore&&) noexcept = default;
PreferenceStore::~PreferenceStore() = default;

PreferenceStore PreferenceStore::OpenFile(const std::string& directory) {
    const std::string path = (fs::path(directory) / kFileName).string();
    std::error_code ec;
    fs::create_directories(directory, ec);  // a failure shows up as the open's own error below
    auto connection = std::make_unique<Connection>();
    OpenResult result = OpenDatabase(path, false, *connection);
    if (result.outcome == OpenOutcome::Damaged) {
        // A normal close would checkpoint into the damaged file and delete its WAL: close it as it stands.
        sqlite3_db_config(connection->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        connection.reset();
        std::string movedTo;
        if (MoveAside(path, movedTo)) {
            Debug::LogError("Preference store \"" + path + "\" is damaged (" + result.reason +
                            "); moved it to \"" + movedTo + "\" and started a fresh store");
            connection = std::make_unique<Connection>();
            result = OpenDatabase(path, false, *connection);
        }
    }
    if (result.outcome == OpenOutcome::Ok) return PreferenceStore(std::move(connection), true);
    connection.reset();
    // The player's progress still shows: what the file holds is read into memory, and nothing is saved.
    auto memory = std::make_unique<Connection>();
    bool read = sqlite3_open_v2(":memory:", &memory->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY,
                                nullptr) == SQLITE_OK &&
                ReadInto(path, memory->db) &&
                sqlite3_exec(memory->db, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK &&
                Prepare(*memory).outcome == OpenOutcome::Ok;
    if (read) {
        Debug::LogError("Preference store \"" + path + "\" cannot be written (" + result.reason +
                        "); its progress is read, but nothing is saved this run");
        PreferenceStore store(std::move(memory), false);
        store.readOnly_ = true;
        return store;
    }
    Debug::LogError("Preference store \"" + path + "\" cannot be used (" + result.reason +
                    "); settings are kept in memory for this run and not saved");
    PreferenceStore store = OpenInMemory();
    store.readOnly_ = true;
    return store;
}

PreferenceStore PreferenceStore::OpenInMemory() {
    auto connection = std::make_unique<Connection>();
    OpenResult result = OpenDatabase(":memory:", true, *connection);
    if (result.outcome != OpenOutcome::Ok)
        Debug::LogError("In-memory preference store failed: " + result.reason);
    return PreferenceStore(std::move(connection), false);
}

const PreferenceStore::Value* PreferenceStore::FindUnsaved(std::string_view key) const {
    auto it = unsaved_.find(key);
    return it == unsaved_.end() ? nullptr : &it->second;
}

namespace {

// A kept write of the wrong type reads as the fallback, as a stored one does.
template <typename T>
const T* KeptAs(const PreferenceStore::Value& kept, std::string_view key, int wanted) {
    if (const T* value = std::get_if<T>(&kept)) return value;
    if (!std::holds_alternative<std::monostate>(kept))
        Debug::LogWarning("Preference \"" + std::string(key) + "\" holds another type, not " +
                          TypeName(wanted) + "; using the default");
    return nullptr;
}

}  // namespace

int32_t PreferenceStore::GetInt(std::string_view key, int32_t fallback) const {
    if (const Value* kept = FindUnsaved(key)) {
        const int32_t* value = KeptAs<int32_t>(*kept, key, SQLITE_INTEGER);
        return value ? *value : fallback;
    }
    if (!connection_->select) return fallback;
    StatementUse use(connection_->select);
    if (!FindValue(*connection_, key, SQLITE_INTEGER)) return fallback;
    sqlite3_int64 value = sqlite3_column_int64(connection_->select, 0);
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        Debug::LogWarning("Preference \"" + std::string(key) + "\" holds " + std::to_string(value) +
                          ", beyond a 32-bit integer; using the default");
        return fallback;
    }
    return static_cast<int32_t>(value);
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    if (const Value* kept = FindUnsaved(key)) {
        const double* value = KeptAs<double>(*kept, key, SQLITE_FLOAT);
        return value ? static_cast<float>(*value) : fallback;
    }
    if (!connection_->select) return fallback;
    StatementUse use(connection_->select);
    if (!FindValue(*connection_, key, SQLITE_FLOAT)) return fallback;
    return static_cast<float>(sqlite3_column_double(connection_->select, 0));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    if (const Value* kept = FindUnsaved(key)) {
        const std::string* value = KeptAs<std::string>(*kept, key, SQLITE_TEXT);
        return value ? *value : std::string(fallback);
    }
    if (!connection_->select) return std::string(fallback);
    StatementUse use(connection_->select);
    if (!FindValue(*connection_, key, SQLITE_TEXT)) return std::string(fallback);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(connection_->select, 0));
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(connection_->select, 0)));
}

bool PreferenceStore::SetInt(std::string_view key, int32_t value) {
    return Commit(key, value);
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
    // The database has no NaN (it would turn into NULL): refuse it rather than store nothing.
    if (std::isnan(value)) {
        Debug::LogWarning("Preference \"" + std::string(key) + "\" was not written: the value is NaN");
        return false;
    }
    return Commit(key, static_cast<double>(value));
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    return Commit(key, std::string(value));
}

bool PreferenceStore::HasKey(std::string_view key) const {
    if (const Value* kept = FindUnsaved(key)) return !std::holds_alternative<std::monostate>(*kept);
    if (!connection_->select) return false;
    StatementUse use(connection_->select);
    BindKey(connection_->select, key);
    return sqlite3_step(connection_->select) == SQLITE_ROW;
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    return Commit(key, std::monostate{});
}

bool PreferenceStore::DeleteAll() {
    if (!connection_->removeAll) return false;
    StatementUse use(connection_->removeAll);
    if (!Run(*connection_, connection_->removeAll, "deleting every key")) return false;
    unsaved_.clear();  // deleted with the rest
    return true;
}

bool PreferenceStore::Commit(std::string_view key, Value value) {
    if (!connection_->upsert) return false;
    if (unsaved_.empty()) {
        // The usual case: one statement, committed on its own.
        int rc = Apply(*connection_, key, value);
        if (rc == SQLITE_OK) return true;
        unsaved_.insert_or_assign(std::string(key), std::move(value));
        WarnFailure(rc);
        return false;
    }
    unsaved_.insert_or_assign(std::string(key), std::move(value));
    return Save();
}

bool PreferenceStore::Save() {
    if (unsaved_.empty()) return true;
    // Everything kept goes in one transaction: either the store catches up whole, or nothing changes.
    sqlite3* db = connection_->db;
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto it = unsaved_.begin(); rc == SQLITE_OK && it != unsaved_.end(); ++it)
        rc = Apply(*connection_, it->first, it->second);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        WarnFailure(rc);
        return false;
    }
    Debug::Log("Preference store: " + std::to_string(unsaved_.size()) +
               " kept writes are saved; writes succeed again");
    unsaved_.clear();
    failuresWarned_.clear();
    return true;
}

void PreferenceStore::WarnFailure(int rc) {
    // One line for each kind of failure: a full disk fails every key the same way.
    if (!failuresWarned_.insert(rc & 0xff).second) return;
    Debug::LogWarning(std::string("Preference store: writing failed (") + sqlite3_errmsg(connection_->db) +
                      "); the values are kept in memory and written again with the next write and at quit");
}

}  // namespace engine
