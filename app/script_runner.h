#pragma once
// Runs an automation script against the running game on the virtual clock (docs/automation.md): one command
// a line, '#' comments, blank lines ignored.

#include <istream>
#include <string>

#include "platform/ads/ad_behaviour.h"
#include "script_parser.h"

namespace pinwood {

/// Sets how the simulated networks behave from now on: `network` is "mediation", "fallback" or empty for
/// both (the --ads option and the `ads` command); an `ad` trace line records it.
void SetAdBehaviour(const platform::AdBehaviour& behaviour, const std::string& network = {});

/// Asks for a rewarded video through the bridge as a video-paid benefit does; an `ad` line with step "paid"
/// when it pays (the `ads show` command, the window's V key).
void RequestTestVideo();

class ScriptRunner {
  public:
    /// Exit status: 0 at the end of the script or at `quit`, 2 at the first bad command or missing target
    /// (after an "error" trace line).
    int Run(std::istream& script, const std::string& name);

  private:
    bool Execute(const ScriptCommand& command, int lineNumber);
    bool Fail(int lineNumber, const std::string& what);
    void Frames(int count);
    void Tap(float x, float y);
    bool Editor(const ScriptCommand& command, int lineNumber);

    bool quit_ = false;
};

}  // namespace pinwood
