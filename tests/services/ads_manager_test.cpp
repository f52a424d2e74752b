#include "services/ads_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/time/time.h"
#include "platform/ads/ad_video_overlay.h"
#include "platform/ads/simulated_fallback_network.h"
#include "platform/ads/simulated_mediation_network.h"
#include "platform/ads/simulated_secondary_network.h"
#include "services/no_video_notice.h"
#include "services_fixture.h"
#include "tests/support/headless_run.h"
#include "tests/support/temp_dir.h"

namespace servicestest {
namespace {

using platform::AdBehaviour;
constexpr const char* kMediation = platform::SimulatedMediationNetwork::kName;
constexpr const char* kFallback = platform::SimulatedFallbackNetwork::kName;

AdBehaviour Behaviour(const char* text) {
    return *AdBehaviour::Parse(text);
}

class AdsManagerTest : public ServicesTest {
  protected:
    AdsManagerTest() : ads(pinwood::AdsManager::Instance()) {}

    /// Lines of the debug log with the scaled time they were written at.
    struct Line {
        double time;
        std::string text;
    };
    int Lines(std::string_view fragment) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const Line& l) {
            return l.text.find(fragment) != std::string::npos;
        }));
    }
    /// The callback a benefit passes: counts its runs.
    std::function<void()> Counter(int& runs) {
        return [&runs] { ++runs; };
    }
    /// Runs frames until the networks have started and loaded their first videos.
    void Started() { runtime.Advance(2); }

    std::vector<Line> lines;
    engine::LogSinkConnection sink = engine::Debug::AddSink([this](engine::LogLevel, std::string_view text) {
        lines.push_back({engine::Time::time(), std::string(text)});
    });
    pinwood::AdsManager* ads;
};

TEST_F(AdsManagerTest, AWatchedVideoPaysOnceAndReportsItsImpression) {
    Started();
    ASSERT_TRUE(ads->IsRewardedAdReady());
    EXPECT_TRUE(bridge->IsAdsReady());
    analytics->ready = true;
    int paid = 0;
    bridge->ShowRewardedAd(Counter(paid));
    runtime.Advance(1);
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(ads->IsRewardedAdReady());
    runtime.Advance(5);
    EXPECT_EQ(paid, 1);
    ASSERT_EQ(analytics->Names(), std::vector<std::string>{"ad_impression"});
    using P = platform::AnalyticsParameter;
    EXPECT_EQ(analytics->events[0].parameters,
              (std::vector<P>{{"ad_platform", std::string(pinwood::AdsManager::kAdPlatform)},
                              {"ad_source", std::string(kMediation)},
                              {"ad_unit_name", ads->rewardedAdUnitId},
                              {"ad_format", std::string("REWARDED")},
                              {"value", platform::SimulatedMediationNetwork::kRevenuePerVideo},
                              {"currency", std::string("USD")}}));
    runtime.Advance(10);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(ads->IsRewardedAdReady()) << "the next video is loaded after the show";
}

TEST_F(AdsManagerTest, FailedLoadsBackOffAndASuccessStartsTheSeriesAgain) {
    AdBehaviour::SetOverride(Behaviour("nofill"), kMediation);
    runtime.Advance(1 + 7 * 1 + 2 + 4 + 8 + 16 + 32 + 64 + 64 + 0.5f);
    std::vector<double> waits;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].text.starts_with("OnRewardedAdLoadFailed: ")) continue;
        auto next = std::find_if(lines.begin() + i, lines.end(),
                                 [](const Line& l) { return l.text == "Load Rewarded Ad"; });
        if (next != lines.end()) waits.push_back(next->time - lines[i].time);
    }
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    ASSERT_GE(waits.size(), 7u);
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(waits[i], expected[i], 0.05) << "retry " << i + 1;
    EXPECT_EQ(ads->retryRewardedAttempt, 7);

    // The retry after 64 s fills; the next failure waits 2 s again.
    AdBehaviour::SetOverride(Behaviour("fill"), kMediation);
    runtime.Advance(66);
    ASSERT_TRUE(ads->IsRewardedAdReady());
    EXPECT_EQ(ads->retryRewardedAttempt, 0);
    AdBehaviour::SetOverride(Behaviour("fail:1"), kMediation);
    bridge->ShowRewardedAd({});
    runtime.Advance(6.5f);  // watched; the reload after it fails once
    EXPECT_EQ(ads->retryRewardedAttempt, 1);
    auto retry = std::find_if(lines.rbegin(), lines.rend(),
                              [](const Line& l) { return l.text.starts_with("Retrying"); });
    ASSERT_NE(retry, lines.rend());
    EXPECT_EQ(retry->text, "Retrying the rewarded load in 2 s");
    runtime.Advance(3.5f);
    EXPECT_TRUE(ads->IsRewardedAdReady());
}

TEST_F(AdsManagerTest, FailNLoadsFailThatOftenThenFill) {
    AdBehaviour::SetOverride(Behaviour("fail:2"), kMediation);
    runtime.Advance(1.6f + 2 + 1 + 4 + 1);
    EXPECT_EQ(Lines("OnRewardedAdLoadFailed"), 2);
    EXPECT_EQ(Lines("OnRewardedAdLoaded"), 1);
    EXPECT_TRUE(ads->IsRewardedAdReady());
}

TEST_F(AdsManagerTest, OnlyTheLatestOfTwoRequestsIsPaidAndOnlyOnce) {
    Started();
    int first = 0, second = 0;
    bridge->ShowRewardedAd(Counter(first));
    bridge->ShowRewardedAd(Counter(second));
    runtime.Advance(20);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Lines("playing a rewarded video"), 1);
}

TEST_F(AdsManagerTest, ARequestWhileAVideoShowsStartsNoSecondVideo) {
    Started();
    int first = 0, second = 0;
    bridge->ShowRewardedAd(Counter(first));
    runtime.Advance(2);
    ASSERT_TRUE(ads->isShowingVideo());
    bridge->ShowRewardedAd(Counter(second));
    runtime.Advance(20);
    EXPECT_EQ(Lines("playing a rewarded video"), 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(ads->isShowingVideo());
}

TEST_F(AdsManagerTest, ARequestBeforeTheMediationNetworkStartedGoesToTheFallback) {
    int paid = 0;
    runtime.Frames(1);
    ASSERT_FALSE(ads->isInitializedMediation);
    bridge->ShowRewardedAd(Counter(paid));
    runtime.Frames(2);
    EXPECT_EQ(Lines("Fallback show rewarded " + ads->fallbackRewardedAdUnitId), 1);
    // The fallback has nothing loaded yet either: a show failure, no video, no reward.
    EXPECT_EQ(Lines("Error showing Ad Unit"), 1);
    runtime.Advance(10);
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(ads->isShowingVideo());
}

TEST_F(AdsManagerTest, WithoutAMediationAdUnitEveryVideoComesFromTheFallback) {
    ads->rewardedAdUnitId.clear();  // before the networks start
    Started();
    analytics->ready = true;
    EXPECT_FALSE(ads->IsRewardedAdReady());
    int paid = 0;
    for (int video = 0; video < 2; ++video) {
        bridge->ShowRewardedAd(Counter(paid));
        runtime.Advance(7);  // watched, and the fallback reloaded
    }
    EXPECT_EQ(paid, 2);
    EXPECT_EQ(Lines(std::string(kFallback) + ": playing"), 2);
    EXPECT_EQ(Lines("Load Rewarded Ad"), 0);
    runtime.Frames(1);
    EXPECT_TRUE(analytics->events.empty()) << "no mediation impressions";
}

TEST_F(AdsManagerTest, AShowTheNetworkNeverAnswersEndsAsNotShownAndTheNextVideoPlays) {
    Started();
    AdBehaviour::SetOverride(Behaviour("hang"));
    int lost = 0, paid = 0;
    bridge->ShowRewardedAd(Counter(lost));
    const float giveUp = ads->mediationSettings->simulation.videoSeconds + ads->unansweredSeconds;
    runtime.Advance(giveUp - 0.1f);
    EXPECT_TRUE(ads->isShowingVideo()) << "a slow network has the video's length and 10 s";
    runtime.Advance(0.2f);
    EXPECT_FALSE(ads->isShowingVideo());
    EXPECT_EQ(Lines("was not answered in 15 s; it counts as not shown"), 1);
    ASSERT_NE(pinwood::NoVideoNotice::Showing(), nullptr) << "the player sees why nothing came";
    EXPECT_EQ(pinwood::NoVideoNotice::Showing()->text(), pinwood::NoVideoNotice::kText);
    EXPECT_EQ(Lines("Load Rewarded Ad"), 2) << "a new video loads";

    AdBehaviour::SetOverride(Behaviour("fill"));
    runtime.Advance(2);
    bridge->ShowRewardedAd(Counter(paid));
    runtime.Advance(6);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(Lines("already showing"), 0);
}

// A request in the frames after a skipped video left the screen, while its answer is still on the way, is
// served once the video has closed instead of being turned away.
class RequestAfterASkip : public AdsManagerTest, public testing::WithParamInterface<int> {};

TEST_P(RequestAfterASkip, IsServedOnceTheVideoHasClosed) {
    Started();
    AdBehaviour::SetOverride(Behaviour("skip"));
    int first = 0, second = 0;
    bridge->ShowRewardedAd(Counter(first));
    runtime.Advance(platform::AdVideoOverlay::kSkipSeconds);
    runtime.Frames(GetParam());
    bridge->ShowRewardedAd(Counter(second));
    runtime.Advance(3);
    EXPECT_EQ(Lines("already showing"), 0);
    EXPECT_EQ(Lines("playing a rewarded video") + Lines("No rewarded video to show"), 2)
        << "the second request gets a video or the notice";
}

INSTANTIATE_TEST_SUITE_P(Frames, RequestAfterASkip, testing::Values(0, 1, 2));

TEST_F(AdsManagerTest, AnAnswerAfterTheShowWasGivenUpIsDroppedAndPaysNothing) {
    Started();
    // The manager gives up 1 s into a 5 s video: its reward comes after the show was given up.
    ads->unansweredSeconds = 1 - ads->mediationSettings->simulation.videoSeconds;
    int paid = 0;
    bridge->ShowRewardedAd(Counter(paid));
    runtime.Advance(7);
    EXPECT_EQ(Lines("counts as not shown"), 1);
    EXPECT_EQ(Lines("came after its show had ended; dropped"), 3) << "the reward, the impression, the close";
    EXPECT_EQ(paid, 0);
}

struct SkipCase {
    bool mediation;
    const char* reload;
};

class SkippedVideo : public AdsManagerTest, public testing::WithParamInterface<SkipCase> {};

TEST_P(SkippedVideo, PaysNothingAndReloads) {
    if (!GetParam().mediation) ads->rewardedAdUnitId.clear();  // every video from the fallback
    Started();
    AdBehaviour::SetOverride(Behaviour("skip"));
    int reloads = Lines(GetParam().reload);
    int paid = 0;
    bridge->ShowRewardedAd(Counter(paid));
    runtime.Advance(3);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(Lines(GetParam().reload), reloads + 1);
    EXPECT_FALSE(ads->isShowingVideo());
    EXPECT_TRUE(ads->OnRewardEarned) << "a skipped video leaves the callback pending";
}

INSTANTIATE_TEST_SUITE_P(Networks, SkippedVideo,
                         testing::Values(SkipCase{true, "Load Rewarded Ad"},
                                         SkipCase{false, "Fallback ads network loading"}),
                         [](const auto& info) { return info.param.mediation ? "Mediation" : "Fallback"; });

TEST_F(AdsManagerTest, NoFillAnywhereShowsNothingAndPaysNothing) {
    AdBehaviour::SetOverride(Behaviour("nofill"));
    Started();
    int paid = 0;
    bridge->ShowRewardedAd(Counter(paid));
    runtime.Advance(10);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(Lines("playing a rewarded video"), 0);
    EXPECT_EQ(Lines("Error showing Ad Unit"), 1);
}

TEST_F(AdsManagerTest, LateAnswersFromAnotherThreadArePaidOnTheMainThread) {
    AdBehaviour::SetOverride(Behaviour("late"));
    const std::thread::id main = std::this_thread::get_id();
    bool onMain = false;
    int paid = 0;
    auto until = [&](auto done) {
        for (int frame = 0; frame < 3000 && !done(); ++frame) {
            runtime.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    until([&] { return ads->IsRewardedAdReady(); });
    ASSERT_TRUE(ads->isInitializedMediation);
    ASSERT_TRUE(ads->IsRewardedAdReady());
    bridge->ShowRewardedAd([&] {
        ++paid;
        onMain = std::this_thread::get_id() == main;
    });
    until([&] { return paid > 0 && !ads->isShowingVideo(); });
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(onMain);
}

struct SecondaryCase {
    bool debug;
    const char* device;
    const char* configured;
};

class SecondaryNetwork : public AdsManagerTest, public testing::WithParamInterface<SecondaryCase> {};

TEST_P(SecondaryNetwork, GetsTestDevicesOnlyInDebugModeAndStarts) {
    ads->isShowSecondaryDebug = GetParam().debug;  // before the networks start
    ads->testDeviceId = GetParam().device;
    Started();
    EXPECT_EQ(Lines(GetParam().configured), 1);
    EXPECT_TRUE(ads->isInitializedSecondary);
    EXPECT_EQ(Lines("Adapter SimSecondaryAdapter is Ready"), 1);
    EXPECT_EQ(Lines("Ad Inspector opened successfully."), GetParam().debug ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Settings, SecondaryNetwork,
                         testing::Values(SecondaryCase{false, "phone-7", "with 0 test device(s)"},
                                         SecondaryCase{true, "", "with 1 test device(s)"},
                                         SecondaryCase{true, "phone-7", "with 2 test device(s)"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(AdsManagerTest, ASecondaryNetworkWithoutStatusLeavesTheRestRunning) {
    AdBehaviour::SetOverride(Behaviour("nofill"), platform::SimulatedSecondaryNetwork::kName);
    Started();
    EXPECT_FALSE(ads->isInitializedSecondary);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Secondary ads network failed to initialize"));
    EXPECT_TRUE(ads->IsRewardedAdReady());
}

TEST_F(AdsManagerTest, AMalformedSdkKeyStartsNoMediationAndIsNeverWritten) {
    const std::string key = ads->mediationSdkKey;
    ASSERT_TRUE(platform::SimulatedMediationNetwork::IsWellFormedKey(key));
    ads->mediationSdkKey = key.substr(1);
    Started();
    EXPECT_FALSE(ads->isInitializedMediation);
    int paid = 0;
    bridge->ShowRewardedAd(Counter(paid));
    runtime.Advance(7);
    EXPECT_EQ(paid, 1) << "the fallback serves";
    for (const Line& line : lines)
        EXPECT_EQ(line.text.find(key.substr(1, 20)), std::string::npos) << line.text;
}

// A script in which each network behaviour answers one request: a video watched (fill), one watched with
// late answers from a worker thread, one skipped, and one asked for once the reload after the skip failed
// (the fallback network never fills, so it cannot stand in).
constexpr const char* kEveryBehaviour =
    "ads nofill fallback\nwait 2\nads show\nwait 7\nads late\nads show\nwait 8\nads skip\nads show\n"
    "wait 0.5\nads nofill\nwait 3.5\nads show\nwait 3\n";

std::string FileText(const std::string& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The real game run on that script: the mediation network's SDK key (a secret of its settings file) shows in
// neither the trace nor the program's output, while the videos pay exactly as their behaviours say, late
// answers included (the headless frames wait for them however slow the machine).
// The networks are the app's choice, handed in as a maker: one plugged in here serves the manager, and a
// program that chose none gets no video, a line saying why, and every request ends unpaid.
class ChosenNetworksTest : public ServicesTest {
  protected:
    ~ChosenNetworksTest() override { pinwood::AdsManager::makeNetworks = chosen_; }

  private:
    decltype(pinwood::AdsManager::makeNetworks) chosen_ = pinwood::AdsManager::makeNetworks;
};

TEST_F(ChosenNetworksTest, TheManagerRunsOnTheNetworksItIsHanded) {
    // The mediation network this maker hands in never fills, whatever the settings say.
    pinwood::AdsManager::makeNetworks = [](engine::GameObject& owner,
                                           const platform::SimulatedAdsConfig& config) {
        platform::SimulatedAdsConfig mine = config;
        mine.mediation = Behaviour("nofill");
        return platform::AdNetworks::Simulated(owner, mine);
    };
    pinwood::AdsManager* ads = pinwood::AdsManager::Instance();
    runtime.Advance(2);
    EXPECT_FALSE(ads->IsRewardedAdReady());
    int paid = 0;
    bridge->ShowRewardedAd([&paid] { ++paid; });
    runtime.Advance(8);
    EXPECT_EQ(paid, 1) << "the fallback network serves";
}

TEST_F(ChosenNetworksTest, WithNoNetworksChosenRequestsEndUnpaidAndTheLogSaysWhy) {
    pinwood::AdsManager::makeNetworks = nullptr;
    pinwood::AdsManager* ads = pinwood::AdsManager::Instance();
    runtime.Advance(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no ad networks were chosen"));
    EXPECT_FALSE(ads->IsRewardedAdReady());
    int paid = 0;
    for (int i = 0; i < 2; ++i) {
        bridge->ShowRewardedAd([&paid] { ++paid; });
        runtime.Advance(8);
        EXPECT_FALSE(ads->isShowingVideo());
    }
    EXPECT_EQ(paid, 0);
}

TEST(AdsInTheGame, TheSdkKeyNeverReachesTheLogOrTheTrace) {
    testsupport::TempDir dir;
    std::string out = dir.File("out.txt");
    testsupport::HeadlessRun run = testsupport::RunHeadless(dir, kEveryBehaviour, "", out);
    ASSERT_EQ(run.status, 0);

    std::ifstream settings(testsupport::BuiltContent() / "Settings/MediationAdsSettings.json");
    std::string key = nlohmann::json::parse(settings, nullptr, false).value("sdkKey", "");
    ASSERT_EQ(key.size(), 86u);
    for (const std::string& file : {dir.File("trace.jsonl"), out}) {
        std::string text = FileText(file);
        EXPECT_EQ(text.find(key.substr(0, 12)), std::string::npos) << file;
        EXPECT_EQ(text.find(key.substr(40, 12)), std::string::npos) << file;
    }
    std::vector<std::string> steps;
    for (const nlohmann::json& ad : run.Of("ad"))
        if (ad["step"] != "behaviour") steps.push_back(ad["step"]);
    // `rewarded` comes once the reward (here the script's `paid`) has been given and stored.
    EXPECT_EQ(steps, (std::vector<std::string>{"requested", "shown", "paid", "rewarded",  // fill
                                               "requested", "shown", "paid", "rewarded",  // late
                                               "requested", "shown", "skipped",           // skip
                                               "requested", "not filled"}));              // nofill
}

// The same script and seed give the same trace, line for line, whatever the machine's speed: the answers of
// worker threads land at a frame of the virtual clock, not whenever real time allows. Only the wall-clock
// time of analytics records differs.
TEST(AdsInTheGame, ARunOfLateVideosRepeatsLineForLine) {
    auto trace = [] {
        testsupport::TempDir dir;
        testsupport::HeadlessRun run = testsupport::RunHeadless(dir, kEveryBehaviour);
        EXPECT_EQ(run.status, 0);
        for (nlohmann::json& event : run.events)
            event.erase("time");
        return run.events;
    };
    std::vector<nlohmann::json> first = trace();
    ASSERT_FALSE(first.empty());
    for (int again = 0; again < 2; ++again) {
        std::vector<nlohmann::json> next = trace();
        ASSERT_EQ(next.size(), first.size());
        for (size_t i = 0; i < first.size(); ++i)
            ASSERT_EQ(next[i], first[i]) << "line " << i + 1;
    }
}

}  // namespace
}  // namespace servicestest
