/*
 * Imitates a push service inside the process: it checks topic names, makes a random token and
 * passes messages to the registered handlers. Continuations go through post_, while the token is
 * made on a thread of its own. handlersMutex_ is held during each handler call, so SetHandlers
 * waits for a running handler and the old one is not called after it returns.
 */
#include "platform/cloud/messaging.h"

#include <algorithm>
#include <cctype>
#include <random>
#include <utility>

#include "engine/app/hand_offs.h"

namespace platform {
namespace {

bool ValidTopic(const std::string& topic) {
    // The empty check is needed because all_of is true for an empty range.
    return !topic.empty() && std::all_of(topic.begin(), topic.end(), [](char ch) {
        return std::isalnum(static_cast<unsigned char>(ch)) ||
               std::string_view("-_.~%").find(ch) != std::string_view::npos;
    });
}

std::string MakeToken() {
    std::random_device entropy;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < 64; ++i)
        token += kHex[entropy() % 16];
    return token;
}

}  // namespace

Messaging::Messaging(MainThreadPost post) : post_(std::move(post)) {}

Messaging::~Messaging() {
    if (tokenThread_.joinable()) tokenThread_.join();
}

void Messaging::SetHandlers(MessageHandler onMessage, TokenHandler onToken) {
    std::lock_guard lock(handlersMutex_);
    onMessage_ = std::move(onMessage);
    onToken_ = std::move(onToken);
}

void Messaging::SubscribeAsync(const std::string& topic, CloudContinuation done) {
    CloudTask task;
    if (ValidTopic(topic)) {
        // A refused name leaves the earlier topic in place.
        topic_ = topic;
    } else {
        task = CloudTask::Faulted({.message = "topic name \"" + topic + "\" is not allowed",
                                   .messagingErrorCode = "InvalidTopicName"});
    }
    post_([done = std::move(done), task] { done(task); });
}

void Messaging::RequestPermissionAsync(CloudContinuation done) {
    post_([done = std::move(done)] { done(CloudTask{}); });
    // The thread stays joinable until destruction, so later requests complete but make no second
    // token.
    if (tokenThread_.joinable()) return;
    engine::HandOff handOff = engine::HandOffs::Begin("the messaging token");
    tokenThread_ = std::thread([this, handOff]() mutable {
        handOff.Done([this, token = MakeToken()] {
            std::lock_guard lock(handlersMutex_);
            // The handler is looked up on arrival, so one cleared in the meantime gets no token.
            if (onToken_) onToken_("local-messaging", token);
        });
    });
}

void Messaging::Deliver(const std::string& sender, const CloudMessage& message) {
    std::lock_guard lock(handlersMutex_);
    // Without a handler the message is dropped, not kept for later.
    if (onMessage_) onMessage_(sender, message);
}

}  // namespace platform
