#pragma once
// The one place that knows which concrete services this desktop build runs on: the simulated rewarded-video
// networks, the local cloud suite, and where the HTTP and video modules are opened from (still on first
// use). services/ and platform/ are handed these choices and know only what they call.

namespace pinwood {

class ConcreteServices {
  public:
    /// Hands every choice in; before the first manager is created. Calling it again changes nothing.
    static void Choose();
};

}  // namespace pinwood
