/*
 * Moves events from the main thread to an HTTP collector through a locked queue and one worker.
 * Enqueue appends and wakes the worker; Run takes a batch, posts it with the lock released, then
 * counts it, drops it or puts it back. Only the worker touches the failure count and the next
 * attempt time, while the queue, inFlight_, backingOff_ and owed_ are shared under mutex_. Events
 * still queued at destruction are not posted.
 */
#include "platform/cloud/collector_poster.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/app/hand_offs.h"
#include "engine/log/debug_log.h"
#include "platform/http/http_client.h"

namespace platform {

CollectorPoster::CollectorPoster(std::string url, Settings settings, MainThreadPost post)
    : url_(std::move(url)), settings_(settings), post_(std::move(post)) {
    // Started in the body, once every member Run uses has been initialised.
    thread_ = std::thread([this] { Run(); });
}

CollectorPoster::~CollectorPoster() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so the worker cannot check the flag, miss the notification and then
        // sleep for good. The join must come after the lock is released, because Run needs it to
        // finish.
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void CollectorPoster::Enqueue(std::string event) {
    {
        std::lock_guard lock(mutex_);
        // Events in flight count towards the cap but cannot be dropped. With a cap of 1000, 50 in
        // flight and 950 queued, the next event pushes out the oldest queued one.
        if (queue_.size() + inFlight_ >= settings_.queueCap && !queue_.empty()) {
            queue_.pop_front();
            if (!warnedFull_) {
                warnedFull_ = true;
                engine::Debug::LogWarning("Analytics collector unreachable: its queue is full (" +
                                          std::to_string(settings_.queueCap) +
                                          " events), dropping the oldest until it answers");
            }
        }
        queue_.push_back(std::move(event));
        // While it backs off, the retry is not awaited: only a post it makes at once is.
        if (!backingOff_ && !owed_.out()) owed_ = engine::HandOffs::Begin("the analytics collector's post");
    }
    wake_.notify_one();
}

size_t CollectorPoster::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + inFlight_;
}

std::chrono::milliseconds CollectorPoster::RetryDelay(int failures) const {
    auto delay = settings_.firstRetry;
    // With the default settings the delays run 1000, 2000, 4000 ms and so on; the seventh failure
    // reaches 64000 and is cut to 60000. Stopping the loop at the limit also keeps a long outage
    // from overflowing the value.
    for (int i = 1; i < failures && delay < settings_.longestRetry; ++i)
        delay *= 2;
    return std::min(delay, settings_.longestRetry);
}

void CollectorPoster::Run() {
    int failures = 0;
    auto nextAttempt = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        backingOff_ = failures > 0;
        // Ends the wait of headless frames when nothing is left to post or the next post is a
        // delayed retry.
        if (queue_.empty() || backingOff_) owed_.Done();
        // The back-off comes first and ends early only for a stop, so events queued meanwhile do
        // not trigger a post before its time. After a success the time has already passed and the
        // wait returns at once.
        wake_.wait_until(lock, nextAttempt, [&] { return stopping_.load(); });
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) break;

        size_t count = std::min(settings_.batchSize, queue_.size());
        std::vector<std::string> batch(std::make_move_iterator(queue_.begin()),
                                       std::make_move_iterator(queue_.begin() + static_cast<long>(count)));
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<long>(count));
        // Set before unlocking, so pending() and the cap never lose sight of the batch.
        inFlight_ = count;
        lock.unlock();

        // The events are already JSON text, so they are joined as they stand, giving
        // {"events":[{...},{...}]}.
        std::string body = "{\"events\":[";
        for (size_t i = 0; i < batch.size(); ++i)
            body += (i ? "," : "") + batch[i];
        body += "]}";
        HttpRequest request;
        request.url = url_;
        request.body = std::move(body);
        request.connectTimeoutMs = settings_.connectTimeoutMs;
        request.totalTimeoutMs = settings_.totalTimeoutMs;
        request.maxBodyBytes = 64u << 10;
        request.cancel = &stopping_;
        HttpResponse response = HttpClient::Send(request);
        lock.lock();
        inFlight_ = 0;
        if (response.ok()) {
            delivered_ += batch.size();
            failures = 0;
            warnedFull_ = false;
            nextAttempt = std::chrono::steady_clock::now();
            continue;
        }
        // A refusal the collector will repeat for ever (a 4xx other than timeout and throttling) drops the
        // batch: retried, it would hold every later event behind it.
        bool refused = response.status >= 400 && response.status < 500 && response.status != 408 &&
                       response.status != 429;
        if (refused) {
            failures = 0;
            nextAttempt = std::chrono::steady_clock::now();
            // Captures copies and not this, since the posted log line may run after the poster is
            // gone.
            auto warn = [post = post_, url = HttpClient::Redacted(url_), status = response.status,
                         count = batch.size()] {
                post([url, status, count] {
                    engine::Debug::LogWarning("Analytics collector " + url + " refused a batch of " +
                                              std::to_string(count) + " events (HTTP " +
                                              std::to_string(status) + "); dropped");
                });
            };
            if (owed_.out())
                owed_.Done(warn);
            else
                warn();
            continue;
        }
        // Put the batch back in front, oldest first, keeping only as many as the cap allows.
        size_t room = settings_.queueCap > queue_.size() ? settings_.queueCap - queue_.size() : 0;
        // Events may have been queued during the post. With a cap of 50, a batch of 50 and one new
        // event, room is 49, so the oldest of the batch is lost and the queue is full again.
        size_t keep = std::min(room, batch.size());
        queue_.insert(queue_.begin(), std::make_move_iterator(batch.end() - static_cast<long>(keep)),
                      std::make_move_iterator(batch.end()));
        auto delay = RetryDelay(++failures);
        nextAttempt = std::chrono::steady_clock::now() + delay;
        // Checked after the batch is back, so a post cut short by shutdown logs no retry that will
        // not happen.
        if (stopping_) break;
        auto warn = [post = post_, url = HttpClient::Redacted(url_), error = response.error, delay] {
            post([url, error, delay] {
                engine::Debug::LogWarning("Analytics collector " + url + " did not take a batch (" + error +
                                          "); retrying in " + std::to_string(delay.count()) + " ms");
            });
        };
        // A retry's answer was not awaited and goes as it comes.
        if (owed_.out())
            owed_.Done(warn);
        else
            warn();
    }
}

}  // namespace platform
