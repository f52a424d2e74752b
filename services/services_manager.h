#pragma once
// The persistent service that starts the cloud suite (analytics, remote configuration, push messaging),
// initialises the social SDK and hands the push token to attribution. The bridge sends its queued analytics
// events once `isCloudInitialized` is set; the remote value "ad_inhouse" feeds the cross-promotion.
//
// The suite's continuations come back through their own queue, drained after ExecuteOnMainThread, so work
// a continuation enqueues there runs at the next per-frame step.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/cloud/cloud_suite.h"
#include "services/action_queue.h"
#include "services/singleton_services.h"

namespace pinwood {

class ServicesManager : public SingletonServices<ServicesManager> {
  public:
    static constexpr std::string_view kName = "ServicesManager";
    /// How the next manager's suite is set up (the command line sets it before launch).
    static inline platform::CloudOptions options;
    /// Makes the next manager's suite; chosen by the app (ConcreteServices). With none chosen the manager
    /// says so and runs without analytics, remote values or push messages.
    using MakeSuite = std::function<std::unique_ptr<platform::CloudSuite>(
        const platform::CloudOptions& options, std::filesystem::path analyticsFile,
        platform::MainThreadPost post)>;
    static inline MakeSuite makeSuite;
    /// The remote defaults, set before the first fetch.
    static constexpr const char* kAdInhouse = "ad_inhouse";

    platform::DependencyStatus dependencyStatus = platform::DependencyStatus::UnavailableOther;
    bool isCloudInitialized = false;
    ActionQueue ExecuteOnMainThread;
    /// The push topic: the app's package identifier.
    std::string topic = "com.pinwood.screws";

    bool IsCloudInitialized() const { return isCloudInitialized; }
    void FetchDataAsync();
    void FetchComplete(const platform::CloudTask& task);
    /// Logs how an asynchronous call ended; true only when it completed.
    static bool LogTaskCompletion(const platform::CloudTask& task, std::string_view operation);
    /// Any thread; the lines are written on the main thread (the debug log is main-thread only).
    void OnMessageReceived(const std::string& sender, const platform::CloudMessage& message);
    /// Any thread; the token is never written anywhere but to attribution.
    void OnTokenReceived(const std::string& sender, const std::string& token);
    void SocialInitCallback();
    void OnHideApp(bool isGameShown);

    platform::CloudSuite& suite() { return *suite_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void InitializeCloud();
    void InitializeCloudRemoteConfig();
    void InitializeCloudMessaging();
    /// Activates the fetched values and hands them on once activation completed.
    void ApplyRemoteValues();

    std::shared_ptr<ActionQueue> continuations_ = std::make_shared<ActionQueue>();
    std::unique_ptr<platform::CloudSuite> suite_;
};

}  // namespace pinwood
