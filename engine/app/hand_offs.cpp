/*
 * Lets frames wait, once SetFramesWait has switched that on, for work that was handed off. Begin
 * adds a record to a mutex-guarded ledger and returns a hand-off holding its token; Done, or the
 * last copy going, marks the record back and wakes the waiter. AwaitDue waits up to the cap, names
 * work that is still out, then runs the collected answers on its own thread. With waiting off,
 * Begin gives no token and Done runs its answer at once.
 */
#include "engine/app/hand_offs.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/log/debug_log.h"
#include "engine/time/time.h"

namespace engine {
namespace {

struct Record {
    std::string what;
    double due = 0;
    bool back = false;
    bool late = false;       ///< named once after the cap, never waited for again
    bool forgotten = false;  ///< its runtime or driver ended: an answer is dropped
    std::function<void()> answer;
};

struct Ledger {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::shared_ptr<Record>> records;  ///< in hand-off order
    // Atomic because Begin, AwaitDue and framesWait read it without the mutex.
    std::atomic<bool> wait{false};
};

Ledger& ledger() {
    static Ledger l;
    return l;
}

// Only the first call counts: after Done has stored its answer, the token's destructor comes
// through here with nullptr and must not wipe it.
void MarkBack(Record& record, std::function<void()> answer) {
    Ledger& l = ledger();
    {
        std::lock_guard lock(l.mutex);
        if (record.back) return;
        record.back = true;
        if (!record.forgotten) record.answer = std::move(answer);
    }
    l.changed.notify_all();
}

// The caller holds the mutex. Tokens still out share ownership of their records, so the flag, not
// the clearing of the list, is what drops a later answer.
void ForgetLocked(Ledger& l) {
    for (const std::shared_ptr<Record>& record : l.records) {
        record->forgotten = true;
        record->answer = nullptr;
    }
    l.records.clear();
}

}  // namespace

// The last copy going marks the work back, so a job dropped unrun never holds frames up.
struct HandOff::Token {
    explicit Token(std::shared_ptr<Record> r) : record(std::move(r)) {}
    Token(const Token&) = delete;
    Token& operator=(const Token&) = delete;
    ~Token() { MarkBack(*record, nullptr); }
    std::shared_ptr<Record> record;
};

void HandOff::Done(std::function<void()> answer) {
    if (token_) {
        MarkBack(*token_->record, std::move(answer));
    } else if (answer) {
        answer();
    }
}

bool HandOff::out() const {
    if (!token_) return false;
    std::lock_guard lock(ledger().mutex);
    return !token_->record->back;
}

HandOff HandOffs::Begin(std::string what) {
    HandOff handOff;
    Ledger& l = ledger();
    if (!l.wait) return handOff;
    auto record = std::make_shared<Record>();
    record->what = std::move(what);
    record->due = Time::unscaledTime();
    {
        std::lock_guard lock(l.mutex);
        l.records.push_back(record);
    }
    handOff.token_ = std::make_shared<HandOff::Token>(record);
    return handOff;
}

void HandOffs::AwaitDue() {
    Ledger& l = ledger();
    if (!l.wait) return;
    const double frameTime = Time::unscaledTime();
    std::vector<std::shared_ptr<Record>> late;
    std::vector<std::function<void()>> answers;
    {
        std::unique_lock lock(l.mutex);
        auto awaited = [&](const std::shared_ptr<Record>& r) {
            return !r->back && !r->late && r->due <= frameTime;
        };
        // One cap covers all the awaited records together, not each in turn.
        l.changed.wait_for(lock, cap,
                           [&] { return std::none_of(l.records.begin(), l.records.end(), awaited); });
        for (const std::shared_ptr<Record>& record : l.records) {
            // Answers are collected in hand-off order, whichever work finished first. A record
            // named late stays listed, so its answer still runs in the first call after it comes
            // back.
            if (record->back && record->answer) answers.push_back(std::move(record->answer));
            if (!awaited(record)) continue;
            record->late = true;
            late.push_back(record);
        }
        std::erase_if(l.records, [](const std::shared_ptr<Record>& r) { return r->back; });
    }
    for (const std::shared_ptr<Record>& record : late) {
        char due[32];
        std::snprintf(due, sizeof due, "%.3f", record->due);
        Debug::LogWarning("Headless: " + record->what + " (due at " + due + " s) is not back after " +
                          std::to_string(cap.count()) + " ms of real time; frames no longer wait for it");
    }
    // Outside the lock: an answer may hand off more work.
    for (std::function<void()>& answer : answers)
        answer();
}

void HandOffs::SetFramesWait(bool wait) {
    Ledger& l = ledger();
    std::lock_guard lock(l.mutex);
    // Switching off also drops answers that are back but have not run yet.
    l.wait = wait;
    if (!wait) ForgetLocked(l);
}

bool HandOffs::framesWait() {
    return ledger().wait;
}

void HandOffs::Forget() {
    Ledger& l = ledger();
    std::lock_guard lock(l.mutex);
    ForgetLocked(l);
}

size_t HandOffs::outstanding() {
    Ledger& l = ledger();
    std::lock_guard lock(l.mutex);
    return static_cast<size_t>(
        std::count_if(l.records.begin(), l.records.end(), [](const auto& r) { return !r->back; }));
}

}  // namespace engine
