/*
 * Keeps the initialised flag, the activation count and the hide handler in one process-wide State,
 * which the static methods read and change without a lock. Reset replaces it whole, handler
 * included.
 */
#include "platform/social/social_sdk.h"

#include <utility>

#include "engine/log/debug_log.h"

namespace platform {
namespace {

struct State {
    bool initialized = false;
    int activations = 0;
    std::function<void(bool)> onHideApp;
};

State& TheState() {
    static State state;
    return state;
}

}  // namespace

bool SocialSdk::IsInitialized() {
    return TheState().initialized;
}

void SocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideApp) {
    State& state = TheState();
    state.initialized = true;
    state.onHideApp = std::move(onHideApp);
    engine::Debug::Log("Social SDK: initialised (local stand-in)");
    // Called last, so the handler already finds IsInitialized true; an empty function is skipped.
    if (onInitComplete) onInitComplete();
}

void SocialSdk::ActivateApp() {
    ++TheState().activations;
    engine::Debug::Log("Social SDK: app activation reported");
}

int SocialSdk::activations() {
    return TheState().activations;
}

void SocialSdk::Reset() {
    TheState() = {};
}

}  // namespace platform
