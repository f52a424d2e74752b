#pragma once
// What the three simulated networks share: their name, the behaviour in force (an override, else the
// configured one), the count of loads left to fail, and how they answer: after a delay on the virtual clock,
// and for `late` a little later still from a worker thread, to prove callers hand work to the main thread.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/game_object.h"
#include "platform/ads/ad_behaviour.h"

namespace platform {

class SimulatedNetworkCore {
  public:
    /// Seconds of virtual unscaled time the simulated networks take to start and to load a video.
    static constexpr float kStartSeconds = 0.5f;
    static constexpr float kLoadSeconds = 1.0f;
    /// Seconds of virtual unscaled time a `late` answer waits before a worker thread hands it over.
    static constexpr float kLateSeconds = 0.02f;

    /// Timed answers belong to `owner` and die with it.
    SimulatedNetworkCore(std::string name, engine::GameObject& owner, AdBehaviour configured);
    /// Joins the worker threads still handing answers over.
    ~SimulatedNetworkCore();
    SimulatedNetworkCore(const SimulatedNetworkCore&) = delete;
    SimulatedNetworkCore& operator=(const SimulatedNetworkCore&) = delete;

    const std::string& name() const { return name_; }
    engine::GameObject& owner() const { return *owner_; }
    AdBehaviour behaviour() const;
    /// Whether the load that is finishing now fails (nofill always; fail:N the first N after a change).
    bool NextLoadFails();

    /// Runs `step` on the main thread after `seconds` of virtual unscaled time.
    void After(float seconds, std::function<void()> step);
    /// Hands `answer` (calls into the listener) over: at once, or from a worker thread when late.
    void Deliver(std::function<void()> answer);

  private:
    struct Worker {
        std::shared_ptr<std::atomic<bool>> done;
        std::jthread thread;
    };

    std::string name_;
    engine::Ref<engine::GameObject> owner_;
    AdBehaviour configured_;
    int seenGeneration_ = -1;
    int failuresLeft_ = 0;
    std::vector<Worker> workers_;
};

}  // namespace platform
