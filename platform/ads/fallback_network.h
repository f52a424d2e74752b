#pragma once
// What the ads manager needs of the fallback network: initialise with a game id, load and show a rewarded
// placement, each answered through a listener (on any thread).

#include <string>

namespace platform {

enum class FallbackShowState { Skipped, Completed, Unknown };

class FallbackListener {
  public:
    virtual ~FallbackListener() = default;
    virtual void OnFallbackInitializationComplete() = 0;
    virtual void OnFallbackInitializationFailed(const std::string& error, const std::string& message) = 0;
    virtual void OnFallbackAdLoaded(const std::string& placement) = 0;
    virtual void OnFallbackAdFailedToLoad(const std::string& placement, const std::string& error,
                                          const std::string& message) = 0;
    virtual void OnFallbackShowFailure(const std::string& placement, const std::string& error,
                                       const std::string& message) = 0;
    virtual void OnFallbackShowStart(const std::string& placement) = 0;
    virtual void OnFallbackShowClick(const std::string& placement) = 0;
    virtual void OnFallbackShowComplete(const std::string& placement, FallbackShowState state) = 0;
};

/// The listener must outlive the network (the ads manager owns both).
class FallbackNetwork {
  public:
    virtual ~FallbackNetwork() = default;
    /// The network's name, as the player and the trace see it.
    virtual std::string name() const = 0;
    virtual bool isInitialized() const = 0;
    virtual bool isSupported() const = 0;
    virtual void Initialize(const std::string& gameId, bool testMode, FallbackListener& listener) = 0;
    virtual void Load(const std::string& placement, FallbackListener& listener) = 0;
    /// Not asked whether it is ready: with nothing loaded it answers with a show failure.
    virtual void Show(const std::string& placement, FallbackListener& listener) = 0;
};

}  // namespace platform
