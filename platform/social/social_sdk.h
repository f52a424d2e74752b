#pragma once
// The social SDK, a logging stand-in: initialisation (with its init-complete and app-hidden handlers) and
// app-activation reports, which it only counts. Main thread only.

#include <functional>

namespace platform {

class SocialSdk {
  public:
    static bool IsInitialized();
    /// Initialises at once and then calls `onInitComplete`; `onHideApp` is kept for when the app is hidden.
    static void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideApp);
    static void ActivateApp();
    static int activations();
    static void Reset();
};

}  // namespace platform
