#pragma once
// What the ads manager needs of the secondary network, which it only starts: options, a request
// configuration, initialisation with an adapter status, and the ad-inspection tool.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct SecondaryRequestConfiguration {
    enum class ChildDirected { Unspecified, True, False };
    ChildDirected childDirected = ChildDirected::Unspecified;
    std::vector<std::string> testDeviceIds;
};

/// Adapter name to its initialisation state.
struct SecondaryInitStatus {
    std::map<std::string, std::string> adapters;
};

class SecondaryNetwork {
  public:
    virtual ~SecondaryNetwork() = default;
    /// The network's name, as the player and the trace see it.
    virtual std::string name() const = 0;
    /// iOS only: the app pauses while one of the network's full-screen ads shows.
    virtual void SetPauseOnBackground(bool pause) = 0;
    virtual void SetRaiseEventsOnMainThread(bool mainThread) = 0;
    virtual void SetRequestConfiguration(const SecondaryRequestConfiguration& configuration) = 0;
    /// `done` gets the status, or nothing when initialisation failed.
    virtual void Initialize(std::function<void(std::optional<SecondaryInitStatus>)> done) = 0;
    /// `closed` gets an error text, or nothing when the tool opened.
    virtual void OpenAdInspector(std::function<void(std::optional<std::string> error)> closed) = 0;
};

}  // namespace platform
