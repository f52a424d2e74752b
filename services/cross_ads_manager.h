#pragma once
// The persistent service behind the cross-promotion: parses the remote "ad_inhouse" list, downloads each
// entry's video into the cache on worker threads, remembers the entries in the preference store and shows
// one cached promotion (a looping, muted video with the game's name) in whichever container asks for it.
//
// Downloads land in a temporary file and are renamed into place only when whole, so a cache file is always
// a complete video; results come back through ExecuteOnMainThread.

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/threads/worker_pool.h"
#include "platform/video/video_player.h"
#include "services/action_queue.h"
#include "services/cross_ads_info.h"
#include "services/cross_ads_prefab.h"
#include "services/singleton_services.h"

namespace pinwood {

/// Caps on what a remote list may ask for; over a cap the rest is left out (a warning) or the download is
/// aborted (no file).
struct CrossAdsLimits {
    size_t maxEntries = 10;
    int concurrentDownloads = 3;
    size_t maxVideoBytes = 32u << 20;
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 60000;
};

class CrossAdsManager : public SingletonServices<CrossAdsManager> {
  public:
    static constexpr std::string_view kName = "CrossAdsManager";
    static constexpr float kShowSeconds = 0.35f;

    /// For the next manager created (tests shorten the timeouts).
    static inline CrossAdsLimits limits;

    engine::Ref<CrossAdsPrefab> crossAdsPrefab;
    engine::Ref<platform::VideoPlayer> videoPlayer;
    engine::Ref<engine::GameObject> viewFrame;
    engine::Ref<engine::GameObject> objCrossAds;
    engine::Ref<engine::CanvasGroup> viewFrameCanvasGroup;
    engine::Ref<engine::Text> textGameName;
    /// The entry shown; its store page opens on a tap.
    std::optional<CrossAdsInfo> input;
    static constexpr const char* CROSS_ADS_INFO = "CROSS_ADS_INFO";
    static constexpr const char* CROSS_ADS_TOTAL = "CROSS_ADS_TOTAL";
    /// Entries parsed from the remote value in this launch.
    std::vector<CrossAdsInfo> listCrossAdsInfo;
    ActionQueue ExecuteOnMainThread;

    static int CrossAdsTotal();
    static void SetCrossAdsTotal(int total);
    /// The persistent data folder + "/cache{0}.mp4".
    static std::string VideoCachePath();

    /// Main thread; the list is parsed at the next per-frame step.
    void InitCrossAds(const std::string& value);
    /// Places the view in `container` and shows a cached promotion after `delay` seconds of game time.
    void ShowCrossAds(engine::RectTransform& container, float delay);
    void HideCrossAds();
    std::optional<CrossAdsInfo> LoadCrossAdsInfo(int index) const;
    void SaveCrossAdsInfo(const CrossAdsInfo& info, int index);
    std::string GetCachePath(const CrossAdsInfo& info) const;
    /// Starts the download of `info`'s video for slot `index` on a worker.
    void DownloadVideo(const CrossAdsInfo& info, int index);
    /// The tap on the promotion.
    void LoadLinkGame();

    /// Downloads started and not yet handed back.
    int downloadsInFlight() const { return inFlight_; }

    void Start() override;
    void Update() override;

  private:
    void ParseAndDownload(const std::string& value);
    /// Removes what downloads of earlier runs left half done: partial and staged files in the data folder.
    static void RemoveLeftoverDownloads();
    /// Removes the cached clips of ids that `listed` no longer holds.
    static void RemoveUnlistedClips(const std::vector<CrossAdsInfo>& listed);
    void ShowStep();

    int inFlight_ = 0;
    /// Declared last: it goes first, joining its workers before the queue they post to.
    std::unique_ptr<platform::WorkerPool> downloads_;
};

}  // namespace pinwood
