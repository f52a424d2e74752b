#pragma once
// Copies a store's write-ahead log back into its database file on a thread of its own, so no write on the
// caller's thread ever waits for it (a checkpoint takes milliseconds, most of a frame). The store turns its
// connection's own checkpoints off and tells the checkpointer after every commit how long the log has
// grown; past kPages the checkpointer runs once, passively: it never blocks a writer, and a writer never
// waits for it. Once the log is wholly copied, the next commit starts it over from the beginning, so the
// file stays near kPages pages. Committed writes are safe in the log either way.

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

class WalCheckpointer {
  public:
    /// Log pages (4 KiB each by default) past which a checkpoint runs: about half a MiB.
    static constexpr int kPages = 128;
    /// Log pages past which the writer checkpoints itself, as SQLite would, so the log stays under 4 MiB:
    /// only when the thread has been kept from it (by another connection, or writes without a pause).
    static constexpr int kRunawayPages = 960;

    /// Opens a second connection to the database at `path` for its thread; does nothing if it cannot.
    explicit WalCheckpointer(const std::string& path);
    /// Finishes a checkpoint under way and closes the thread's connection.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    /// Installs the commit hook on `writer`, the store's own connection, in place of its checkpoints.
    void Watch(sqlite3* writer);
    /// Checkpoints run so far (for tests and benchmarks).
    int checkpoints() const;

  private:
    static int OnCommit(void* self, sqlite3* db, const char* name, int pages);
    void Run();

    sqlite3* db_ = nullptr;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool wanted_ = false, stopping_ = false;
    int checkpoints_ = 0;
    std::thread thread_;
};

}  // namespace engine
