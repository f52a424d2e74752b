#include "engine/store/wal_checkpointer.h"

#include <sqlite3.h>

#include "engine/log/debug_log.h"

namespace engine {

WalCheckpointer::WalCheckpointer(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        Debug::LogWarning("Preference store: no checkpoint thread (" + std::string(sqlite3_errmsg(db_)) +
                          "); the log is copied back when the store closes");
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    // The store's writes go on meanwhile; this connection only ever checkpoints. A connection learns that
    // the file keeps a log when it first reads it.
    sqlite3_busy_timeout(db_, 0);
    sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    thread_ = std::thread([this] { Run(); });
}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    sqlite3_close(db_);
}

void WalCheckpointer::Watch(sqlite3* writer) {
    // Without the thread the connection keeps SQLite's own checkpoints on commit.
    if (db_) sqlite3_wal_hook(writer, &WalCheckpointer::OnCommit, this);
}

int WalCheckpointer::checkpoints() const {
    std::lock_guard lock(mutex_);
    return checkpoints_;
}

int WalCheckpointer::OnCommit(void* self, sqlite3* writer, const char*, int pages) {
    auto& checkpointer = *static_cast<WalCheckpointer*>(self);
    // The thread has been kept from it for a long while (another connection holding the file): the log
    // must not grow without bound, so this commit copies it back itself.
    if (pages >= kRunawayPages) {
        sqlite3_wal_checkpoint_v2(writer, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        return SQLITE_OK;
    }
    if (pages >= kPages) {
        {
            std::lock_guard lock(checkpointer.mutex_);
            checkpointer.wanted_ = true;
        }
        checkpointer.wake_.notify_one();
    }
    return SQLITE_OK;
}

void WalCheckpointer::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return wanted_ || stopping_; });
        if (stopping_) return;
        wanted_ = false;
        lock.unlock();
        int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
        if (rc == SQLITE_OK) ++checkpoints_;
        // Busy (another checkpoint, or a reader in the way) is tried again after the next long commit.
    }
}

}  // namespace engine
