#pragma once
// The cloud suite's push messaging, a local stand-in: topic subscription, the permission request and a
// registration token made on this machine once permission was asked. Messages and tokens arrive on a worker
// thread, as on a phone; the handlers are guarded so that they may be set and cleared while one runs.

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/cloud/cloud_task.h"

namespace platform {

struct CloudMessage {
    struct Notification {
        std::string title, body;
        /// Android-specific parameters: only the channel id is kept.
        std::optional<std::string> androidChannelId;
    };
    std::optional<Notification> notification;
    std::string from;
    std::string link;
    std::map<std::string, std::string> data;
};

class Messaging {
  public:
    using MessageHandler = std::function<void(const std::string& sender, const CloudMessage&)>;
    using TokenHandler = std::function<void(const std::string& sender, const std::string& token)>;

    explicit Messaging(MainThreadPost post);
    ~Messaging();
    Messaging(const Messaging&) = delete;
    Messaging& operator=(const Messaging&) = delete;

    /// Main thread. Empty handlers unsubscribe.
    void SetHandlers(MessageHandler onMessage, TokenHandler onToken);
    /// Topic names are letters, digits and "-_.~%"; another name faults with InvalidTopicName.
    void SubscribeAsync(const std::string& topic, CloudContinuation done);
    void SetTokenRegistrationOnInitEnabled(bool enabled) { autoRegistration_ = enabled; }
    bool tokenRegistrationOnInitEnabled() const { return autoRegistration_; }
    /// Completes at once (the desktop never refuses); then a fresh token arrives on a worker thread.
    void RequestPermissionAsync(CloudContinuation done);
    /// A message arriving from the push service; any thread.
    void Deliver(const std::string& sender, const CloudMessage& message);

    const std::string& subscribedTopic() const { return topic_; }

  private:
    MainThreadPost post_;
    std::mutex handlersMutex_;
    MessageHandler onMessage_;
    TokenHandler onToken_;
    std::string topic_;
    bool autoRegistration_ = true;
    std::thread tokenThread_;
};

}  // namespace platform
