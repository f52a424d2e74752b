#pragma once
// The attribution service, a logging stand-in: it keeps the device's push token and counts tracked events.
// Neither a push token nor an event token is ever written to the log. Main thread only.

#include <string>

namespace platform {

class Attribution {
  public:
    static void SetPushToken(const std::string& token);
    static void TrackEvent(const std::string& eventToken);
    static bool hasPushToken();
    static int trackedEvents();
    /// The token set last (empty when none); kept in memory only.
    static const std::string& pushToken();
    static void Reset();
};

}  // namespace platform
