#pragma once
// Starting the game's binary from a benchmark: the binary beside the benchmark's own, spawned with the
// benchmark's environment.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

/// build/<preset>/bin/screwgame beside build/<preset>/bin/bench_*.
inline std::string GameBinary() {
    return (std::filesystem::canonical("/proc/self/exe").parent_path() / "screwgame").string();
}

/// The child's id; 0 when it could not start. Its standard output goes to `output` when one is named.
inline pid_t Spawn(std::vector<std::string> args, const std::string& output = {}) {
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!output.empty())
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return started ? pid : 0;
}

struct Finished {
    int status = -1;        ///< the exit status; -1 when it did not start or did not exit
    double cpuSeconds = 0;  ///< user and system
};

/// Runs the command to its end, its standard output to `output` when one is named.
inline Finished Run(std::vector<std::string> args, const std::string& output = {}) {
    pid_t pid = Spawn(std::move(args), output);
    if (!pid) return {};
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

}  // namespace bench
