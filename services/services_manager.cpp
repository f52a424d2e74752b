#include "services/services_manager.h"

#include <utility>

#include "core/trace.h"
#include "engine/app/application.h"
#include "engine/log/debug_log.h"
#include "engine/log/redacted_address.h"
#include "platform/attribution/attribution.h"
#include "platform/social/social_sdk.h"
#include "services/bridge.h"
#include "services/cross_ads_manager.h"

namespace pinwood {

using platform::CloudTask;
using platform::RemoteConfigInfo;

void ServicesManager::Awake() {
    SingletonServices::Awake();
    if (!isRegistered()) return;
    std::weak_ptr<ActionQueue> queue = continuations_;
    platform::MainThreadPost post = [queue](std::function<void()> action) {
        if (auto alive = queue.lock()) alive->Enqueue(std::move(action));
    };
    if (makeSuite) {
        suite_ = makeSuite(
            options, std::filesystem::path(engine::Application::persistentDataPath()) / "analytics.jsonl",
            post);
        suite_->analytics->observer = [](const nlohmann::ordered_json& record) {
            Trace::EmitInOrder("analytics", record);
        };
        if (Bridge* bridge = Bridge::Instance()) bridge->analytics = suite_->analytics;
    } else {
        engine::Debug::LogError(
            "ServicesManager: no cloud suite was chosen; analytics and remote values are off");
    }

    if (platform::SocialSdk::IsInitialized()) {
        platform::SocialSdk::ActivateApp();
    } else {
        engine::Ref<ServicesManager> self(this);
        platform::SocialSdk::Init(
            [self] {
                if (self) self->SocialInitCallback();
            },
            [self](bool shown) {
                if (self) self->OnHideApp(shown);
            });
    }
}

void ServicesManager::SocialInitCallback() {
    if (platform::SocialSdk::IsInitialized())
        platform::SocialSdk::ActivateApp();
    else
        engine::Debug::Log("Failed to initialize the social SDK");
}

void ServicesManager::OnHideApp(bool isGameShown) {
    engine::Debug::Log(std::string("Social SDK: app hidden, game shown ") + (isGameShown ? "true" : "false"));
}

void ServicesManager::Start() {
    if (!suite_) return;
    suite_->CheckAndFixDependenciesAsync([this](platform::DependencyStatus status) {
        dependencyStatus = status;
        if (status == platform::DependencyStatus::Available) {
            InitializeCloud();
        } else {
            engine::Debug::LogError(std::string("Could not resolve all cloud suite dependencies: ") +
                                    platform::DependencyStatusName(status));
        }
    });
}

void ServicesManager::InitializeCloud() {
    engine::Debug::Log("Cloud suite initialized");
    isCloudInitialized = true;
    suite_->analytics->SetAnalyticsCollectionEnabled(true);
    InitializeCloudRemoteConfig();
    InitializeCloudMessaging();
}

void ServicesManager::InitializeCloudRemoteConfig() {
    // The fetch starts only once the defaults are in place. The default for the promotion list is
    // an empty string, which ApplyRemoteValues skips, so without a remote value no list is parsed.
    suite_->remoteConfig.SetDefaultsAsync({{kAdInhouse, ""}}, [this](const CloudTask&) {
        engine::Debug::Log("RemoteConfig configured and ready!");
        FetchDataAsync();
    });
}

void ServicesManager::FetchDataAsync() {
    engine::Debug::Log("Fetching data...");
    suite_->remoteConfig.FetchAsync([this](const CloudTask& task) { FetchComplete(task); });
}

void ServicesManager::FetchComplete(const CloudTask& task) {
    if (task.isCanceled())
        engine::Debug::Log("Fetch canceled.");
    else if (task.isFaulted())
        engine::Debug::Log("Fetch encountered an error.");
    else if (task.isCompleted())
        engine::Debug::Log("Fetch completed successfully!");

    const RemoteConfigInfo& info = suite_->remoteConfig.info();
    switch (info.lastFetchStatus) {
        case RemoteConfigInfo::Status::Success:
            ExecuteOnMainThread.Enqueue([this] { ApplyRemoteValues(); });
            break;
        case RemoteConfigInfo::Status::Failure:
            // The reason is a warning: a configuration that never arrives is worth a look.
            if (info.lastFetchFailureReason == RemoteConfigInfo::FailureReason::Throttled)
                engine::Debug::LogWarning(
                    "Fetch throttled until " + platform::RemoteConfig::FormatTime(info.throttledEndTime) +
                    " (the server asks to wait " + std::to_string(info.throttleSeconds) + " s)");
            else if (info.lastFetchFailureReason == RemoteConfigInfo::FailureReason::Error)
                engine::Debug::LogWarning("Fetch failed for unknown reason");
            break;
        case RemoteConfigInfo::Status::Pending:
            engine::Debug::Log("Latest Fetch call still pending.");
            break;
    }
}

void ServicesManager::ApplyRemoteValues() {
    // The values are read once activation has completed: read earlier they would still be the previous
    // ones (the defaults, at launch).
    suite_->remoteConfig.ActivateAsync([this](const CloudTask&) {
        platform::RemoteConfig& config = suite_->remoteConfig;
        engine::Debug::Log("Remote data loaded and ready (last fetch time " +
                           platform::RemoteConfig::FormatTime(config.info().fetchTime) + ").");
        for (const std::string& key : config.AllKeys()) {
            std::string value = config.GetValue(key).StringValue;
            engine::Debug::Log("key: " + key + " - " + engine::RedactAddresses(value));
            if (key == kAdInhouse && !value.empty()) {
                if (CrossAdsManager* crossAds = CrossAdsManager::Instance()) crossAds->InitCrossAds(value);
            }
        }
    });
}

void ServicesManager::InitializeCloudMessaging() {
    platform::Messaging& messaging = suite_->messaging;
    // The handlers are installed before subscribing, so that a message or token that follows the
    // subscription finds them in place.
    messaging.SetHandlers(
        [this](const std::string& sender, const platform::CloudMessage& message) {
            OnMessageReceived(sender, message);
        },
        [this](const std::string& sender, const std::string& token) { OnTokenReceived(sender, token); });
    messaging.SubscribeAsync(topic, [](const CloudTask& task) { LogTaskCompletion(task, "SubscribeAsync"); });
    engine::Debug::Log("Messaging initialized");
    messaging.SetTokenRegistrationOnInitEnabled(false);
    messaging.RequestPermissionAsync(
        [](const CloudTask& task) { LogTaskCompletion(task, "RequestPermissionAsync"); });
}

// Cancelled and faulted are tested before completed, so a task that reports more than one of these
// states does not count as a success. A task in none of them returns false without a log line.
bool ServicesManager::LogTaskCompletion(const CloudTask& task, std::string_view operation) {
    std::string name(operation);
    if (task.isCanceled()) {
        engine::Debug::Log(name + " canceled.");
        return false;
    }
    if (task.isFaulted()) {
        engine::Debug::Log(name + " encounted an error.");
        for (const platform::CloudError& error : task.errors) {
            // The code is optional: "X" gives the prefix "Error.X: ", and without a code the
            // message stands alone.
            std::string prefix = error.messagingErrorCode ? "Error." + *error.messagingErrorCode + ": " : "";
            engine::Debug::Log(prefix + error.message);
        }
        return false;
    }
    if (task.isCompleted()) {
        engine::Debug::Log(name + " completed");
        return true;
    }
    return false;
}

void ServicesManager::OnMessageReceived(const std::string&, const platform::CloudMessage& message) {
    // The message is captured by value because the action runs later, when the reference passed to
    // the handler may no longer be valid.
    ExecuteOnMainThread.Enqueue([message] {
        engine::Debug::Log("Received a new message");
        if (message.notification) {
            engine::Debug::Log("title: " + message.notification->title);
            engine::Debug::Log("body: " + message.notification->body);
            if (message.notification->androidChannelId)
                engine::Debug::Log("android channel_id: " + *message.notification->androidChannelId);
        }
        if (!message.from.empty()) engine::Debug::Log("from: " + message.from);
        if (!message.link.empty()) engine::Debug::Log("link: " + message.link);
        if (!message.data.empty()) {
            engine::Debug::Log("data:");
            for (const auto& [key, value] : message.data)
                engine::Debug::Log(" " + key + ": " + value);
        }
    });
}

void ServicesManager::OnTokenReceived(const std::string&, const std::string& token) {
    ExecuteOnMainThread.Enqueue([token] {
        engine::Debug::Log("Received a registration token");
        platform::Attribution::SetPushToken(token);
    });
}

void ServicesManager::Update() {
    ExecuteOnMainThread.RunAll();
    continuations_->RunAll();
}

void ServicesManager::OnDestroy() {
    // The handlers capture this and may be called from other threads, so they are removed before
    // the rest of the teardown.
    if (suite_) suite_->messaging.SetHandlers(nullptr, nullptr);
    SingletonServices::OnDestroy();
}

}  // namespace pinwood
