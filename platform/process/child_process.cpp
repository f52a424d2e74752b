#include "platform/process/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "engine/app/application.h"
#include "engine/app/hand_offs.h"
#include "engine/log/debug_log.h"

extern char** environ;

namespace platform {

namespace {

/// The end of the child's error output kept for the log.
constexpr size_t kErrorTail = 2000;

void Close(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

struct Pipe {
    int read = -1, write = -1;
    bool Open() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return false;
        read = fds[0];
        write = fds[1];
        return true;
    }
    ~Pipe() {
        Close(read);
        Close(write);
    }
};

std::string Tail(const std::string& text) {
    return text.size() <= kErrorTail ? text : "..." + text.substr(text.size() - kErrorTail);
}

ChildAnswer Failure(std::string error, const std::string& errors = {}) {
    ChildAnswer answer;
    answer.outcome = ChildAnswer::Outcome::Failed;
    answer.error = std::move(error);
    if (!errors.empty()) answer.error += "; it said: " + Tail(errors);
    return answer;
}

}  // namespace

struct ChildProcess::Run {
    /// Set on the main thread by Stop; the worker kills the child and no reply goes.
    std::atomic<bool> stopped{false};
    /// Written once to wake the worker out of its wait.
    Pipe wake;
};

namespace {

// Starts the child and waits for it on this (worker) thread, killing it at the time limit or when woken.
ChildAnswer RunChild(const ChildRequest& request, int wake, const std::atomic<bool>& stopped) {
    Pipe out, err;
    if (!out.Open() || !err.Open()) return Failure(std::string("no pipe: ") + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.write, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.write, STDERR_FILENO);
    std::vector<std::string> words{request.program.string()};
    words.insert(words.end(), request.arguments.begin(), request.arguments.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int started = posix_spawn(&pid, request.program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return Failure("'" + request.program.string() + "' does not start: " + std::strerror(started));
    Close(out.write);
    Close(err.write);

    const auto deadline = std::chrono::steady_clock::now() + request.timeLimit;
    std::string output, errors;
    enum class Why { Ended, TimedOut, Stopped, TooLong } why = Why::Ended;
    while (out.read >= 0 || err.read >= 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            why = Why::TimedOut;
            break;
        }
        pollfd fds[3] = {{out.read, POLLIN, 0}, {err.read, POLLIN, 0}, {wake, POLLIN, 0}};
        if (::poll(fds, 3, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
        if (fds[2].revents || stopped) {
            why = Why::Stopped;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                Close(i == 0 ? out.read : err.read);
                continue;
            }
            std::string& into = i == 0 ? output : errors;
            into.append(buffer, static_cast<size_t>(n));
            if (i == 1 && errors.size() > 2 * kErrorTail) errors.erase(0, errors.size() - kErrorTail);
        }
        if (output.size() > request.maxOutputBytes) {
            why = Why::TooLong;
            break;
        }
    }
    // Both outputs closed: the child is ending. One that closes them and lives on is still bound by the
    // time limit.
    int status = 0;
    while (why == Why::Ended) {
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR)
            return Failure(std::string("lost the child: ") + std::strerror(errno));
        if (std::chrono::steady_clock::now() >= deadline)
            why = Why::TimedOut;
        else if (stopped)
            why = Why::Stopped;
        else
            ::usleep(2000);
    }
    if (why != Why::Ended) {
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    switch (why) {
        case Why::TimedOut: {
            ChildAnswer answer;
            answer.outcome = ChildAnswer::Outcome::TimedOut;
            answer.error = "no answer within " + std::to_string(request.timeLimit.count()) + " ms";
            return answer;
        }
        case Why::TooLong:
            return Failure("more than " + std::to_string(request.maxOutputBytes) + " bytes of output");
        case Why::Stopped:
            return Failure("stopped");
        case Why::Ended:
            break;
    }
    if (WIFSIGNALED(status)) return Failure("killed by signal " + std::to_string(WTERMSIG(status)), errors);
    if (WEXITSTATUS(status) != 0)
        return Failure("exit status " + std::to_string(WEXITSTATUS(status)), errors);
    ChildAnswer answer;
    answer.json = nlohmann::json::parse(output, nullptr, false);
    if (answer.json.is_discarded()) return Failure("its output is not JSON", errors);
    answer.outcome = ChildAnswer::Outcome::Answered;
    return answer;
}

}  // namespace

ChildProcess::ChildProcess(MainThreadPost post) : post_(std::move(post)) {}

ChildProcess::~ChildProcess() {
    Stop();
}

void ChildProcess::Start(ChildRequest request, Reply reply) {
    Stop();
    auto run = std::make_shared<Run>();
    if (!run->wake.Open()) {
        engine::Debug::LogWarning(request.what + " not started: no pipe");
        post_([reply] { reply(Failure("no pipe")); });
        return;
    }
    run_ = run;
    engine::HandOff owed = engine::HandOffs::Begin(request.what);
    worker_ = std::thread(
        [run, owed, post = post_, request = std::move(request), reply = std::move(reply)]() mutable {
            ChildAnswer answer = RunChild(request, run->wake.read, run->stopped);
            if (run->stopped) return;  // dropping `owed` marks it back
            // The stop flag is read again on the main thread: a Stop after this point still holds the reply.
            owed.Done([run, post, reply, answer = std::move(answer)] {
                post([run, reply, answer] {
                    if (run->stopped) return;
                    run->stopped = true;
                    reply(answer);
                });
            });
        });
}

void ChildProcess::Stop() {
    if (run_) {
        run_->stopped = true;
        char wake = 1;
        if (::write(run_->wake.write, &wake, 1) < 0) {
            // The flag alone still ends the wait within the next poll.
        }
        run_.reset();
    }
    // Killing the child and reaping it takes the worker a moment; it never waits on the child.
    if (worker_.joinable()) worker_.join();
}

bool ChildProcess::running() const {
    return run_ && !run_->stopped;
}

std::filesystem::path ChildProcess::Beside(const std::string& name) {
    std::filesystem::path prefix = engine::Application::binaryPrefix();
    if (prefix.empty()) return {};
    // A build folder or an unpacked tree has it in bin/ with the game; the package puts helper programs with
    // the modules in /usr/lib/games/pinwood.
    std::error_code ec;
    std::filesystem::path beside = prefix / "bin" / name;
    std::filesystem::path installed = prefix / "lib" / "games" / "pinwood" / name;
    return std::filesystem::exists(beside, ec) || !std::filesystem::exists(installed, ec) ? beside
                                                                                          : installed;
}

}  // namespace platform
