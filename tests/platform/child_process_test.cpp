#include "platform/process/child_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/app/hand_offs.h"
#include "engine/app/runtime.h"

namespace {

using platform::ChildAnswer;
using platform::ChildProcess;
using platform::ChildRequest;
using namespace std::chrono_literals;

// Replies as the main thread would run them: queued by the worker, run by Drain.
class ChildProcessTest : public testing::Test {
  protected:
    platform::MainThreadPost Post() {
        return [this](std::function<void()> f) {
            std::lock_guard lock(mutex_);
            posted_.push_back(std::move(f));
        };
    }
    void Drain() {
        std::vector<std::function<void()>> posted;
        {
            std::lock_guard lock(mutex_);
            posted.swap(posted_);
        }
        for (auto& f : posted)
            f();
    }
    /// Starts `request` and drains until its reply has come (or a generous real-time bound has passed).
    std::optional<ChildAnswer> Answer(ChildRequest request) {
        std::optional<ChildAnswer> got;
        child.Start(std::move(request), [&](const ChildAnswer& a) { got = a; });
        for (auto end = std::chrono::steady_clock::now() + 20s;
             !got && std::chrono::steady_clock::now() < end;) {
            std::this_thread::sleep_for(2ms);
            Drain();
        }
        return got;
    }

    std::mutex mutex_;
    std::vector<std::function<void()>> posted_;
    ChildProcess child{Post()};
};

TEST_F(ChildProcessTest, AnswersFailuresAndTimeouts) {
    struct Case {
        const char* name;
        ChildRequest request;
        ChildAnswer::Outcome outcome;
        const char* error;  ///< a part of the error text
    };
    const std::vector<Case> cases = {
        {"json", {"/bin/echo", {R"({"moves": [1, 2]})"}}, ChildAnswer::Outcome::Answered, ""},
        {"not json", {"/bin/echo", {"no moves here"}}, ChildAnswer::Outcome::Failed, "not JSON"},
        {"exit status",
         {"/bin/sh", {"-c", "echo board unreadable >&2; exit 3"}},
         ChildAnswer::Outcome::Failed,
         "exit status 3; it said: board unreadable"},
        {"signal", {"/bin/sh", {"-c", "kill -9 $$"}}, ChildAnswer::Outcome::Failed, "signal 9"},
        {"missing", {"/nonexistent/levelcheck", {}}, ChildAnswer::Outcome::Failed, "does not start"},
        {"time limit", {"/bin/sleep", {"30"}, 200ms}, ChildAnswer::Outcome::TimedOut, "within 200 ms"},
        {"too long", {"/usr/bin/yes", {}, 20s, 1000}, ChildAnswer::Outcome::Failed, "more than 1000 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<ChildAnswer> answer = Answer(c.request);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->outcome, c.outcome);
        EXPECT_NE(answer->error.find(c.error), std::string::npos) << answer->error;
        EXPECT_EQ(answer->answered(), !answer->json.is_null());
        EXPECT_FALSE(child.running());
    }
    EXPECT_EQ(Answer({"/bin/echo", {R"({"moves": [1, 2]})"}})->json["moves"][1], 2);
}

TEST_F(ChildProcessTest, ArgumentsReachTheChildAsTheyStand) {
    // No shell reads them: quotes, separators and substitutions arrive as text.
    std::string word = R"("a; rm -f x $(id) `id` | cat")";
    std::optional<ChildAnswer> answer = Answer({"/bin/echo", {word}});
    ASSERT_TRUE(answer && answer->answered());
    EXPECT_EQ(answer->json, "a; rm -f x $(id) `id` | cat");
}

TEST_F(ChildProcessTest, StoppedOrReplacedRunsNeverReply) {
    int stale = 0;
    child.Start({"/bin/sleep", {"30"}, 20s}, [&](const ChildAnswer&) { ++stale; });
    EXPECT_TRUE(child.running());
    child.Stop();
    EXPECT_FALSE(child.running());
    // A newer run replaces one still going; only the newer one answers.
    child.Start({"/bin/sleep", {"30"}, 20s}, [&](const ChildAnswer&) { ++stale; });
    std::optional<ChildAnswer> answer = Answer({"/bin/echo", {"7"}});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->json, 7);
    // An answer already on its way to the main thread is dropped by a Stop before it runs.
    child.Start({"/bin/echo", {"8"}}, [&](const ChildAnswer&) { ++stale; });
    for (auto end = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < end;) {
        std::lock_guard lock(mutex_);
        if (!posted_.empty()) break;
    }
    child.Stop();
    Drain();
    EXPECT_EQ(stale, 0);
}

TEST_F(ChildProcessTest, HeadlessFramesWaitForTheAnswer) {
    engine::Runtime runtime;
    engine::HandOffs::SetFramesWait(true);
    std::optional<ChildAnswer> got;
    child.Start({"/bin/sh", {"-c", "sleep 0.2; echo 5"}, 20s}, [&](const ChildAnswer& a) { got = a; });
    EXPECT_EQ(engine::HandOffs::outstanding(), 1u);
    // The frame's start waits for the child; the answer is then on the main thread's queue.
    engine::HandOffs::AwaitDue();
    Drain();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->json, 5);
    engine::HandOffs::SetFramesWait(false);
}

TEST(ChildProcessBeside, FindsProgramsBesideTheBinary) {
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(ChildProcess::Beside(self.filename().string()), self);
}

}  // namespace
