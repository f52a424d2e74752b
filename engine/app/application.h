#pragma once
// Facts about the running application: frame rate goal, data folder, outside addresses, network, quitting.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaLocalAreaNetwork };

/// Process-wide application facts. Main thread only; Reset() puts every fact back to its start-up value.
class Application {
  public:
    /// Frames per second the main loop aims for; 60 until set.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    /// The folder for stored data: the one set, else $XDG_DATA_HOME/pinwood, else $HOME/.local/share/pinwood.
    /// Created on first use (an error line if that fails; the path is returned anyway).
    static std::string persistentDataPath();
    /// Overrides the data folder (the --data-dir option); an empty path goes back to the default.
    static void SetPersistentDataPath(std::string directory);

    /// The folder above the running binary's folder (a build folder, an unpacked tree or /usr), where its
    /// libraries and content are looked for; empty when the binary's path is unknown.
    static std::filesystem::path binaryPrefix();

    /// Opens an http, https or mailto address in the desktop's handler; other schemes are refused with a
    /// warning. Headless, the address is only logged. Returns true when the address was accepted.
    static bool OpenURL(std::string_view url);
    /// Opens a local file (a page shipped with the game) in the desktop's handler, as a file:// address;
    /// refused with a warning when it is not a readable file. Headless, only logged.
    static bool OpenFile(const std::filesystem::path& file);
    /// The last address OpenURL or OpenFile accepted (empty if none); for tests and automation.
    static const std::string& lastOpenedURL();

    /// Whether the network is reachable: the override if one is set, else whether any interface other than
    /// loopback has an address.
    static NetworkReachability internetReachability();
    /// Forces the answer of internetReachability(); std::nullopt goes back to checking the interfaces.
    static void SetReachabilityOverride(std::optional<NetworkReachability> reachability);

    /// Headless: no window, no audio device, no desktop handler started for an address or a file.
    static bool isHeadless();
    static void SetHeadless(bool headless);

    /// The time of day: the system's, except headless, where it is the Unix epoch plus the virtual clock's
    /// unscaled time, so lines that print it repeat from run to run.
    static std::chrono::system_clock::time_point wallClock();

    /// Asks the main loop to stop after the current frame.
    static void Quit();
    static bool quitRequested();

    static void Reset();

  private:
    /// Hands an accepted address to the desktop's opener (or, headless, to the log).
    static bool Open(std::string url);
};

}  // namespace engine
