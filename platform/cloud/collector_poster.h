#pragma once
// Posts analytics events to a collector address in batches on its own worker thread, retrying a failed post
// with a bounded back-off. A frame never waits for it: Enqueue only appends under a lock. While the collector
// is unreachable the outgoing queue is capped; past the cap the oldest events go, with one warning line per
// offline spell (every event is in the analytics file already).

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "engine/app/hand_offs.h"
#include "platform/cloud/cloud_task.h"

namespace platform {

class CollectorPoster {
  public:
    struct Settings {
        size_t queueCap = 1000;
        size_t batchSize = 50;
        std::chrono::milliseconds firstRetry{1000};
        std::chrono::milliseconds longestRetry{60000};
        long connectTimeoutMs = 3000;
        long totalTimeoutMs = 10000;
    };

    /// `url` is an http(s) address; `post` carries the poster's log lines to the main thread.
    CollectorPoster(std::string url, Settings settings, MainThreadPost post);
    ~CollectorPoster();
    CollectorPoster(const CollectorPoster&) = delete;
    CollectorPoster& operator=(const CollectorPoster&) = delete;

    /// Main thread: queues one event (a JSON object as text) for the next batch.
    void Enqueue(std::string event);
    /// Events waiting to be posted, a batch in flight included.
    size_t pending() const;
    /// Events posted and accepted so far.
    size_t delivered() const { return delivered_; }

  private:
    void Run();
    std::chrono::milliseconds RetryDelay(int failures) const;

    const std::string url_;
    const Settings settings_;
    const MainThreadPost post_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> queue_;
    size_t inFlight_ = 0;
    std::atomic<size_t> delivered_{0};
    bool warnedFull_ = false;
    bool backingOff_ = false;
    /// Out while events wait for a post made at once (headless frames wait for it).
    engine::HandOff owed_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace platform
