/*
 * Runs the promotion feature through whole launches: a remote list is parsed, its clips are
 * fetched from a loopback server into the data folder, and a later launch shows a stored entry.
 * The store and the temporary folder are set up once per test and outlive a launch, so launches in
 * a row behave like restarts of one installation. Each launch has to be destroyed before the next
 * begins, which is why some tests put them in blocks or drop the result at once. Slots count from
 * 0 in list order and are separate from the ids that name the cached files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cloud_launch.h"
#include "core/ui_factory.h"
#include "engine/resources/resources.h"
#include "engine/store/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "services/cross_ads_event.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temp_dir.h"

namespace servicestest {
namespace {

using pinwood::CrossAdsInfo;
using pinwood::CrossAdsManager;
using Reply = testsupport::LoopbackServer::Reply;

// Returns the raw bytes; a file that cannot be opened gives an empty string rather than an error.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class CrossAdsTest : public testing::Test {
  protected:
    void SetUp() override {
        engine::Prefs::OpenInMemory();
        // Shorter than the 3000 ms delay of the slow reply used below, and well within the 5
        // seconds that PumpUntil waits by default.
        CrossAdsManager::limits.totalTimeoutMs = 600;
        clipA = Read(engine::Resources::root() / "CrossAds/promo_1.mp4");
        clipB = Read(engine::Resources::root() / "CrossAds/promo_2.mp4");
        // Read gives an empty string for a missing file, so without this check two absent clips
        // would compare as equal. It also keeps a full clip longer than the 700 bytes that the
        // short reply sends.
        ASSERT_GT(clipA.size(), 1000u);
        server.Route("/a.mp4", Reply().Body(clipA));
        server.Route("/b.mp4", Reply().Body(clipB));
    }
    // The limits are static and would otherwise carry over into the next test.
    void TearDown() override { CrossAdsManager::limits = {}; }

    /// One launch that receives `value` as its remote list and runs until its downloads are done.
    std::unique_ptr<CloudLaunch> Launch(const std::string& value) {
        auto app = std::make_unique<CloudLaunch>(data(), platform::CloudOptions{});
        app->runtime->Frames(1);
        // An empty value stands for a launch that no list reaches: InitCrossAds is not called at
        // all, which differs from receiving a malformed list.
        if (!value.empty()) app->crossAds->InitCrossAds(value);
        // PumpUntil tests its condition before it runs a frame. This frame gives the downloads a
        // chance to start, as a count that is still zero would end the wait at once.
        app->runtime->Frames(1);
        EXPECT_TRUE(app->PumpUntil([&] { return app->crossAds->downloadsInFlight() == 0; }));
        return app;
    }
    std::string data() const { return dir.File("data"); }
    std::string Cache(int id) const { return data() + "/cache" + std::to_string(id) + ".mp4"; }
    std::string Entry(int id, const std::string& path, const std::string& name = "Game") const {
        return std::to_string(id) + "-" + server.Url(path) + "-https://store.example/" + std::to_string(id) +
               "-" + name;
    }
    /// Entries 1 to `count`, all with the first clip.
    std::string Entries(int count) const {
        std::string list;
        for (int id = 1; id <= count; ++id) {
            // The separator goes only between entries. A trailing one would add an empty entry,
            // which makes the list malformed, and then nothing is downloaded.
            if (id > 1) list += ';';
            list += Entry(id, "/a.mp4");
        }
        return list;
    }
    /// Files in the data folder other than the store and the analytics file.
    std::vector<std::string> CacheFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(data())) {
            std::string name = entry.path().filename().string();
            if (name != "analytics.jsonl") names.push_back(name);
        }
        // A directory is listed in no particular order, so the names are sorted to compare with
        // fixed lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    testsupport::TempDir dir;
    // One server lasts for the whole test, so its request counts add up over the launches.
    testsupport::LoopbackServer server;
    std::string clipA, clipB;
};

TEST_F(CrossAdsTest, TheRemoteListIsParsedAsOrdered) {
    struct Case {
        const char* value;
        size_t entries;
        const char* malformed;  ///< nullptr when the whole value parsed
    };
    // Parsing stops at the first malformed entry and keeps those before it: in the case with two
    // semicolons in a row, A is kept, the empty text between them is reported and B is not read.
    // An id must be a number that fits an int, and four fields are required.
    const Case cases[] = {
        {"3-http://v/3.mp4-http://g/3-Three;7-http://v/7.mp4-http://g/7-Seven", 2, nullptr},
        {"3-http://v-http://g-Oak-Tower-Deluxe", 1, nullptr},
        {"3-http://v-http://g", 0, "3-http://v-http://g"},
        {"x3-http://v-http://g-Name", 0, "x3-http://v-http://g-Name"},
        {"3-http://v-http://g-A;", 1, ""},
        {"3-http://v-http://g-A;;4-http://v-http://g-B", 1, ""},
        {"99999999999-http://v-http://g-Big", 0, "99999999999-http://v-http://g-Big"},
        {"1-a-b-c;2-a-b", 1, "2-a-b"},
    };
    for (const Case& c : cases) {
        CrossAdsInfo::List list = CrossAdsInfo::ParseList(c.value);
        EXPECT_EQ(list.entries.size(), c.entries) << c.value;
        // An empty string and nullptr mean different things here: the first is a malformed entry
        // without text, the second a list without a malformed entry.
        EXPECT_EQ(list.malformed.has_value(), c.malformed != nullptr) << c.value;
        if (c.malformed && list.malformed) {
            EXPECT_EQ(*list.malformed, c.malformed) << c.value;
        }
    }
    // The name is the fourth field only, so what follows a further hyphen is lost and "Oak-Tower"
    // is read as "Oak".
    CrossAdsInfo::List cut = CrossAdsInfo::ParseList("3-http://v-http://g-Oak-Tower");
    EXPECT_EQ(cut.entries[0], (CrossAdsInfo{3, "http://v", "http://g", "Oak"}));
    EXPECT_EQ(cut.entries[0].ToJson(),
              R"({"id":3,"videoUrl":"http://v","gameUrl":"http://g","gameName":"Oak"})");
    EXPECT_EQ(CrossAdsInfo::FromJson(cut.entries[0].ToJson()), cut.entries[0]);
    // Refused are an empty text, a value that is not an object, an id given as a string, a missing
    // name, and an id of 2^32, which would wrap to 0 in 32 bits.
    for (const char* bad : {"", "[]", R"({"id":"3","videoUrl":"","gameUrl":"","gameName":""})",
                            R"({"id":3,"videoUrl":"","gameUrl":""})",
                            R"({"id":4294967296,"videoUrl":"","gameUrl":"","gameName":""})"})
        EXPECT_FALSE(CrossAdsInfo::FromJson(bad)) << bad;
}

TEST_F(CrossAdsTest, EntriesDownloadOnceAndASwapFetchesBothAgain) {
    const std::string value = Entry(3, "/a.mp4", "Three") + ";" + Entry(7, "/b.mp4", "Seven");
    {
        auto app = Launch(value);
        EXPECT_EQ(CrossAdsManager::CrossAdsTotal(), 2);
        EXPECT_EQ(Read(Cache(3)), clipA);
        EXPECT_EQ(Read(Cache(7)), clipB);
        // The argument is a slot, not an id: slot 1 holds the second entry, whose id is 7.
        EXPECT_EQ(app->crossAds->LoadCrossAdsInfo(1)->gameName, "Seven");
        EXPECT_TRUE(app->Logged("Completed Download!"));
        EXPECT_EQ(CacheFolder(), (std::vector<std::string>{"cache3.mp4", "cache7.mp4"}));
    }
    {
        auto app = Launch(value);
        EXPECT_FALSE(app->Logged("Downloading..."));
        // One request per clip from the first launch and none from this one.
        EXPECT_EQ(server.CountRequests("/a.mp4") + server.CountRequests("/b.mp4"), 2);
    }
    {
        // An entry counts as already fetched only in the slot it had before. Slot 0 held id 3 and
        // now gets 7, slot 1 the reverse, so each clip is requested a second time. Both files must
        // still end up with their own clip, although both slots change in the same launch.
        auto app = Launch(Entry(7, "/b.mp4", "Seven") + ";" + Entry(3, "/a.mp4", "Three"));
        EXPECT_EQ(server.CountRequests("/a.mp4"), 2);
        EXPECT_EQ(server.CountRequests("/b.mp4"), 2);
        EXPECT_EQ(app->crossAds->LoadCrossAdsInfo(0)->id, 7);
        EXPECT_EQ(Read(Cache(3)), clipA);
        EXPECT_EQ(Read(Cache(7)), clipB);
    }
}

// Once a list has arrived, the clips of ids it no longer holds go: they would stay for ever otherwise. A
// launch without a list (or with a malformed one) removes nothing.
TEST_F(CrossAdsTest, AShorterListLowersTheTotalAndRemovesTheClipsItDropped) {
    Launch(Entries(5));
    EXPECT_EQ(CrossAdsManager::CrossAdsTotal(), 5);
    Launch("");
    // The first entry is valid, so treating this as a complete list would remove clips 2 to 5.
    Launch(Entry(1, "/a.mp4") + ";2-nothing");
    for (int id = 1; id <= 5; ++id)
        EXPECT_TRUE(std::filesystem::exists(Cache(id))) << id << ": no list arrived, nothing is removed";
    auto app = Launch(Entry(1, "/a.mp4") + ";" + Entry(2, "/a.mp4"));
    EXPECT_EQ(CrossAdsManager::CrossAdsTotal(), 2);
    EXPECT_EQ(CacheFolder(), (std::vector<std::string>{"cache1.mp4", "cache2.mp4"}));
    EXPECT_TRUE(app->Logged("removed the cached video of entry 5"));
}

TEST_F(CrossAdsTest, AFailedDownloadKeepsTheOlderEntryOfItsSlotButNotAnUnlistedClip) {
    Launch(Entry(1, "/a.mp4") + ";" + Entry(2, "/b.mp4"));
    // Slot 1 held entry 2 and now should get 9, whose download fails. The slot goes on naming
    // entry 2, while the clip of 2 is removed because the new list lacks that id. A stored entry
    // is therefore no proof that its clip exists.
    auto app = Launch(Entry(1, "/a.mp4") + ";" + Entry(9, "/missing.mp4"));
    EXPECT_TRUE(app->Logged("Download Error: HTTP 404"));
    ASSERT_TRUE(app->crossAds->LoadCrossAdsInfo(1));
    EXPECT_EQ(app->crossAds->LoadCrossAdsInfo(1)->id, 2);
    EXPECT_FALSE(std::filesystem::exists(Cache(2))) << "the list no longer holds entry 2";
    EXPECT_FALSE(std::filesystem::exists(Cache(9)));
}

// An entry whose address changed holds a new clip: it is fetched again, though its id is the same.
TEST_F(CrossAdsTest, AChangedAddressIsFetchedAgain) {
    Launch(Entry(4, "/a.mp4"));
    EXPECT_EQ(Read(Cache(4)), clipA);
    auto app = Launch(Entry(4, "/b.mp4"));
    // The file name depends on the id alone, so the new clip has to replace the old one under the
    // same name.
    EXPECT_EQ(server.CountRequests("/b.mp4"), 1);
    EXPECT_EQ(Read(Cache(4)), clipB);
    EXPECT_NE(app->crossAds->LoadCrossAdsInfo(0)->videoUrl.find("/b.mp4"), std::string::npos);
}

// A game killed in the middle of a download leaves its staged and partial files; the next start removes them
// (the folder's lock is held by then), and nothing else of the folder.
TEST_F(CrossAdsTest, UnfinishedDownloadsOfAnEarlierRunAreRemovedAtStart) {
    // No launch has run yet, so the folder must be made by hand before files can be planted in it.
    std::filesystem::create_directories(data());
    const std::string leftovers[] = {"cache3.mp4.0.4242.incoming", ".cache3.mp4.0.4242.incoming.part.Ab12Cd",
                                     "cache7.mp4.1.incoming", ".cache7.mp4.1.incoming.part.XYZ123"};
    for (const std::string& name : leftovers)
        std::ofstream(data() + "/" + name) << "half a clip";
    std::ofstream(Cache(3), std::ios::binary) << clipA;
    std::ofstream(data() + "/notes.txt") << "not ours";
    // No list is given, so the files can only disappear through the cleanup at start, not through
    // the removal of unlisted clips. For the same reason the finished clip of entry 3 stays,
    // though nothing lists it.
    auto app = Launch("");
    EXPECT_EQ(CacheFolder(), (std::vector<std::string>{"cache3.mp4", "notes.txt"}));
    EXPECT_TRUE(app->Logged("removed 4 unfinished download file(s)"));
}

// A download cut short by the server but with a length that matches what it sent is not a clip.
TEST_F(CrossAdsTest, ATruncatedClipIsNotCached) {
    // Two fifths of the clip are served as a complete body. The transfer itself succeeds, and only
    // the check of the content can reject the file.
    server.Route("/cut.mp4", Reply().Body(clipA.substr(0, clipA.size() * 2 / 5)));
    auto app = Launch(Entry(1, "/cut.mp4"));
    EXPECT_TRUE(app->Logged("is not a playable mp4"));
    EXPECT_FALSE(app->crossAds->LoadCrossAdsInfo(0));
    EXPECT_TRUE(CacheFolder().empty());
}

TEST_F(CrossAdsTest, AFailedDownloadLeavesNoFileAndTheGameGoesOn) {
    server.Route("/broken.mp4", Reply().Status(500));
    // Unlike a body that is merely cut, this reply breaks off after 700 bytes, so the transfer
    // itself fails.
    server.Route("/short.mp4", Reply().Body(clipA).SendOnly(700));
    server.Route("/slow.mp4", Reply().Body(clipA).Delay(3000));
    // A redirect must not lead from http to a local file, just as a file address in the list
    // itself is refused.
    server.Route("/to-file.mp4", Reply().Status(302).Header("Location", "file://" + Cache(1)));
    server.Route("/text.mp4", Reply().Body("this is not a video at all"));
    std::string refused =
        "http://127.0.0.1:" + std::to_string(testsupport::LoopbackServer::RefusedPort()) + "/v.mp4";
    struct Case {
        std::string url;
        const char* line;
    };
    // Where the expected line ends after the colon, the wording of the cause is left open; the
    // other lines pin the status or the reason.
    const Case cases[] = {
        {server.Url("/missing.mp4"), "Download Error: HTTP 404"},
        {server.Url("/broken.mp4"), "Download Error: HTTP 500"},
        {refused, "Download Error: "},
        {server.Url("/short.mp4"), "Download Error: "},
        {server.Url("/slow.mp4"), "Download Error: "},
        {server.Url("/to-file.mp4"), "Download Error: "},
        {"file://" + Cache(1), "Download Error: only http and https"},
        {server.Url("/text.mp4"), "is not a playable mp4"},
    };
    for (const Case& c : cases) {
        // The cases share id 1, slot 0 and the data folder, so an entry or file left by one of
        // them would also show in the next.
        auto app = Launch("1-" + c.url + "-https://store.example/1-One");
        EXPECT_TRUE(app->Logged(c.line)) << c.url;
        EXPECT_FALSE(app->crossAds->LoadCrossAdsInfo(0)) << c.url;
        EXPECT_TRUE(CacheFolder().empty()) << c.url;
        // Further frames after the failure must run without trouble.
        app->runtime->Frames(10);
    }
}

TEST_F(CrossAdsTest, AMalformedListStartsNothingAndTooManyEntriesAreCut) {
    {
        auto app = Launch(Entry(1, "/a.mp4") + ";2-nothing");
        EXPECT_TRUE(app->log.Contains(engine::LogLevel::Warning, "entry \"2-nothing\" is malformed"));
        // The valid entry is still parsed into the list, but the total stays 0 and no download
        // starts: one malformed entry holds back the whole list.
        EXPECT_EQ(app->crossAds->listCrossAdsInfo.size(), 1u);
        EXPECT_EQ(CrossAdsManager::CrossAdsTotal(), 0);
        EXPECT_FALSE(app->Logged("Downloading..."));
    }
    auto app = Launch(Entries(12));
    EXPECT_TRUE(app->log.Contains(engine::LogLevel::Warning, "only the first 10 are used"));
    EXPECT_EQ(CrossAdsManager::CrossAdsTotal(), 10);
    EXPECT_FALSE(std::filesystem::exists(Cache(11)));
}

/// A screen with a container for the promotion, as the menus have.
struct Screen {
    // Gives the container an image, which serves as the placeholder that showing the promotion
    // removes. Build it after a launch, since it creates game objects.
    Screen() {
        auto& canvas = engine::GameObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& box = pinwood::UiFactory::Rect("Container", canvas, {{0.5f, 0.5f}, {}, {340, 260}});
        pinwood::UiFactory::AddImage(box, "");
        auto& cross = box.AddComponent<pinwood::CrossAdsEvent>();
        cross.container = engine::RectTransform::Of(box);
        event = cross;
    }
    engine::Ref<pinwood::CrossAdsEvent> event;
};

TEST_F(CrossAdsTest, TheViewScalesInAfterTheDelayAndPlaysTheVideo) {
    Launch(Entry(3, "/a.mp4", "Oak Tower"));
    // This launch gets no list, so what it shows comes from the entry and clip stored by the one
    // before.
    auto app = Launch("");
    CrossAdsManager& cross = *app->crossAds;
    Screen screen;
    app->runtime->Frames(1);
    screen.event->ShowCrossAds();
    app->runtime->Frames(1);
    EXPECT_FALSE(screen.event->container->gameObject().GetComponent<engine::Image>())
        << "placeholder removed";
    EXPECT_TRUE(cross.crossAdsPrefab->gameObject().activeInHierarchy());
    EXPECT_EQ(cross.input->id, 3);
    // The steps bracket the animation in virtual time: after about 0.45 s the view is still at
    // scale and alpha 0, after 0.55 s it is active but not yet opaque, and after 0.9 s it has
    // reached 1 in both.
    app->runtime->Advance(0.45f);
    EXPECT_FLOAT_EQ(cross.viewFrame->transform().localScale().x, 0);
    EXPECT_FLOAT_EQ(cross.viewFrameCanvasGroup->alpha, 0);
    app->runtime->Advance(0.1f);
    EXPECT_TRUE(cross.viewFrame->activeInHierarchy());
    EXPECT_LT(cross.viewFrameCanvasGroup->alpha, 1);
    EXPECT_EQ(cross.textGameName->text, "Oak Tower");
    app->runtime->Advance(0.35f);
    EXPECT_FLOAT_EQ(cross.viewFrame->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(cross.viewFrameCanvasGroup->alpha, 1);
    EXPECT_TRUE(cross.videoPlayer->isPlaying());
    ASSERT_TRUE(app->PumpUntil([&] { return cross.videoPlayer->framesShown() >= 40; }, 10))
        << "the two-second clip loops";

    // Without a network, a click puts the notice in place of the game's name; with one, it opens
    // the game address of the entry shown.
    engine::Application::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    cross.crossAdsPrefab->ClickCrossAds();
    EXPECT_EQ(cross.textGameName->text, "Connect Internet!");
    engine::Application::SetReachabilityOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    cross.crossAdsPrefab->ClickCrossAds();
    EXPECT_EQ(engine::Application::lastOpenedURL(), "https://store.example/3");
    // The override belongs to the application rather than to this launch, so it is cleared for the
    // tests that follow.
    engine::Application::SetReachabilityOverride(std::nullopt);
}

TEST_F(CrossAdsTest, HidingDuringTheDelayKeepsTheViewHidden) {
    Launch(Entry(3, "/a.mp4"));
    auto app = Launch("");
    CrossAdsManager& cross = *app->crossAds;
    Screen screen;
    app->runtime->Frames(1);
    screen.event->ShowCrossAds();
    // Hiding at 0.2 s falls within the delay, before the view starts to scale in.
    app->runtime->Advance(0.2f);
    screen.event->HideCrossAds();
    app->runtime->Advance(1);
    // Hiding does not cancel the step already scheduled, which still activates this object. The
    // view stays out of sight because the promotion's own object is inactive, and an object counts
    // as active in the hierarchy only if its parents are active too.
    EXPECT_TRUE(cross.objCrossAds->activeSelf()) << "the pending show step still ran";
    EXPECT_FALSE(cross.crossAdsPrefab->gameObject().activeSelf());
    EXPECT_FALSE(cross.viewFrame->activeInHierarchy());
}

TEST_F(CrossAdsTest, WithNothingCachedTheViewShowsNothing) {
    auto app = Launch("");
    Screen screen;
    app->runtime->Frames(1);
    screen.event->ShowCrossAds();
    // A full second is longer than the delay and the scaling together, so the view is not merely
    // still waiting when it is checked.
    app->runtime->Advance(1);
    EXPECT_FALSE(app->crossAds->input);
    EXPECT_FLOAT_EQ(app->crossAds->viewFrameCanvasGroup->alpha, 0);
    EXPECT_FALSE(app->crossAds->videoPlayer->isPlaying());
}

}  // namespace
}  // namespace servicestest
