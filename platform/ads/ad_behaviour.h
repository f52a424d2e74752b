#pragma once
// How a simulated ad network behaves: fill and pay, fill and be skipped, not fill, fail loads N times then
// fill, fill but answer late from another thread, or fill but never answer a show. Set per network by its
// settings file, and overridden for every network or one by name (the --ads option and the driver's `ads`
// command).

#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct AdBehaviour {
    enum class Kind { Fill, Skip, NoFill, Fail, Late, Hang };
    Kind kind = Kind::Fill;
    int failures = 0;  ///< loads that fail before the network fills (Fail only)

    /// "fill", "skip", "nofill", "fail:N" (N >= 0), "late", "hang"; nothing for anything else.
    static std::optional<AdBehaviour> Parse(std::string_view text);
    std::string ToString() const;
    bool operator==(const AdBehaviour&) const = default;

    /// Overrides the behaviour of the network called `network`, or of every network when it is empty.
    static void SetOverride(AdBehaviour behaviour, std::string_view network = {});
    static void ClearOverrides();
    /// The override for `network` (its own, else the one for every network), if any.
    static std::optional<AdBehaviour> OverrideFor(std::string_view network);
    /// Grows with every change of the overrides, so a network can restart its count of failures.
    static int overrideGeneration();
};

}  // namespace platform
