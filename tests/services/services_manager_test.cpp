/*
 * Drives the services manager through launches of the app on a temporary folder, from queued
 * analytics and remote values to push messages and the event collector. Except for the test of
 * LogTaskCompletion, a test builds its options, often with FromFile, makes a CloudLaunch, and
 * pumps frames until a condition holds. It then reads the result from the log, the bridge's queue,
 * the analytics file or a loopback server. Events sent through the bridge wait in its queue until
 * the suite is up, which is why several tests send first and pump afterwards.
 */
#include "services/services_manager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <thread>

#include "cloud_launch.h"
#include "core/trace.h"
#include "engine/store/prefs.h"
#include "platform/attribution/attribution.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temp_dir.h"

namespace servicestest {
namespace {

using platform::CloudOptions;
using platform::CloudTask;
using Reply = testsupport::LoopbackServer::Reply;

// gtest builds a new fixture for each test, so each one starts with its own folder and an empty
// in-memory store.
class ServicesManagerTest : public testing::Test {
  protected:
    // Runs before the test body, so the store is already in memory when a CloudLaunch is made.
    void SetUp() override {
        engine::Prefs::OpenInMemory();
        engine::Debug::SetStderrEnabled(false);
    }
    // The stderr switch is static and outlives the fixture, so it is turned back on for whatever
    // test runs next.
    void TearDown() override { engine::Debug::SetStderrEnabled(true); }

    /// Options whose remote values come from a file holding `json`.
    CloudOptions FromFile(const std::string& json) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a launch can read it. A second call in the same test overwrites the
        // first file.
        std::ofstream(dir.File("remote.json")) << json;
        CloudOptions options;
        options.remoteConfig = dir.File("remote.json");
        return options;
    }

    // As a fixture member it outlives any CloudLaunch local to a test body, so the files can still
    // be read after the app has closed.
    testsupport::TempDir dir;
};

// Follows three events from the queue to both outputs and checks names, order and parameters.
TEST_F(ServicesManagerTest, EventsQueuedBeforeTheSuiteStartsReachTheFileAndTraceInOrder) {
    ASSERT_TRUE(pinwood::Trace::Open(dir.File("trace.jsonl")));
    {
        // The inner scope ends the app before the trace is closed and read.
        CloudLaunch app(dir.File("data"), FromFile("{}"));
        app.bridge->SendEventToAnalytics("first");
        // The level is padded to two digits in the event name, so 3 becomes LevelLoaded_03.
        app.bridge->SendEventLoadLevel(3);
        app.bridge->SendEventToAnalytics("ad_impression",
                                         {{"value", 0.5}, {"ad_source", std::string("Sim")}});
        // All three events were sent before the first pump and the suite is still down, so they
        // can only be waiting in the queue.
        EXPECT_FALSE(app.services->IsCloudInitialized());
        // An empty queue is the sign that the events were handed on; the file is worth reading
        // only after that.
        ASSERT_TRUE(app.PumpUntil([&] { return app.bridge->LogEventAnalyticsOnMainThread.empty(); }));
        EXPECT_TRUE(app.services->IsCloudInitialized());
        EXPECT_EQ(app.AnalyticsFileNames(),
                  (std::vector<std::string>{"first", "LevelLoaded_03", "ad_impression"}));
    }
    pinwood::Trace::Close();
    std::ifstream trace(dir.File("trace.jsonl"));
    std::vector<nlohmann::json> analytics;
    std::string traceText;
    // Each trace line is a JSON record of its own. Only the analytics records are kept parsed,
    // while the raw text of all lines is kept for the order check below.
    for (std::string line; std::getline(trace, line);) {
        auto record = nlohmann::json::parse(line);
        if (record["ev"] == "analytics") analytics.push_back(record);
        traceText += line + "\n";
    }
    // The parameters keep the order the event gave them, in the trace and in the file.
    std::ifstream file(dir.File("data") + "/analytics.jsonl");
    // Order is checked on raw text because nlohmann::json sorts object keys: once parsed,
    // ad_source would come before value whatever the file says.
    std::string fileText{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    for (const std::string* text : {&traceText, &fileText})
        EXPECT_NE(text->find(R"("params":{"value":0.5,"ad_source":"Sim"})"), std::string::npos) << *text;
    // Stops the test here on a wrong count, since the lines below index into the vector.
    ASSERT_EQ(analytics.size(), 3u);
    EXPECT_EQ(analytics[1]["name"], "LevelLoaded_03");
    EXPECT_EQ(analytics[2]["params"]["value"], 0.5);
    EXPECT_EQ(analytics[2]["params"]["ad_source"], "Sim");
}

// Covers the gap between the last frame and shutdown: the event is sent after the suite is ready,
// but no later frame runs to write it.
TEST_F(ServicesManagerTest, AnEventQueuedInTheLastFrameIsKeptWhenTheAppCloses) {
    std::vector<std::string> names;
    {
        CloudLaunch app(dir.File("data"), FromFile("{}"));
        ASSERT_TRUE(app.PumpUntil([&] { return app.bridge->IsAnalyticsReady(); }));
        app.bridge->SendEventLoadLevel(2);
        // Destroying the runtime straight after the send leaves shutdown as the only chance to
        // write the event. The names are read while app still exists, but its runtime pointer is
        // null from here on.
        app.runtime.reset();
        names = app.AnalyticsFileNames();
    }
    EXPECT_EQ(names, std::vector<std::string>{"LevelLoaded_02"});
}

TEST_F(ServicesManagerTest, WithDependenciesUnavailableNothingStartsAndEventsStayQueued) {
    // A real value is offered so that a fetch, if one wrongly started, would have something to
    // apply.
    CloudOptions options = FromFile(R"({"ad_inhouse": "1-a-b-c"})");
    options.dependencies = *CloudOptions::ParseDependencies("unavailable");
    CloudLaunch app(dir.File("data"), options);
    app.bridge->SendEventToAnalytics("kept");
    // A fixed number of frames, not PumpUntil, because the test proves that something does not
    // happen and has no condition to wait for.
    app.runtime->Frames(60);
    EXPECT_FALSE(app.services->IsCloudInitialized());
    EXPECT_FALSE(app.bridge->IsAnalyticsReady());
    // The event must be neither sent nor dropped while the suite cannot start.
    EXPECT_EQ(app.bridge->LogEventAnalyticsOnMainThread.size(), 1u);
    EXPECT_TRUE(app.log.Contains(engine::LogLevel::Error, "UnavailableMissing"));
    EXPECT_FALSE(app.Logged("Fetching data..."));
    EXPECT_FALSE(app.Logged("Messaging initialized"));
    EXPECT_TRUE(app.AnalyticsFileNames().empty());
}

// Runs one launch per kind of remote source and checks the outcome line, the detail lines and
// whether the values were applied.
TEST_F(ServicesManagerTest, FetchOutcomesAreLoggedAndOnlySuccessApplies) {
    testsupport::LoopbackServer server;
    // Mixes value types on purpose: the number 2 is logged as text, the empty string is logged
    // with nothing after the dash, and the nested object is reported as not a string.
    server.Route("/ok",
                 Reply().Body(R"({"ad_inhouse": "", "theme": "oak", "speed": 2, "nested": {"a": 1}})"));
    server.Route("/busy", Reply().Status(429).Header("Retry-After", "30"));
    server.Route("/broken", Reply().Status(500));
    server.Route("/list", Reply().Body("[1, 2]"));
    // Every entry of lines must be found in the log, in no particular order; applied says whether
    // the "loaded and ready" line must be present or absent.
    struct Case {
        const char* name;
        std::string address;
        const char* outcome;
        std::vector<const char*> lines;
        bool applied;
    };
    const Case cases[] = {
        {"success",
         server.Url("/ok"),
         "Fetch completed successfully!",
         {"key: ad_inhouse - ", "key: speed - 2", "key: theme - oak", "value of \"nested\" is not a string"},
         true},
        // Headless, wall-clock times come from the virtual clock: the epoch plus under a second, plus 30 s.
        {"throttled",
         server.Url("/busy"),
         "Fetch encountered an error.",
         {"Fetch throttled until 1970-01-01 00:00:30 UTC (the server asks to wait 30 s)"},
         false},
        {"server error",
         server.Url("/broken"),
         "Fetch encountered an error.",
         {"Fetch failed for unknown reason", "HTTP 500"},
         false},
        {"invalid",
         server.Url("/list"),
         "Fetch encountered an error.",
         {"is not a JSON object of values"},
         false},
        {"missing file",
         dir.File("none.json"),
         "Fetch encountered an error.",
         {"Fetch failed for unknown reason", "cannot read"},
         false},
        // A local file stands in for the server only as a regular file of at most an HTTP body's 256 KiB,
        // opened without blocking: a FIFO with no writer or an endless device never holds the game.
        {"a FIFO", dir.File("fifo"), "Fetch encountered an error.", {"fifo: not a regular file"}, false},
        {"a device", "/dev/zero", "Fetch encountered an error.", {"/dev/zero: not a regular file"}, false},
        {"a folder", dir.path(), "Fetch encountered an error.", {"not a regular file"}, false},
        {"a file too large",
         dir.File("big.json"),
         "Fetch encountered an error.",
         {"big.json: larger than 256 KiB"},
         false},
        {"no address",
         "",
         "Fetch encountered an error.",
         {"Fetch failed for unknown reason", "no address set"},
         false},
    };
    // The pipe gets no writer, so a plain blocking open for reading would hang the test here.
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    // 300 << 10 is 307200 characters, above the limit of 256 KiB, which is 262144 bytes.
    std::ofstream(dir.File("big.json")) << "{\"k\": \"" << std::string(300 << 10, 'x') << "\"}";
    for (const Case& c : cases) {
        CloudOptions options;
        options.remoteConfig = c.address;
        CloudLaunch app(dir.File("data"), options);
        ASSERT_TRUE(app.PumpUntil([&] { return app.Logged(c.outcome); })) << c.name;
        // The outcome line comes before some of the details, so a few more frames run before those
        // are looked for.
        app.runtime->Frames(3);
        for (const char* line : c.lines)
            EXPECT_TRUE(app.Logged(line)) << c.name << ": " << line;
        // Compares both ways: a failed fetch that applied its values fails the test just as a
        // successful one that did not.
        EXPECT_EQ(app.Logged("Remote data loaded and ready"), c.applied) << c.name;
        EXPECT_FALSE(app.Logged("Init Cross Ads")) << c.name << ": an empty ad_inhouse is not passed on";
        // Being throttled is a warning with its own text and must not also be reported as an
        // unknown failure.
        if (std::string(c.name) == "throttled") {
            EXPECT_FALSE(app.Logged("Fetch failed for unknown reason"));
            EXPECT_TRUE(app.log.Contains(engine::LogLevel::Warning, "Fetch throttled until"));
        }
        // An answer that arrived but has the wrong shape is neither an unknown failure nor
        // throttling, so both texts must be absent.
        if (std::string(c.name) == "invalid") {
            EXPECT_FALSE(app.Logged("Fetch failed for unknown reason"));
            EXPECT_FALSE(app.Logged("Fetch throttled"));
        }
    }
}

TEST_F(ServicesManagerTest, TheRemoteListIsReadOnceActivationHasCompleted) {
    std::string refused = "http://127.0.0.1:" + std::to_string(testsupport::LoopbackServer::RefusedPort());
    // The parts are joined by dashes and the last one is the game's name, here "Oak Tower". The
    // value has no quotes or backslashes, so it can go into the JSON below unescaped.
    std::string value = "3-" + refused + "/a.mp4-https://game.example/3-Oak Tower";
    CloudLaunch app(dir.File("data"), FromFile(R"({"ad_inhouse": ")" + value + R"("})"));
    ASSERT_TRUE(app.PumpUntil([&] { return app.Logged("Init Cross Ads"); }));
    // The text stops before the last digit of the seconds, so any fetch time from 0 to 9 s on the
    // virtual clock matches.
    int loaded = app.LineOf("Remote data loaded and ready (last fetch time 1970-01-01 00:00:0");
    ASSERT_GE(loaded, 0);
    // loaded is at least 0 here, so a negative index for a line that was not found would fail
    // these comparisons too.
    EXPECT_LT(loaded, app.LineOf("key: ad_inhouse - " + value));
    EXPECT_LT(loaded, app.LineOf("Init Cross Ads"));
    app.runtime->Frames(2);
    ASSERT_EQ(app.crossAds->listCrossAdsInfo.size(), 1u);
    EXPECT_EQ(app.crossAds->listCrossAdsInfo[0].gameName, "Oak Tower");
}

TEST_F(ServicesManagerTest, APendingFetchSaysSoWhenItsTaskEnds) {
    testsupport::LoopbackServer server;
    // The reply is held back for 3000 ms, which leaves the fetch unanswered while the checks run.
    server.Route("/slow", Reply().Body("{}").Delay(3000));
    CloudOptions options;
    options.remoteConfig = server.Url("/slow");
    CloudLaunch app(dir.File("data"), options);
    ASSERT_TRUE(app.PumpUntil([&] { return app.Logged("Fetching data..."); }));
    EXPECT_EQ(app.services->suite().remoteConfig.info().lastFetchStatus,
              platform::RemoteConfigInfo::Status::Pending);
    // Called by hand with a canceled task while the real fetch is still out. The log must then
    // carry both the task's outcome and the pending state taken from the config's own info.
    app.services->FetchComplete(CloudTask{CloudTask::Outcome::Canceled, {}});
    EXPECT_TRUE(app.Logged("Fetch canceled."));
    EXPECT_TRUE(app.Logged("Latest Fetch call still pending."));
}

TEST_F(ServicesManagerTest, TaskCompletionIsLoggedByOutcome) {
    engine::MemoryLog log;
    using pinwood::ServicesManager;
    // A default CloudTask counts as completed; only that outcome returns true, and canceled and
    // faulted both return false.
    EXPECT_TRUE(ServicesManager::LogTaskCompletion(CloudTask{}, "SubscribeAsync"));
    EXPECT_FALSE(ServicesManager::LogTaskCompletion(CloudTask{CloudTask::Outcome::Canceled, {}}, "Op"));
    // One error has a code and one has none: the first is logged as "Error.InvalidTopicName: bad
    // topic", the second as its bare message.
    CloudTask faulted{CloudTask::Outcome::Faulted,
                      {{"bad topic", std::string("InvalidTopicName")}, {"socket closed", std::nullopt}}};
    EXPECT_FALSE(ServicesManager::LogTaskCompletion(faulted, "RequestPermissionAsync"));
    std::vector<std::string> lines;
    for (const auto& entry : log.entries)
        lines.push_back(entry.text);
    // Comparing the whole list also proves that no extra line is logged and that errors keep their
    // order.
    EXPECT_EQ(lines, (std::vector<std::string>{"SubscribeAsync completed", "Op canceled.",
                                               "RequestPermissionAsync encounted an error.",
                                               "Error.InvalidTopicName: bad topic", "socket closed"}));
}

TEST_F(ServicesManagerTest, AnInvalidTopicIsLoggedAndMessagingGoesOn) {
    CloudLaunch app(dir.File("data"), FromFile("{}"));
    // Set before the first pump, so the subscription made during startup uses it.
    app.services->topic = "not a topic!";
    // Waits for the permission step, which must still complete although the subscription failed.
    ASSERT_TRUE(app.PumpUntil([&] { return app.Logged("RequestPermissionAsync completed"); }));
    EXPECT_TRUE(app.Logged("SubscribeAsync encounted an error."));
    EXPECT_TRUE(app.Logged("Error.InvalidTopicName: "));
    EXPECT_FALSE(app.services->suite().messaging.tokenRegistrationOnInitEnabled());
}

TEST_F(ServicesManagerTest, MessagesAreLoggedAndTheTokenGoesOnlyToAttribution) {
    // Attribution's state is static, so a token left by an earlier test would end the wait below
    // at once.
    platform::Attribution::Reset();
    CloudLaunch app(dir.File("data"), FromFile("{}"));
    ASSERT_TRUE(app.PumpUntil([&] { return platform::Attribution::hasPushToken(); }));
    // The token made at startup is kept so that the end of the test can search the log for it.
    const std::string made = platform::Attribution::pushToken();
    EXPECT_EQ(made.size(), 64u);

    platform::CloudMessage message;
    message.notification = platform::CloudMessage::Notification{"Daily board", "A new plank awaits", "news"};
    message.from = "/topics/com.pinwood.screws";
    message.link = "https://pinwood.example/daily";
    message.data = {{"level", "12"}};
    // Delivers from another thread and joins it before the next frame, so both calls have returned
    // when the main thread goes on.
    std::thread([&] {
        app.services->suite().messaging.Deliver("push", message);
        app.services->OnTokenReceived("push", "tok-SECRET-42");
    }).join();
    app.runtime->Frames(1);
    EXPECT_EQ(platform::Attribution::pushToken(), "tok-SECRET-42");
    int first = app.LineOf("Received a new message");
    ASSERT_GE(first, 0);
    std::vector<std::string> lines;
    // The eight lines must follow one another with nothing between them; the check that first is
    // not negative makes the cast valid.
    for (size_t i = static_cast<size_t>(first); i < static_cast<size_t>(first) + 8; ++i)
        lines.push_back(app.log.entries[i].text);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Received a new message", "title: Daily board", "body: A new plank awaits",
                         "android channel_id: news", "from: /topics/com.pinwood.screws",
                         "link: https://pinwood.example/daily", "data:", " level: 12"}));
    // "SECRET" is part of the delivered token, so finding it anywhere in the log would mean the
    // token was written out.
    EXPECT_FALSE(app.Logged("SECRET"));
    EXPECT_FALSE(app.Logged(made));
}

TEST_F(ServicesManagerTest, TheCollectorGetsEveryEventOnceInOrderAfterItRecovers) {
    testsupport::LoopbackServer server;
    server.Route("/collect", Reply().Status(503));
    CloudOptions options = FromFile("{}");
    options.collector = server.Url("/collect");
    CloudLaunch app(dir.File("data"), options);
    for (const char* name : {"one", "two", "three"})
        app.bridge->SendEventToAnalytics(name);
    // A second request shows that the refused batch is tried again, so the collector is switched
    // to accepting only after a retry was seen.
    ASSERT_TRUE(app.PumpUntil([&] { return server.CountRequests("/collect") >= 2; }));
    server.Route("/collect", Reply());
    // The poster belongs to the suite, so the pointer is good only while app lives.
    const platform::CollectorPoster* poster = app.services->suite().analytics->collector();
    ASSERT_NE(poster, nullptr);
    // Exactly 3, not at least 3: an event counted twice would step past it.
    ASSERT_TRUE(app.PumpUntil([&] { return poster->delivered() == 3; }));
    EXPECT_TRUE(app.Logged("did not take a batch (HTTP 503)"));
    // The last request is the accepted one, and it must carry all three events in the order they
    // were sent.
    std::string accepted = server.requests().back().body;
    auto events = nlohmann::json::parse(accepted)["events"];
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["name"], "one");
    EXPECT_EQ(events[2]["name"], "three");
    // The retries must not write the events to the local file again.
    EXPECT_EQ(app.AnalyticsFileNames(), (std::vector<std::string>{"one", "two", "three"}));
}

}  // namespace
}  // namespace servicestest
