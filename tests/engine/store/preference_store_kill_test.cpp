#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/log/debug_log.h"
#include "engine/store/preference_store.h"
#include "engine/store/wal_checkpointer.h"
#include "tests/support/temp_dir.h"

using engine::LogLevel;
using engine::MemoryLog;
using engine::PreferenceStore;

namespace {

std::string KeyFor(int32_t i) {
    return "key_" + std::to_string(i);
}

// The child writes keys as fast as it can and acknowledges each write that returned; it never exits by
// itself.
[[noreturn]] void WriteUntilKilled(const std::string& dir, int ackFd) {
    auto store = PreferenceStore::OpenFile(dir);
    for (int32_t i = 0;; ++i) {
        bool written =
            (i % 2 == 0) ? store.SetInt(KeyFor(i), i * 7) : store.SetString(KeyFor(i), std::to_string(i));
        if (!written) _exit(2);
        if (write(ackFd, &i, sizeof i) != sizeof i) _exit(3);
    }
}

}  // namespace

TEST(PreferenceStoreKill, EveryAcknowledgedWriteSurvivesSigkill) {
    testsupport::TempDir dir;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        WriteUntilKilled(dir.path(), fds[1]);
    }
    close(fds[1]);

    // Kill the child in the middle of its stream of writes, then collect the acknowledgements still in the
    // pipe.
    int32_t acknowledged = -1;
    int32_t ack = 0;
    // Past several checkpoints' worth of log, so the kill may land while one is copying.
    const int32_t enough = std::max(300, 3 * engine::WalCheckpointer::kPages);
    while (acknowledged < enough && read(fds[0], &ack, sizeof ack) == sizeof ack)
        acknowledged = ack;
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    while (read(fds[0], &ack, sizeof ack) == sizeof ack)
        acknowledged = ack;
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited on its own with status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    ASSERT_GE(acknowledged, enough);

    MemoryLog log;
    auto store = PreferenceStore::OpenFile(dir.path());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    for (int32_t i = 0; i <= acknowledged; ++i) {
        if (i % 2 == 0) {
            ASSERT_EQ(store.GetInt(KeyFor(i), -1), i * 7) << KeyFor(i) << " of " << acknowledged;
        } else {
            ASSERT_EQ(store.GetString(KeyFor(i)), std::to_string(i)) << KeyFor(i) << " of " << acknowledged;
        }
    }
}
