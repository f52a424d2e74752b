/*
 * Answers questions about the running process from one shared state object and the operating
 * system, and hands addresses to the desktop. An override held in that state, when set, wins over
 * what the system reports for the data folder and the network. OpenURL and OpenFile check their
 * input and then meet in Open, which records the address before the headless switch decides
 * between logging alone and starting a process. The same switch picks the clock behind wallClock.
 */
#include "engine/app/application.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/log/debug_log.h"
#include "engine/log/redacted_address.h"
#include "engine/time/time.h"

namespace engine {
namespace {

struct AppState {
    int targetFrameRate = 60;
    std::string dataPathOverride;
    std::string lastOpenedURL;
    std::optional<NetworkReachability> reachabilityOverride;
    bool headless = false;
    bool quitRequested = false;
};

AppState& State() {
    static AppState state;
    return state;
}

std::string DefaultDataPath() {
    // A relative XDG_DATA_HOME is invalid and ignored, as XDG asks.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/pinwood";
    // HOME unset or empty falls back to the account's passwd entry; with neither, the path becomes
    // relative: ./.local/share/pinwood.
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    return std::string(home && home[0] ? home : ".") + "/.local/share/pinwood";
}

bool HasAllowedScheme(std::string_view url) {
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.starts_with("http://") || lower.starts_with("https://") || lower.starts_with("mailto:");
}

// Starts xdg-open with the address as its only argument, never through a shell. The intermediate child
// exits at once so the opener is adopted by init and leaves no zombie behind.
bool StartOpener(const std::string& url) {
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(url.c_str()), nullptr};
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        if (fork() == 0) {
            execvp(program, argv);
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    // A signal can interrupt the wait with EINTR; without the retry, status would be read before
    // the child had filled it in, and the child would be left unreaped.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool AnyInterfaceHasAddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (const ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
        // An entry can come without an address, and link-layer entries are listed too, so the
        // family check below keeps a card that has no IP address from counting.
        if (!entry->ifa_addr || (entry->ifa_flags & IFF_LOOPBACK) || !(entry->ifa_flags & IFF_UP)) continue;
        int family = entry->ifa_addr->sa_family;
        found = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return found;
}

}  // namespace

int Application::targetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}

std::filesystem::path Application::binaryPrefix() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // /usr/bin/game gives /usr: the first parent_path drops the file name, the second its folder.
    return ec ? std::filesystem::path() : exe.parent_path().parent_path();
}

std::string Application::persistentDataPath() {
    const auto& state = State();
    std::string path = state.dataPathOverride.empty() ? DefaultDataPath() : state.dataPathOverride;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) Debug::LogError("Cannot create the data folder \"" + path + "\": " + ec.message());
    return path;
}

void Application::SetPersistentDataPath(std::string directory) {
    State().dataPathOverride = std::move(directory);
}

bool Application::OpenURL(std::string_view url) {
    if (!HasAllowedScheme(url)) {
        Debug::LogWarning("OpenURL refused \"" + RedactedAddress(url) +
                          "\": only http, https and mailto addresses open");
        return false;
    }
    return Open(std::string(url));
}

bool Application::OpenFile(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::path whole = std::filesystem::canonical(file, error);
    if (error || !std::filesystem::is_regular_file(whole, error)) {
        Debug::LogWarning("OpenFile refused \"" + file.string() + "\": no such file");
        return false;
    }
    // Everything but unreserved characters and the path's slashes is percent-encoded.
    std::string url = "file://";
    // unsigned char keeps bytes above 127 positive, so the shift below stays inside kHex: a space
    // (0x20) becomes %20 and byte 0xC3 becomes %C3.
    for (unsigned char c : whole.string()) {
        if (std::isalnum(c) ||
            std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos) {
            url += static_cast<char>(c);
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            url += {'%', kHex[c >> 4], kHex[c & 15]};
        }
    }
    return Open(url);
}

bool Application::Open(std::string url) {
    auto& state = State();
    // Recorded before either branch, so headless runs see it as well. The result means accepted:
    // true comes back even when the opener fails to start, which shows only in the log.
    state.lastOpenedURL = std::move(url);
    if (state.headless) {
        Debug::Log("OpenURL (headless, not opened): " + RedactedAddress(state.lastOpenedURL));
        return true;
    }
    Debug::Log("OpenURL: " + RedactedAddress(state.lastOpenedURL));
    if (!StartOpener(state.lastOpenedURL)) Debug::LogError("OpenURL could not start xdg-open");
    return true;
}

const std::string& Application::lastOpenedURL() {
    return State().lastOpenedURL;
}

NetworkReachability Application::internetReachability() {
    if (const auto& forced = State().reachabilityOverride) return *forced;
    return AnyInterfaceHasAddress() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                    : NetworkReachability::NotReachable;
}

void Application::SetReachabilityOverride(std::optional<NetworkReachability> reachability) {
    State().reachabilityOverride = reachability;
}

bool Application::isHeadless() {
    return State().headless;
}
void Application::SetHeadless(bool headless) {
    State().headless = headless;
}

std::chrono::system_clock::time_point Application::wallClock() {
    if (!State().headless) return std::chrono::system_clock::now();
    auto sinceStart = std::chrono::duration<double>(Time::unscaledTime());
    // At 1.5 s of unscaled time this is 1.5 s past the epoch. The cast is needed because a double
    // duration does not convert implicitly to the clock's integer ticks.
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceStart));
}

void Application::Quit() {
    State().quitRequested = true;
}
bool Application::quitRequested() {
    return State().quitRequested;
}

void Application::Reset() {
    State() = AppState{};
}

}  // namespace engine
