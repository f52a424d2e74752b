/*
 * Keeps one push token and one event count for the whole process in a function-local static, which
 * the static methods read and change without a lock.
 */
#include "platform/attribution/attribution.h"

#include "engine/log/debug_log.h"

namespace platform {
namespace {

struct State {
    std::string pushToken;
    int tracked = 0;
};

State& TheState() {
    static State state;
    return state;
}

}  // namespace

void Attribution::SetPushToken(const std::string& token) {
    TheState().pushToken = token;
    engine::Debug::Log("Attribution: device push token set");
}

void Attribution::TrackEvent(const std::string& eventToken) {
    if (eventToken.empty()) {
        engine::Debug::LogWarning("Attribution: an event without a token is not tracked");
        return;
    }
    // Only the count goes up; which event it was is not kept.
    ++TheState().tracked;
    engine::Debug::Log("Attribution: event tracked");
}

bool Attribution::hasPushToken() {
    return !TheState().pushToken.empty();
}

const std::string& Attribution::pushToken() {
    return TheState().pushToken;
}

int Attribution::trackedEvents() {
    return TheState().tracked;
}

void Attribution::Reset() {
    // Clears token and count together. A reference taken earlier from pushToken() stays valid but
    // now reads as empty.
    TheState() = {};
}

}  // namespace platform
