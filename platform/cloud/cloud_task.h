#pragma once
// How the local cloud suite reports the end of an asynchronous call: the outcome and, when it faulted, the
// failures inside it (already flattened). Continuations always run on the main thread, handed there through
// the MainThreadPost the suite was given.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/threads/main_thread_post.h"

namespace platform {

struct CloudError {
    std::string message;
    /// Set when the failure is the suite's own messaging error; the code's name ("InvalidTopicName").
    std::optional<std::string> messagingErrorCode;
};

struct CloudTask {
    enum class Outcome { Completed, Faulted, Canceled };
    Outcome outcome = Outcome::Completed;
    std::vector<CloudError> errors;

    bool isCompleted() const { return outcome == Outcome::Completed; }
    bool isFaulted() const { return outcome == Outcome::Faulted; }
    bool isCanceled() const { return outcome == Outcome::Canceled; }
    static CloudTask Faulted(CloudError error) { return {Outcome::Faulted, {std::move(error)}}; }
};

using CloudContinuation = std::function<void(const CloudTask&)>;

}  // namespace platform
