/*
 * Exercises a preference store kept in SQLite, both in memory and on a file, through its public
 * calls, and looks behind its back with plain file reads and direct SQL. Tests of persistence open
 * a second store on the same directory and read the values there. Tests of warnings and errors put
 * a MemoryLog in scope before the call that should log. Damaged, foreign or unwritable files are
 * prepared before the store opens, since opening is what decides between moving files aside,
 * falling back to memory and carrying on.
 */
#include "engine/store/preference_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/debug_log.h"
#include "engine/store/wal_checkpointer.h"
#include "tests/support/temp_dir.h"

using engine::Debug;
using engine::LogLevel;
using engine::MemoryLog;
using engine::PreferenceStore;
using testsupport::TempDir;

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators copy raw bytes, so whitespace and zero bytes survive. A file that
    // cannot be opened gives an empty string, not an error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // The stream closes when the function returns, so the bytes are in the file before a caller
    // opens a store on it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL on the database file directly, outside the store.
void RunSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // ASSERT_EQ leaves only this function; a caller that must stop as well has to ask HasFailure()
    // afterwards.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The rows the database file holds by itself, its log left unread; -1 when it cannot be read (a copy may
// be under way).
int64_t RowsInTheFileAlone(const std::string& path) {
    sqlite3* db = nullptr;
    int64_t rows = -1;
    // immutable=1 tells SQLite that the file cannot change, so it takes no locks and does not look
    // at the write-ahead log. The count therefore covers only rows already copied into the file.
    std::string uri = "file:" + path + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            rows = sqlite3_column_int64(statement, 0);
        // The statement is still null when preparing failed, and finalizing null does nothing.
        sqlite3_finalize(statement);
    }
    // Closed even after a failed open, because SQLite usually hands out a handle in that case too.
    sqlite3_close(db);
    return rows;
}

// The prefix also matches the -wal and -shm companions of a moved database, so one damaged store
// can yield several entries. Directory order is unspecified: callers that index the result sort it
// first.
std::vector<fs::path> BrokenFiles(const std::string& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with("prefs.db.broken-")) found.push_back(entry.path());
    }
    return found;
}

// Many tests provoke warnings and errors on purpose, so stderr output is off while they run.
// TearDown turns it back on even after a failed assertion, and each test gets its own fixture
// object and so its own directory.
class PreferenceStoreTest : public testing::Test {
  protected:
    void SetUp() override { Debug::SetStderrEnabled(false); }
    void TearDown() override { Debug::SetStderrEnabled(true); }
    TempDir dir;
};

}  // namespace

TEST_F(PreferenceStoreTest, AbsentKeysReadAsTheGivenDefaults) {
    for (bool file : {false, true}) {
        SCOPED_TRACE(file ? "file store" : "in-memory store");
        auto store = file ? PreferenceStore::OpenFile(dir.path()) : PreferenceStore::OpenInMemory();
        EXPECT_EQ(store.IsFileBacked(), file);
        EXPECT_FALSE(store.HasKey("missing"));
        EXPECT_EQ(store.GetInt("missing"), 0);
        EXPECT_EQ(store.GetInt("missing", -4), -4);
        EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
        EXPECT_EQ(store.GetString("missing"), "");
        EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    }
}

TEST_F(PreferenceStoreTest, ValuesSurviveReopeningTheFile) {
    // The length is given because building from the literal alone would stop at the zero byte,
    // leaving 26 bytes and no test of embedded zeros.
    const std::string text = std::string("multi\nline \xC3\xA9 text with a \0 inside", 33);
    {
        // The inner scope destroys this store before the next one opens, so the values read below
        // have to come from disk.
        auto store = PreferenceStore::OpenFile(dir.path());
        EXPECT_TRUE(store.SetInt("max", std::numeric_limits<int32_t>::max()));
        EXPECT_TRUE(store.SetInt("min", std::numeric_limits<int32_t>::min()));
        EXPECT_TRUE(store.SetFloat("float", 0.1f));
        // A whole number is tried separately: if it came back as an integer, GetFloat would see a
        // type mismatch and return its default.
        EXPECT_TRUE(store.SetFloat("whole float", 3.0f));
        EXPECT_TRUE(store.SetString("text", text));
        EXPECT_TRUE(store.SetString("empty", ""));
        store.Save();
    }
    auto store = PreferenceStore::OpenFile(dir.path());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int32_t>::min());
    // 0.1f has no exact binary form, yet no tolerance is allowed: the very same float must return.
    EXPECT_EQ(store.GetFloat("float"), 0.1f);
    EXPECT_EQ(store.GetFloat("whole float"), 3.0f);
    EXPECT_EQ(store.GetString("text"), text);
    EXPECT_TRUE(store.HasKey("empty"));
    // An empty string that was stored is a value, not an absence, so the fallback must not appear.
    EXPECT_EQ(store.GetString("empty", "fallback"), "");
}

TEST_F(PreferenceStoreTest, FileRunsInWriteAheadLogMode) {
    { PreferenceStore::OpenFile(dir.path()).SetInt("k", 1); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.File("prefs.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // Write-ahead mode is recorded in the database file, so this separate connection reports what
    // the store set without setting anything itself.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// The log is copied back into the file by the store's own thread once it grows long, with the store open
// and no further write: the file itself then holds the values, and the next writes start the log over.
TEST_F(PreferenceStoreTest, TheLogIsCopiedBackWhileTheStoreIsOpen) {
    auto store = PreferenceStore::OpenFile(dir.path());
    // Twice kPages separate writes of 500 bytes each are what the test relies on to make the log
    // long enough to be copied.
    const std::string value(500, 'v');
    for (int i = 0; i < 2 * engine::WalCheckpointer::kPages; ++i)
        ASSERT_TRUE(store.SetString("key_" + std::to_string(i), value));
    // Generous: the thread needs a moment, however busy the machine.
    const int64_t written = 2 * engine::WalCheckpointer::kPages;
    // Waits up to about 30 seconds (3000 times 10 ms) but stops as soon as the count is reached. A
    // result of -1, from a file that cannot be read yet, is also below the target and simply means
    // another try.
    for (int wait = 0; wait < 3000 && RowsInTheFileAlone(dir.File("prefs.db")) < written; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(RowsInTheFileAlone(dir.File("prefs.db")), written)
        << "the file holds the values without its log";
    // A write appends to the log until one finds it wholly copied (a later pass of the thread may still be
    // under way) and starts it over from the beginning: the file then stops growing.
    const std::string log = dir.File("prefs.db-wal");
    bool startedOver = false;
    for (int i = 0; i < 3000 && !startedOver; ++i) {
        // An appended write makes the log larger, while one that starts over overwrites old frames
        // and leaves the size alone. Equal sizes before and after the write are thus the sign
        // looked for. The text changes with i, so each try really changes the row.
        const auto before = fs::file_size(log);
        ASSERT_TRUE(store.SetString("again", std::to_string(i)));
        startedOver = fs::file_size(log) == before;
        if (!startedOver) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(startedOver) << "the log started over in place";
    // Read after the log has begun to be overwritten: a value from before the copy must still be
    // found.
    EXPECT_EQ(store.GetString("key_0"), value);
}

TEST_F(PreferenceStoreTest, OverwritingReplacesValueAndType) {
    auto store = PreferenceStore::OpenInMemory();
    store.SetInt("k", 1);
    store.SetInt("k", 2);
    EXPECT_EQ(store.GetInt("k"), 2);
    store.SetString("k", "now text");
    EXPECT_EQ(store.GetString("k"), "now text");
    // The int 2 is gone along with its type: a key holds one value, so asking for an int now gives
    // the default 9.
    EXPECT_EQ(store.GetInt("k", 9), 9);
}

TEST_F(PreferenceStoreTest, DeleteKeyAndDeleteAll) {
    auto store = PreferenceStore::OpenFile(dir.path());
    store.SetInt("a", 1);
    store.SetString("b", "two");
    store.SetFloat("c", 3.0f);
    EXPECT_TRUE(store.DeleteKey("a"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(store.DeleteKey("never written"));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 7), 7);
    EXPECT_TRUE(store.HasKey("b"));
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    store.SetInt("a", 5);  // the store stays usable after clearing
    // The first store is still open and Save was not called, yet a second store on the same
    // directory must already see the 5.
    EXPECT_EQ(PreferenceStore::OpenFile(dir.path()).GetInt("a"), 5);
}

TEST_F(PreferenceStoreTest, TypeMismatchReadsTheDefaultAndWarnsWithTheKey) {
    auto store = PreferenceStore::OpenInMemory();
    // The text would convert cleanly to 7, so getting the default -1 below shows that nothing is
    // converted between types.
    store.SetString("a string", "7");
    store.SetInt("an int", 7);
    store.SetFloat("a float", 7.5f);

    struct Case {
        const char* key;
        char asked;  // i, f or s
    };
    // Each of the three stored types is read as both of the others, six cases in all.
    const Case cases[] = {{"a string", 'i'}, {"a string", 'f'}, {"an int", 's'},
                          {"an int", 'f'},   {"a float", 'i'},  {"a float", 's'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " read as " + c.asked);
        // A new log for each case, so a warning from an earlier one cannot satisfy the check for
        // this key.
        MemoryLog log;
        switch (c.asked) {
            case 'i':
                EXPECT_EQ(store.GetInt(c.key, -1), -1);
                break;
            case 'f':
                EXPECT_EQ(store.GetFloat(c.key, -1.0f), -1.0f);
                break;
            default:
                EXPECT_EQ(store.GetString(c.key, "default"), "default");
        }
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("\"") + c.key + "\""));
    }
    // The stored value itself is untouched.
    EXPECT_EQ(store.GetString("a string"), "7");
}

TEST_F(PreferenceStoreTest, SqlSignificantCharactersAreStoredVerbatim) {
    const std::vector<std::string> texts = {
        "it's",
        "say \"hi\"",
        "a'); DROP TABLE prefs; --",
        "x; DELETE FROM prefs",
        "100% _like_ \\escape\\",
        "?1 :name @p $v",
        "",
    };
    {
        auto store = PreferenceStore::OpenFile(dir.path());
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_TRUE(store.SetString("key " + texts[i], texts[i]));
            // Every text is used as a value and as part of two keys. The "key " prefix and " int"
            // suffix keep the rows apart, and even the empty text gives two distinct keys, "key "
            // and " int".
            EXPECT_TRUE(store.SetInt(texts[i] + " int", static_cast<int32_t>(i)));
        }
    }
    auto store = PreferenceStore::OpenFile(dir.path());
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        // The default "absent" tells a stored empty text from a missing row.
        EXPECT_EQ(store.GetString("key " + texts[i], "absent"), texts[i]);
        EXPECT_EQ(store.GetInt(texts[i] + " int", -1), static_cast<int32_t>(i));
    }
    EXPECT_FALSE(store.HasKey("key %"));  // keys match exactly, never as patterns
    store.DeleteKey("key it's");
    EXPECT_FALSE(store.HasKey("key it's"));
    EXPECT_TRUE(store.HasKey("key say \"hi\""));
}

TEST_F(PreferenceStoreTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        void (*damage)(const TempDir&);
    };
    // The cases fail at different depths: bytes that are no database, a database with one ruined
    // page, and a sound database whose prefs table has the wrong columns.
    const Case cases[] = {
        {"garbage", [](const TempDir& d) { WriteFile(d.File("prefs.db"), std::string(5000, 'x')); }},
        {"overwritten table page",
         [](const TempDir& d) {
             {
                 // The store must be closed before its file is edited: closing the last connection
                 // copies the log into the file, so the bytes read next are complete.
                 auto store = PreferenceStore::OpenFile(d.path());
                 for (int i = 0; i < 50; ++i)
                     store.SetInt("key" + std::to_string(i), i);
             }
             std::string bytes = ReadFile(d.File("prefs.db"));
             ASSERT_GE(bytes.size(), 8192u);
             // Only the second block of 4096 bytes is overwritten. The SQLite header at the start
             // stays intact, so the file still looks like a database and the damage shows only
             // when that page is read.
             std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\xEE');
             WriteFile(d.File("prefs.db"), bytes);
         }},
        {"another program's database",
         [](const TempDir& d) { RunSql(d.File("prefs.db"), "CREATE TABLE prefs (id INTEGER PRIMARY KEY)"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A directory for each case, so files moved aside in one are not counted in the next.
        TempDir d;
        c.damage(d);
        // An ASSERT inside a damage function leaves only that function, so its failure has to be
        // caught here before the case goes on.
        ASSERT_FALSE(HasFailure());
        const std::string original = ReadFile(d.File("prefs.db"));

        MemoryLog log;
        auto store = PreferenceStore::OpenFile(d.path());
        EXPECT_TRUE(store.IsFileBacked());

        // A file in WAL mode takes its (possibly fresh) companions along; the database itself moves
        // unchanged.
        auto broken = BrokenFiles(d.path());
        // The companions' names are the database's new name plus a suffix, so sorting puts the
        // database itself at index 0.
        std::sort(broken.begin(), broken.end());
        ASSERT_GE(broken.size(), 1u);
        EXPECT_EQ(ReadFile(broken[0].string()), original);
        EXPECT_TRUE(log.Contains(LogLevel::Error, broken[0].filename().string()));

        // The second case stored key1 before the damage; the replacement store must start without
        // it.
        EXPECT_FALSE(store.HasKey("key1"));
        EXPECT_TRUE(store.SetInt("fresh", 42));
        // A separate log for the reopening: the replacement must open without errors and without
        // another file being moved aside.
        MemoryLog reopenLog;
        EXPECT_EQ(PreferenceStore::OpenFile(d.path()).GetInt("fresh"), 42);
        EXPECT_EQ(reopenLog.Count(LogLevel::Error), 0);
        EXPECT_EQ(BrokenFiles(d.path()).size(), broken.size());
    }
}

TEST_F(PreferenceStoreTest, CompanionFilesMoveWithTheDamagedFile) {
    WriteFile(dir.File("prefs.db"), "not a database at all");
    WriteFile(dir.File("prefs.db-wal"), "wal garbage");
    WriteFile(dir.File("prefs.db-shm"), "shm garbage");
    auto store = PreferenceStore::OpenFile(dir.path());
    auto broken = BrokenFiles(dir.path());
    ASSERT_EQ(broken.size(), 3u);
    // Sorted, the shorter database name comes first, then -shm, then -wal, which is the order the
    // checks below index.
    std::sort(broken.begin(), broken.end());
    EXPECT_EQ(ReadFile(broken[0].string()), "not a database at all");
    EXPECT_EQ(broken[1].string(), broken[0].string() + "-shm");  // an index the database rebuilds at will
    EXPECT_EQ(broken[2].string(), broken[0].string() + "-wal");
    EXPECT_EQ(ReadFile(broken[2].string()), "wal garbage");
}

TEST_F(PreferenceStoreTest, UnusableDirectoryFallsBackToMemoryAndTouchesNothing) {
    // A plain file where the directory should be: opening fails, but nothing there is damaged.
    const std::string notADirectory = dir.File("occupied");
    WriteFile(notADirectory, "keep me");
    MemoryLog log;
    auto store = PreferenceStore::OpenFile(notADirectory);
    EXPECT_FALSE(store.IsFileBacked());
    EXPECT_TRUE(store.IsReadOnly());  // nothing of this run is saved, and the game says so
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kept in memory"));
    // Read-only here means that nothing reaches the disk, not that writes are refused: they
    // succeed and can be read back for the rest of the run.
    EXPECT_TRUE(store.SetInt("k", 3));
    EXPECT_EQ(store.GetInt("k"), 3);
    EXPECT_EQ(ReadFile(notADirectory), "keep me");
    // Failing to open is not taken as damage, so the occupying file is not renamed.
    EXPECT_TRUE(BrokenFiles(dir.path()).empty());
}

// A store that can be read but not written (its shared-memory file cannot be made: here a folder stands in
// its place, as a read-only folder or a full disk would refuse it) still shows the player's progress, from
// the file or from its write-ahead log, and says that nothing will be saved. The files stay as they were.
TEST_F(PreferenceStoreTest, AStoreThatCannotBeWrittenIsReadIntoMemory) {
    for (bool inLog : {false, true}) {
        SCOPED_TRACE(inLog ? "progress in the write-ahead log" : "progress in the file");
        TempDir d;
        const std::string path = d.File("prefs.db");
        // The database is built with SQLite directly rather than by the store, so the test decides
        // whether the progress ends up in the file or stays in the log.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID", nullptr,
                     nullptr, nullptr);
        sqlite3_exec(db, "INSERT INTO prefs VALUES ('CurrentLevelKey', 17)", nullptr, nullptr, nullptr);
        // Closing the last connection normally copies the log into the file and deletes it. With
        // this switch the log stays behind, and the table and its row exist only there.
        if (inLog) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(db);
        // Confirms the setup: without this, both rounds could end up testing the same state.
        ASSERT_EQ(fs::exists(path + "-wal"), inLog);
        // Removing a file that is not there is no error, so this serves both rounds. The folder
        // made next occupies the name SQLite needs for its shared memory.
        fs::remove(path + "-shm");
        fs::create_directory(path + "-shm");
        std::string before = ReadFile(path), beforeLog = inLog ? ReadFile(path + "-wal") : "";

        MemoryLog log;
        auto store = PreferenceStore::OpenFile(d.path());
        EXPECT_TRUE(store.IsReadOnly());
        EXPECT_FALSE(store.IsFileBacked());
        // The 17 must be found in both rounds, so in the second the log has to be read although
        // SQLite cannot create its usual index for it.
        EXPECT_EQ(store.GetInt("CurrentLevelKey"), 17);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be written"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "nothing is saved this run"));
        EXPECT_TRUE(store.SetInt("CurrentLevelKey", 18));  // the run goes on in memory
        EXPECT_EQ(store.GetInt("CurrentLevelKey"), 18);
        EXPECT_EQ(ReadFile(path), before);
        EXPECT_EQ(inLog ? ReadFile(path + "-wal") : "", beforeLog);
        // A store that cannot be written is not a damaged one: moving it aside would take the
        // progress away from later runs.
        EXPECT_TRUE(BrokenFiles(d.path()).empty());
    }
}
