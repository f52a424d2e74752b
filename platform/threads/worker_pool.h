#pragma once
// A few worker threads that run submitted jobs in order of submission, for blocking work (HTTP, decoding)
// that must never run on the main thread. Jobs touch no scene object: they hand results back to the main
// thread themselves. Destruction raises `stopping`, drops the jobs not yet started and joins the workers;
// a running job is expected to watch `stopping` (HttpRequest::cancel) so that the join stays short.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class WorkerPool {
  public:
    using Job = std::function<void(const std::atomic<bool>& stopping)>;

    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /// Any thread.
    void Submit(Job job);

  private:
    void Work();

    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::vector<std::thread> threads_;
};

}  // namespace platform
