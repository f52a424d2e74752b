/*
 * Converts ad behaviours to and from their text form and keeps the overrides in one state shared
 * by the whole process. Setting or clearing an override also advances a generation number, and a
 * lookup tries the network's own entry before the general one.
 */
#include "platform/ads/ad_behaviour.h"

#include <charconv>
#include <map>

namespace platform {
namespace {

struct Overrides {
    std::optional<AdBehaviour> all;
    // The transparent comparison lets OverrideFor search with a string_view without building a
    // string.
    std::map<std::string, AdBehaviour, std::less<>> byNetwork;
    int generation = 0;
};

// Built on first use, so it is ready even for a call made during static initialisation.
Overrides& State() {
    static Overrides overrides;
    return overrides;
}

}  // namespace

std::optional<AdBehaviour> AdBehaviour::Parse(std::string_view text) {
    using enum Kind;
    if (text == "fill") return AdBehaviour{Fill};
    if (text == "skip") return AdBehaviour{Skip};
    if (text == "nofill") return AdBehaviour{NoFill};
    if (text == "late") return AdBehaviour{Late};
    if (text == "hang") return AdBehaviour{Hang};
    constexpr std::string_view kFail = "fail:";
    if (!text.starts_with(kFail) || text.size() == kFail.size()) return std::nullopt;
    int count = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data() + kFail.size(), end, count);
    // The whole rest must be a number: "fail:2x" stops early, "fail:-1" is negative and a number
    // too big for an int reports an error, so all three are refused.
    if (error != std::errc() || stop != end || count < 0) return std::nullopt;
    return AdBehaviour{Fail, count};
}

std::string AdBehaviour::ToString() const {
    switch (kind) {
        case Kind::Fill:
            return "fill";
        case Kind::Skip:
            return "skip";
        case Kind::NoFill:
            return "nofill";
        case Kind::Fail:
            return "fail:" + std::to_string(failures);
        case Kind::Late:
            return "late";
        case Kind::Hang:
            return "hang";
    }
    return "fill";
}

void AdBehaviour::SetOverride(AdBehaviour behaviour, std::string_view network) {
    auto& state = State();
    if (network.empty()) {
        state.all = behaviour;
        // A general override replaces the named ones set before it; one named afterwards wins
        // again for its network.
        state.byNetwork.clear();
    } else {
        state.byNetwork.insert_or_assign(std::string(network), behaviour);
    }
    // Advances even when the same behaviour is set again.
    ++state.generation;
}

void AdBehaviour::ClearOverrides() {
    auto& state = State();
    state.all.reset();
    state.byNetwork.clear();
    ++state.generation;
}

std::optional<AdBehaviour> AdBehaviour::OverrideFor(std::string_view network) {
    auto& state = State();
    if (auto found = state.byNetwork.find(network); found != state.byNetwork.end()) return found->second;
    return state.all;
}

int AdBehaviour::overrideGeneration() {
    return State().generation;
}

}  // namespace platform
