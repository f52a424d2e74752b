#include "platform/ads/simulated_network_core.h"

#include <utility>

#include "engine/app/hand_offs.h"
#include "engine/time/scheduler.h"

namespace platform {

SimulatedNetworkCore::SimulatedNetworkCore(std::string name, engine::GameObject& owner,
                                           AdBehaviour configured)
    : name_(std::move(name)), owner_(owner), configured_(configured) {}

SimulatedNetworkCore::~SimulatedNetworkCore() {
    for (Worker& worker : workers_)
        worker.thread.request_stop();
}

AdBehaviour SimulatedNetworkCore::behaviour() const {
    return AdBehaviour::OverrideFor(name_).value_or(configured_);
}

bool SimulatedNetworkCore::NextLoadFails() {
    AdBehaviour now = behaviour();
    if (seenGeneration_ != AdBehaviour::overrideGeneration()) {
        seenGeneration_ = AdBehaviour::overrideGeneration();
        failuresLeft_ = now.failures;
    }
    if (now.kind == AdBehaviour::Kind::NoFill) return true;
    if (now.kind != AdBehaviour::Kind::Fail || failuresLeft_ <= 0) return false;
    --failuresLeft_;
    return true;
}

void SimulatedNetworkCore::After(float seconds, std::function<void()> step) {
    if (!owner_) return;
    engine::Scheduler::Instance().Delay(*owner_, seconds, std::move(step), engine::TimeBase::Unscaled);
}

// Late on the virtual clock, so a script's waits mean the same however fast the game runs, then handed
// over from a worker thread, so callers must pass the answer to the main thread. The worker's answer is due
// at once: headless, the next frame waits for it.
void SimulatedNetworkCore::Deliver(std::function<void()> answer) {
    if (behaviour().kind != AdBehaviour::Kind::Late) {
        answer();
        return;
    }
    After(kLateSeconds, [this, answer = std::move(answer)]() mutable {
        std::erase_if(workers_, [](const Worker& worker) { return worker.done->load(); });
        auto done = std::make_shared<std::atomic<bool>>(false);
        engine::HandOff handOff = engine::HandOffs::Begin("a late answer of " + name_);
        std::jthread thread([answer = std::move(answer), done, handOff]() mutable {
            handOff.Done(std::move(answer));
            done->store(true);
        });
        workers_.push_back({std::move(done), std::move(thread)});
    });
}

}  // namespace platform
