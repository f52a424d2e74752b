#pragma once
// Runs one of the game's own helper programs (the level checker) as a child process and reads the JSON it
// prints: for work that needs a runtime of its own, since one runtime lives per process. The program is
// started directly with its arguments (no shell), has a time limit, and is killed when a newer run replaces
// it, when it is stopped or when the runner goes. A worker thread waits for it and reads its output; the
// answer reaches the main thread through the MainThreadPost the runner was given, and headless frames wait
// for it (engine::HandOffs), so a scripted run repeats.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/threads/main_thread_post.h"

namespace platform {

struct ChildRequest {
    std::filesystem::path program;
    /// Passed as they stand, one argv entry each.
    std::vector<std::string> arguments;
    /// Real time after which the child is killed and the answer is TimedOut.
    std::chrono::milliseconds timeLimit{3000};
    /// Standard output beyond this kills the child: the answer is Failed.
    size_t maxOutputBytes = 1u << 20;
    /// Named in log lines and in a headless run's late-work warning.
    std::string what = "a child process";
};

struct ChildAnswer {
    enum class Outcome { Answered, TimedOut, Failed };
    Outcome outcome = Outcome::Failed;
    /// The child's standard output read as JSON; null unless Answered.
    nlohmann::json json;
    /// What went wrong, for the log (with the end of the child's error output when it had any); empty
    /// when Answered.
    std::string error;

    bool answered() const { return outcome == Outcome::Answered; }
};

class ChildProcess {
  public:
    using Reply = std::function<void(const ChildAnswer&)>;

    explicit ChildProcess(MainThreadPost post);
    /// Stops the running child.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Main thread: stops the run before (its reply never comes) and starts `request`. `reply` runs once on
    /// the main thread with the answer: the JSON of a child that exited with status 0, a timeout, or a
    /// failure (not started, a non-zero exit or a signal, output that is not JSON or too long).
    void Start(ChildRequest request, Reply reply);
    /// Main thread: kills the running child; its reply never comes. Nothing when none runs.
    void Stop();
    /// Main thread: a run was started and its reply has not come (nor was it stopped).
    bool running() const;

    /// A program that ships beside the game's binary: `name` in the binary's own folder.
    static std::filesystem::path Beside(const std::string& name);

  private:
    struct Run;

    MainThreadPost post_;
    std::shared_ptr<Run> run_;
    std::thread worker_;
};

}  // namespace platform
