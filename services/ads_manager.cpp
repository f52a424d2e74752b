/*
 * Serves rewarded videos, one at a time, from a mediation network with another as fallback, and
 * pays the requester's callback. Awake reads the settings and builds the networks, Start
 * initialises them, and network callbacks are posted to a queue that Update drains, so the show
 * state changes there. ShowRewardedAd posts Serve, which opens a show by setting showing_;
 * PayReward may pay it, and VideoEnded closes it after an answer or a timeout. The secondary
 * network is initialised but takes no part in choosing who serves a video.
 */
#include "services/ads_manager.h"

#include <algorithm>
#include <utility>

#include "core/sound_manager.h"
#include "core/trace.h"
#include "engine/audio/audio_source.h"
#include "engine/log/debug_log.h"
#include "platform/ads/ad_video_overlay.h"
#include "services/bridge.h"
#include "services/no_video_notice.h"

namespace pinwood {
namespace {

using platform::AdBehaviour;

// Settings text that does not parse is reported and replaced by a default AdBehaviour, so a typing
// error in a file does not stop the networks from being built.
AdBehaviour ConfiguredBehaviour(const std::string& text, std::string_view settings) {
    if (auto parsed = AdBehaviour::Parse(text)) return *parsed;
    engine::Debug::LogWarning("Settings/" + std::string(settings) + ".json: simulatedBehaviour \"" + text +
                              "\" is not fill, skip, nofill, fail:N, late or hang; using fill");
    return {};
}

void TraceAd(const char* step, const std::string& network = {}) {
    nlohmann::json fields = {{"step", step}};
    if (!network.empty()) fields["network"] = network;
    Trace::Emit("ad", std::move(fields));
}

}  // namespace

// Doubles with each attempt and then levels off: 1 gives 2 s, 3 gives 8 s, 6 and above give 64 s.
// The clamp also keeps the shift within int, however high the count climbs.
float AdsManager::RetryDelay(int attempt) {
    return static_cast<float>(1 << std::clamp(attempt, 0, 6));
}

void AdsManager::Awake() {
    SingletonServices::Awake();
    // An unregistered instance builds no networks, and Start repeats the check, so it starts none
    // either.
    if (!isRegistered()) return;
    LoadMediationSettings();
    LoadSecondarySettings();
    LoadFallbackSettings();
    if (!makeNetworks) {
        engine::Debug::LogError("AdsManager: no ad networks were chosen; rewarded videos are off");
        return;
    }
    networks = makeNetworks(
        gameObject(),
        {.mediation =
             ConfiguredBehaviour(mediationSettings->simulation.simulatedBehaviour, "MediationAdsSettings"),
         .secondary =
             ConfiguredBehaviour(secondarySettings->simulation.simulatedBehaviour, "SecondaryAdsSettings"),
         .fallback =
             ConfiguredBehaviour(fallbackSettings->simulation.simulatedBehaviour, "FallbackAdsSettings"),
         .mediationVideoSeconds = mediationSettings->simulation.videoSeconds,
         .fallbackVideoSeconds = fallbackSettings->simulation.videoSeconds});
}

void AdsManager::Start() {
    // Without a mediation network, the other two are not started either.
    if (!isRegistered() || !networks.mediation) return;
    InitializeMediation();
    InitializeSecondary();
    InitializeFallback();
}

void AdsManager::Update() {
    // Drained first, so a video that a queued request puts up lowers the music in this same frame.
    ExecuteOnMainThread.RunAll();
    DuckMusicWhileAVideoShows();
}

void AdsManager::DuckMusicWhileAVideoShows() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound || !sound->backgroundSound) return;
    engine::AudioSource& music = *sound->backgroundSound;
    // Every frame while it shows, so a music fade that began before the video cannot lift the duck.
    if (platform::AdVideoOverlay::Showing()) {
        // Only lowers: music already quieter than the ducked level is left as it is.
        if (music.volume() > kDuckedMusicVolume) music.SetVolume(kDuckedMusicVolume);
        musicDucked_ = true;
    } else if (musicDucked_) {
        musicDucked_ = false;
        // Goes back to the current volSound rather than a saved level, so a volume changed during
        // the video holds.
        music.SetVolume(sound->volSound);
    }
}

void AdsManager::Post(std::function<void()> action) {
    ExecuteOnMainThread.Enqueue(std::move(action));
}

void AdsManager::LoadMediationSettings() {
    mediationSettings = &AdsSettings::MediationAdsSettings::Settings();
    mediationSdkKey = mediationSettings->sdkKey;
    isShowMediationDebugger = mediationSettings->showMediationDebugger;
    rewardedAdUnitId = mediationSettings->androidRewardedAdUnitID;
}

void AdsManager::LoadSecondarySettings() {
    secondarySettings = &AdsSettings::SecondaryAdsSettings::Settings();
    isShowSecondaryDebug = secondarySettings->isShowDebug;
    testDeviceId = secondarySettings->testDeviceId;
}

void AdsManager::LoadFallbackSettings() {
    fallbackSettings = &AdsSettings::FallbackAdsSettings::Settings();
    fallbackGameId = fallbackSettings->androidGameID;
    fallbackRewardedAdUnitId = fallbackSettings->androidRewardedAdUnitID;
}

// --- mediation network ---

void AdsManager::InitializeMediation() {
    if (isInitializedMediation) return;
    // Subscribed before Initialize, so that a network answering at once finds its listener. The
    // flag is set only when the posted action runs.
    networks.mediation->SubscribeInitialized([this] {
        Post([this] {
            engine::Debug::Log("Mediation SDK is initialized");
            InitializeRewardedAd();
            if (isShowMediationDebugger) ShowMediationDebug();
            isInitializedMediation = true;
        });
    });
    networks.mediation->SetSdkKey(mediationSdkKey);
    networks.mediation->Initialize();
}

void AdsManager::ShowMediationDebug() {
    networks.mediation->ShowDebugger();
}

void AdsManager::InitializeRewardedAd() {
    // Without an ad unit the mediation network never serves: every request goes to the fallback.
    if (rewardedAdUnitId.empty()) return;
    // The handlers only post, apart from clicked, which does nothing; the state they touch changes
    // when Update drains the queue.
    platform::MediationRewardedEvents events;
    events.loaded = [this](const std::string&) {
        Post([this] {
            engine::Debug::Log("OnRewardedAdLoaded");
            retryRewardedAttempt = 0;
        });
    };
    events.loadFailed = [this](const std::string&, const std::string& error) {
        Post([this, error] {
            engine::Debug::Log("OnRewardedAdLoadFailed: " + error);
            // Counted before the delay is worked out, so the first failure waits 2 s and the
            // second 4 s; a loaded ad sets the count back to 0.
            ++retryRewardedAttempt;
            float delay = RetryDelay(retryRewardedAttempt);
            engine::Debug::Log("Retrying the rewarded load in " + std::to_string(static_cast<int>(delay)) +
                               " s");
            // Cancels the retry still pending, so that at most one is scheduled.
            engine::Scheduler::Instance().Stop(retryLoad_);
            retryLoad_ =
                engine::Scheduler::Instance().Delay(gameObject(), delay, [this] { LoadRewardedAd(); });
        });
    };
    events.displayed = [this](const std::string&) {
        Post([this] {
            if (ShowAnswered("shown")) TraceAd("shown", networks.mediation->name());
        });
    };
    events.clicked = [](const std::string&) {};
    events.displayFailed = [this](const std::string&) {
        Post([this] {
            LoadRewardedAd();
            VideoEnded("not filled");
        });
    };
    // This and rewardReceived both take two steps through the queue. With the reward posted first,
    // the order is reward, hidden, PayReward, VideoEnded, so paidThisShow_ is set before the show
    // closes.
    events.hidden = [this](const std::string&) {
        Post([this] {
            LoadRewardedAd();
            // After the reward the same event batch handed over, which pays one step later.
            Post([this] { VideoEnded("skipped"); });
        });
    };
    events.rewardReceived = [this](const std::string&) {
        Post([this] {
            engine::Debug::Log("Rewarded ad received reward");
            Post([this] { PayReward(); });
        });
    };
    events.revenuePaid = [this](const std::string& adUnitId, const platform::AdImpression& impression) {
        Post([this, adUnitId, impression] {
            if (ShowAnswered("impression")) TrackRevenue(adUnitId, impression);
        });
    };
    networks.mediation->SubscribeRewarded(std::move(events));
    LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() {
    engine::Debug::Log("Load Rewarded Ad");
    networks.mediation->LoadRewarded(rewardedAdUnitId);
}

bool AdsManager::IsRewardedAdReady() const {
    return !rewardedAdUnitId.empty() && networks.mediation &&
           networks.mediation->IsRewardedReady(rewardedAdUnitId);
}

void AdsManager::TrackRevenue(const std::string&, const platform::AdImpression& impression) {
    // The bridge is looked up when the action runs; with none, the event is dropped. The unit name
    // comes from the impression, so the first parameter is unused.
    Post([impression] {
        Bridge* bridge = Bridge::Instance();
        if (!bridge) return;
        bridge->SendEventToAnalytics("ad_impression", {{"ad_platform", std::string(kAdPlatform)},
                                                       {"ad_source", impression.networkName},
                                                       {"ad_unit_name", impression.adUnitId},
                                                       {"ad_format", impression.adFormat},
                                                       {"value", impression.revenue},
                                                       {"currency", std::string("USD")}});
    });
}

// --- secondary network ---

void AdsManager::InitializeSecondary() {
    if (isInitializedSecondary) return;
    engine::Debug::Log("Secondary ads network initializing");
    networks.secondary->SetPauseOnBackground(true);
    networks.secondary->SetRaiseEventsOnMainThread(true);
    std::vector<std::string> testDevices = {"SIMULATOR"};
    if (!testDeviceId.empty()) testDevices.push_back(testDeviceId);
    platform::SecondaryRequestConfiguration configuration;
    configuration.childDirected = platform::SecondaryRequestConfiguration::ChildDirected::Unspecified;
    // The list, SIMULATOR plus a configured device if there is one, is handed over only in debug
    // mode; otherwise testDeviceIds keeps its default.
    if (isShowSecondaryDebug) configuration.testDeviceIds = testDevices;
    networks.secondary->SetRequestConfiguration(configuration);
    // An empty status means failure, and isInitializedSecondary then stays false.
    networks.secondary->Initialize([this](std::optional<platform::SecondaryInitStatus> status) {
        Post([this, status] {
            if (!status) {
                engine::Debug::LogError("Secondary ads network failed to initialize");
                return;
            }
            for (const auto& [adapter, state] : status->adapters)
                engine::Debug::Log("Adapter " + adapter + " is " + state);
            engine::Debug::Log("Secondary ads network initialization complete");
            isInitializedSecondary = true;
            if (isShowSecondaryDebug) ShowSecondaryDebug();
        });
    });
}

void AdsManager::ShowSecondaryDebug() {
    engine::Debug::Log("Opening ad Inspector.");
    networks.secondary->OpenAdInspector([this](std::optional<std::string> error) {
        Post([error] {
            engine::Debug::Log(error ? "Ad Inspector failed to open with error: " + *error
                                     : "Ad Inspector opened successfully.");
        });
    });
}

// --- fallback network ---

void AdsManager::InitializeFallback() {
    if (isInitializedFallback || networks.fallback->isInitialized() || !networks.fallback->isSupported())
        return;
    // This object is passed as the listener, so the outcome arrives in the
    // OnFallbackInitialization methods, and the first load waits for success.
    networks.fallback->Initialize(fallbackGameId, false, *this);
}

void AdsManager::OnFallbackInitializationComplete() {
    Post([this] {
        engine::Debug::Log("Fallback ads network initialization complete");
        isInitializedFallback = true;
        FallbackLoadAd();
    });
}

void AdsManager::OnFallbackInitializationFailed(const std::string& error, const std::string& message) {
    Post([error, message] {
        engine::Debug::Log("Fallback ads network initialization failed: " + error + " - " + message);
    });
}

void AdsManager::FallbackLoadAd() {
    engine::Debug::Log("Fallback ads network loading " + fallbackRewardedAdUnitId);
    networks.fallback->Load(fallbackRewardedAdUnitId, *this);
}

void AdsManager::OnFallbackAdLoaded(const std::string& placement) {
    Post([placement] { engine::Debug::Log("Ad Loaded: " + placement); });
}

void AdsManager::OnFallbackAdFailedToLoad(const std::string& placement, const std::string& error,
                                          const std::string& message) {
    Post([placement, error, message] {
        engine::Debug::Log("Error loading Ad Unit " + placement + ": " + error + " - " + message);
    });
}

void AdsManager::OnFallbackShowFailure(const std::string& placement, const std::string& error,
                                       const std::string& message) {
    Post([this, placement, error, message] {
        engine::Debug::Log("Error showing Ad Unit " + placement + ": " + error + " - " + message);
        VideoEnded("not filled");
    });
}

void AdsManager::OnFallbackShowStart(const std::string& placement) {
    Post([this, placement] {
        engine::Debug::Log("Start Show Ad Unit " + placement);
        if (ShowAnswered("shown")) TraceAd("shown", networks.fallback->name());
    });
}

void AdsManager::OnFallbackShowClick(const std::string& placement) {
    Post([placement] { engine::Debug::Log("Click Ad Unit " + placement); });
}

void AdsManager::OnFallbackShowComplete(const std::string& placement, platform::FallbackShowState state) {
    Post([this, placement, state] {
        engine::Debug::Log("Complete Show Ad Unit " + placement);
        // Another placement neither pays nor ends the current show.
        if (placement != fallbackRewardedAdUnitId) return;
        if (state == platform::FallbackShowState::Completed) {
            engine::Debug::Log("Fallback rewarded video completed");
            // PayReward must be queued ahead of VideoEnded: once the show is closed, ShowAnswered
            // would drop the reward. A video that was not completed skips the payment and ends as
            // skipped.
            Post([this] { PayReward(); });
        }
        Post([this] { FallbackLoadAd(); });
        Post([this] { VideoEnded("skipped"); });
    });
}

void AdsManager::FallbackShowRewardedAd() {
    if (!networks.fallback) {
        VideoEnded("not filled");
        return;
    }
    engine::Debug::Log("Fallback show rewarded " + fallbackRewardedAdUnitId);
    networks.fallback->Show(fallbackRewardedAdUnitId, *this);
}

// --- requests and rewards ---

void AdsManager::ShowRewardedAd(std::function<void()> callback) {
    TraceAd("requested");
    // Queued even when called on the main thread, so the caller returns before a network is asked
    // or a callback paid.
    Post([this, callback = std::move(callback)] { Serve(callback); });
}

void AdsManager::Serve(std::function<void()> callback) {
    if (showing_) {
        // The video has gone from the screen and its answer is on its way: the request waits for it rather
        // than be lost behind a video nobody sees any more.
        if (overlayUp_ && !platform::AdVideoOverlay::Showing()) {
            engine::Debug::Log("A rewarded video is closing; the request is served once it has closed");
            waiting_ = std::move(callback);
            return;
        }
        // One video at a time: a request while one shows only replaces the callback its reward pays.
        OnRewardEarned = std::move(callback);
        engine::Debug::Log("A rewarded video is already showing; its reward goes to the latest request");
        return;
    }
    // Read once, so that the network asked, the time limit and the reload in GiveUpShow all agree.
    bool mediationReady = IsRewardedAdReady();
    OnRewardEarned = std::move(callback);
    // The show state is set before the network is called, because the answer can come from within
    // that call: FallbackShowRewardedAd ends the show at once when there is no fallback network.
    showing_ = true;
    paidThisShow_ = false;
    showOnMediation_ = mediationReady;
    if (mediationReady) {
        networks.mediation->ShowRewarded(rewardedAdUnitId);
    } else {
        FallbackShowRewardedAd();
    }
    // Taken after the show call, when the overlay may be up. For a show that put none up this
    // stays false, so Serve does not mistake the missing overlay for a closing video.
    overlayUp_ = platform::AdVideoOverlay::Showing() != nullptr;
    // A network that never answers would otherwise hold every later video back.
    float video = mediationReady ? mediationSettings->simulation.videoSeconds
                                 : fallbackSettings->simulation.videoSeconds;
    // With a 30 s video and unansweredSeconds at 10, the show is given up after 40 s.
    float seconds = video + unansweredSeconds;
    // A timer left from an earlier show would otherwise cut this one short.
    engine::Scheduler::Instance().Stop(unanswered_);
    // Unscaled time lets the limit run out even while game time is slowed or paused.
    unanswered_ = engine::Scheduler::Instance().Delay(
        gameObject(), seconds, [this, seconds] { GiveUpShow(seconds); }, engine::TimeBase::Unscaled);
}

void AdsManager::GiveUpShow(float seconds) {
    // A show that ended inside Serve still gets a timer, which finds nothing to do here.
    if (!showing_) return;
    engine::Debug::LogWarning("The rewarded video was not answered in " +
                              std::to_string(static_cast<int>(seconds)) + " s; it counts as not shown");
    if (showOnMediation_)
        LoadRewardedAd();
    else
        FallbackLoadAd();
    VideoEnded("not shown");
}

// Tells whether a show is open, without closing it. An answer that comes when none is, for
// instance after GiveUpShow, is logged and dropped, so it can neither pay nor end anything.
bool AdsManager::ShowAnswered(const char* answer) {
    if (showing_) return true;
    engine::Debug::Log(std::string("A rewarded video's ") + answer +
                       " came after its show had ended; dropped");
    return false;
}

void AdsManager::PayReward() {
    if (!ShowAnswered("reward")) return;
    paidThisShow_ = true;
    // Emptied before the call, so a second reward in the same show finds no callback to pay. A
    // request without a callback is accepted.
    std::function<void()> reward = std::exchange(OnRewardEarned, nullptr);
    if (reward) reward();
    // Once the reward has been given and stored.
    Trace::EmitStored("ad", {{"step", "rewarded"}});
}

// Closes the show. The outcome is traced and the player told only when no reward was paid, because
// both networks end a fully watched video with "skipped" too.
void AdsManager::VideoEnded(const char* outcome) {
    if (!ShowAnswered(outcome)) return;
    // Cleared before the waiting request is served, or Serve would take this show for one still
    // running.
    showing_ = overlayUp_ = false;
    engine::Scheduler::Instance().Stop(unanswered_);
    if (!paidThisShow_) {
        TraceAd(outcome);
        if (std::string_view(outcome) == "skipped")
            NoVideoNotice::ShowClosedEarly(gameObject());
        else
            NoVideoNotice::Show(gameObject());
    }
    // The exchange empties waiting_ before Serve runs, so the request is served once.
    if (waiting_) Serve(std::exchange(waiting_, nullptr));
}

}  // namespace pinwood
