/*
 * Downloads the promoted games' videos and plays a randomly chosen one in whichever container asks
 * for it. A list value is queued by InitCrossAds, parsed on the main thread in Update, and
 * compared slot by slot with what the preferences hold; new or changed entries are fetched by a
 * worker pool. Workers touch only files and pass their results back through the queue, where the
 * slot is then saved. Showing reads the saved slots and the cache folder rather than the list in
 * memory, so videos of an earlier launch can play before any new list arrives. Start must have
 * built the view before anything can show.
 */
#include "services/cross_ads_manager.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

#include "core/task_util.h"
#include "engine/app/application.h"
#include "engine/app/hand_offs.h"
#include "engine/app/random.h"
#include "engine/log/debug_log.h"
#include "engine/log/redacted_address.h"
#include "engine/store/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "platform/http/http_client.h"
#include "platform/video/video_decoder.h"

namespace pinwood {
namespace {

/// The render texture the video plays into: the frame's picture (16:9).
constexpr int kVideoWidth = 320, kVideoHeight = 180;

bool FileExists(const std::string& path) {
    std::error_code ignored;
    // With an error code passed in, a missing or unreadable path gives false instead of throwing.
    // A folder of that name does not count either.
    return std::filesystem::is_regular_file(path, ignored);
}

}  // namespace

int CrossAdsManager::CrossAdsTotal() {
    return engine::Prefs::GetInt(CROSS_ADS_TOTAL, 0);
}

void CrossAdsManager::SetCrossAdsTotal(int total) {
    engine::Prefs::SetInt(CROSS_ADS_TOTAL, total);
}

std::string CrossAdsManager::VideoCachePath() {
    return engine::Application::persistentDataPath() + "/cache{0}.mp4";
}

namespace {

namespace fs = std::filesystem;

// The id N of a cached clip "cacheN.mp4", or none for any other name.
std::optional<int> CachedClipId(const std::string& name) {
    if (!name.starts_with("cache") || !name.ends_with(".mp4")) return std::nullopt;
    // Nine characters are taken off for "cache" (5) and ".mp4" (4): "cache12.mp4" has 11, so 2 are
    // read from position 5, giving "12". The two checks above ensure at least nine characters, so
    // the subtraction cannot wrap.
    std::string digits = name.substr(5, name.size() - 9);
    // At most nine digits keeps the value within a 32-bit int, so stoi cannot throw. Staged names
    // end in ".incoming" and were already turned away above.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(digits);
}

// Staged downloads are "cacheN.mp4.<slot>.<pid>.incoming"; their partial files are the HTTP client's
// ".<staged name>.part.XXXXXX" beside them.
bool IsLeftoverDownload(const std::string& name) {
    return (name.starts_with("cache") && name.ends_with(".incoming")) ||
           (name.starts_with(".cache") && name.find(".incoming.part.") != std::string::npos);
}

}  // namespace

void CrossAdsManager::RemoveLeftoverDownloads() {
    std::error_code ec;
    int removed = 0;
    // If the folder cannot be opened, the error code is set and the loop simply has no entries.
    for (const auto& entry : fs::directory_iterator(engine::Application::persistentDataPath(), ec)) {
        if (entry.is_regular_file(ec) && IsLeftoverDownload(entry.path().filename().string()))
            removed += fs::remove(entry.path(), ec) ? 1 : 0;
    }
    if (removed > 0)
        engine::Debug::Log("Cross Ads: removed " + std::to_string(removed) +
                           " unfinished download file(s) of an earlier run");
}

void CrossAdsManager::RemoveUnlistedClips(const std::vector<CrossAdsInfo>& listed) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(engine::Application::persistentDataPath(), ec)) {
        std::optional<int> id = CachedClipId(entry.path().filename().string());
        // Files that are not cached clips give no id and are left alone, so this pass deletes only
        // "cacheN.mp4" names whose N is missing from the list.
        if (!id ||
            std::any_of(listed.begin(), listed.end(), [&](const CrossAdsInfo& e) { return e.id == *id; }))
            continue;
        if (fs::remove(entry.path(), ec))
            engine::Debug::Log("Cross Ads: removed the cached video of entry " + std::to_string(*id) +
                               ", which the list no longer holds");
    }
}

void CrossAdsManager::Start() {
    // The folder's lock is held (one game per data folder), so nothing else is writing these.
    RemoveLeftoverDownloads();
    auto& self = gameObject();
    // A player already on the object is reused, so one set up beforehand keeps its place.
    platform::VideoPlayer* player = self.GetComponent<platform::VideoPlayer>();
    if (!player) player = &self.AddComponent<platform::VideoPlayer>();
    player->isLooping = true;
    player->targetTexture = engine::Texture::FromPixels(
        kVideoWidth, kVideoHeight,
        std::vector<uint8_t>(static_cast<size_t>(kVideoWidth) * kVideoHeight * 4, 0));
    videoPlayer = player;

    auto& canvas = engine::GameObject::Create("CrossAdsCanvas", &self.transform());
    canvas.AddComponent<engine::Canvas>();
    // The view is given the same texture the player draws into; that sharing is what puts the
    // video in the frame. Replacing the player's texture later would leave the view on the old
    // one.
    CrossAdsPrefab& view = CrossAdsPrefab::Build(canvas, player->targetTexture);
    crossAdsPrefab = view;
    engine::Debug::Log("Init CrossAdsPrefab");

    viewFrame = view.viewFrame;
    textGameName = view.textGameName;
    objCrossAds = view.objCrossAds;
    viewFrameCanvasGroup = viewFrame->GetComponent<engine::CanvasGroup>();
    // Scale and alpha start at 0, where the opening animation begins. HideCrossAds comes last
    // because it returns early until crossAdsPrefab and viewFrame are set.
    viewFrame->transform().SetLocalScale({0, 0, 0});
    viewFrameCanvasGroup->alpha = 0;
    HideCrossAds();
}

void CrossAdsManager::Update() {
    ExecuteOnMainThread.RunAll();
}

void CrossAdsManager::InitCrossAds(const std::string& value) {
    engine::Debug::Log("Init Cross Ads");
    // The value is copied into the action, so the caller's string may go away before the next
    // Update parses it.
    ExecuteOnMainThread.Enqueue([this, value] { ParseAndDownload(value); });
}

void CrossAdsManager::ParseAndDownload(const std::string& value) {
    if (value.empty()) return;
    CrossAdsInfo::List parsed = CrossAdsInfo::ParseList(value);
    if (parsed.entries.size() > limits.maxEntries) {
        engine::Debug::LogWarning("Cross Ads: ad_inhouse has " + std::to_string(parsed.entries.size()) +
                                  " entries; only the first " + std::to_string(limits.maxEntries) +
                                  " are used");
        // Cut before joining the list, so slot numbers from this value stay below the limit: with
        // a limit of 3, five entries leave slots 0, 1 and 2.
        parsed.entries.resize(limits.maxEntries);
    }
    listCrossAdsInfo.insert(listCrossAdsInfo.end(), parsed.entries.begin(), parsed.entries.end());
    // Returning here leaves the stored total, the saved slots and the cached clips as they were,
    // so videos from an earlier launch can still be shown.
    if (parsed.malformed) {
        engine::Debug::LogWarning(
            "Cross Ads: ad_inhouse entry \"" + *parsed.malformed +
            "\" is malformed (want id-videoUrl-gameUrl-gameName); nothing is downloaded "
            "in this launch");
        return;
    }
    // The total is stored before any download ends. Slots without a saved entry or a file are
    // passed over when showing, so it may run ahead of them.
    if (!listCrossAdsInfo.empty()) SetCrossAdsTotal(static_cast<int>(listCrossAdsInfo.size()));
    // Clips of ids the list dropped would stay for ever: the list that arrived is the whole truth.
    RemoveUnlistedClips(listCrossAdsInfo);
    for (size_t i = 0; i < listCrossAdsInfo.size(); ++i) {
        const CrossAdsInfo& entry = listCrossAdsInfo[i];
        int index = static_cast<int>(i);
        // Slots are compared by position. If the list changes from ids 7, 8 to 8, 7, both slots
        // differ and both clips are fetched again, while the old entries keep playing from their
        // files.
        std::optional<CrossAdsInfo> stored = LoadCrossAdsInfo(index);
        // The file of this id stays until the new download replaces it: it may be another slot's video. A
        // changed address means a changed clip.
        if (!stored || stored->id != entry.id || stored->videoUrl != entry.videoUrl ||
            !FileExists(GetCachePath(entry)))
            DownloadVideo(entry, index);
    }
}

void CrossAdsManager::DownloadVideo(const CrossAdsInfo& info, int index) {
    if (info.videoUrl.empty()) return;
    engine::Debug::Log("Downloading..." + engine::RedactedAddress(info.videoUrl));
    // The pool is made at the first download, so a launch with nothing to fetch starts no workers.
    // Its size is read from limits at that moment; later changes to concurrentDownloads have no
    // effect on it.
    if (!downloads_) downloads_ = std::make_unique<platform::WorkerPool>(limits.concurrentDownloads);
    // Raised here and lowered in the queued result below, both on the main thread.
    ++inFlight_;
    std::string target = GetCachePath(info);
    // The job works on its own copies of the target path and limits, so the worker never reads the
    // manager's fields while the main thread may be changing them.
    CrossAdsLimits caps = limits;
    engine::HandOff handOff = engine::HandOffs::Begin("the download of " + info.videoUrl);
    downloads_->Submit([this, info, index, target, caps, handOff](const std::atomic<bool>& stopping) mutable {
        // Staged beside the cache file and checked before it replaces the video played so far.
        // Named for this process, so no other run's staging can ever be taken for ours.
        std::string staged =
            target + "." + std::to_string(index) + "." + std::to_string(getpid()) + ".incoming";
        platform::HttpRequest request;
        request.url = info.videoUrl;
        request.connectTimeoutMs = caps.connectTimeoutMs;
        request.totalTimeoutMs = caps.totalTimeoutMs;
        request.maxBodyBytes = caps.maxVideoBytes;
        request.saveTo = staged;
        // Points at the pool's stop flag, so a transfer under way can be cancelled when the pool
        // shuts down.
        request.cancel = &stopping;
        platform::HttpResponse response = platform::HttpClient::Send(request);
        std::string notVideo;
        // The reason text is the verdict: the steps below treat an empty notVideo as a playable
        // file and anything else as a rejection.
        if (response.ok()) platform::VideoDecoder::IsVideo(staged, notVideo);
        std::error_code fileError;
        // Both names are in the same folder, so the rename swaps the clip in one step and a reader
        // never meets a half-written file.
        if (response.ok() && notVideo.empty()) std::filesystem::rename(staged, target, fileError);
        if (!notVideo.empty() || fileError) std::filesystem::remove(staged, fileError);
        // During shutdown the result goes no further, so nothing more is queued on the manager.
        if (stopping) return;
        handOff.Done([this, info, index, response, notVideo] {
            ExecuteOnMainThread.Enqueue([this, info, index, response, notVideo] {
                --inFlight_;
                // A failed or rejected download leaves the saved slot untouched. The next launch
                // that gets the same list finds the same difference and tries again.
                if (!response.ok()) {
                    engine::Debug::LogWarning("Download Error: " + response.error + " (entry " +
                                              std::to_string(info.id) + ", " +
                                              engine::RedactedAddress(info.videoUrl) + ")");
                } else if (!notVideo.empty()) {
                    engine::Debug::LogWarning("Cross Ads: the video of entry " + std::to_string(info.id) +
                                              " (" + engine::RedactedAddress(info.videoUrl) +
                                              ") is not a playable mp4 (" + notVideo + "); skipped");
                } else {
                    SaveCrossAdsInfo(info, index);
                    engine::Debug::Log("Completed Download!");
                }
            });
        });
    });
}

void CrossAdsManager::SaveCrossAdsInfo(const CrossAdsInfo& info, int index) {
    // The key ends in the slot number, not the entry's id, so a new entry overwrites the one that
    // held the slot before.
    engine::Prefs::SetString(CROSS_ADS_INFO + std::to_string(index), info.ToJson());
    engine::Prefs::Save();
}

std::optional<CrossAdsInfo> CrossAdsManager::LoadCrossAdsInfo(int index) const {
    std::string stored = engine::Prefs::GetString(CROSS_ADS_INFO + std::to_string(index), "");
    // An empty slot is normal and passes silently, while text that does not parse is logged.
    // Callers get none for both: ParseAndDownload fetches the entry again and ShowCrossAds leaves
    // it out.
    if (stored.empty()) return std::nullopt;
    std::optional<CrossAdsInfo> info = CrossAdsInfo::FromJson(stored);
    if (!info) engine::Debug::LogError("Can't load Cross Ads Info");
    return info;
}

std::string CrossAdsManager::GetCachePath(const CrossAdsInfo& info) const {
    std::string path = VideoCachePath();
    // Puts the id in place of the three characters "{0}", so id 7 gives "cache7.mp4" in the data
    // folder. VideoCachePath must keep that marker: without it find returns npos and replace
    // throws.
    path.replace(path.find("{0}"), 3, std::to_string(info.id));
    return path;
}

void CrossAdsManager::ShowCrossAds(engine::RectTransform& container, float delay) {
    container.transform().SetAsLastSibling();
    if (!crossAdsPrefab || !viewFrame) return;
    // The tap handler and the delayed step can outlive this call, so they hold a checked reference
    // rather than a bare this.
    engine::Ref<CrossAdsManager> self(this);
    crossAdsPrefab->OnClickCross = [self] {
        if (self) self->LoadLinkGame();
    };
    engine::Transform& view = crossAdsPrefab->transform();
    // One view serves all containers and is moved to the latest one, so a second container takes
    // it from the first. Position and rotation are then reset relative to the new parent.
    view.SetParent(&container.transform(), false);
    view.SetLocalPosition({});
    view.SetLocalRotation(0);
    // The previous show left scale and alpha at 1; without this reset the next one would have
    // nothing to animate.
    viewFrame->transform().SetLocalScale({0, 0, 0});
    viewFrameCanvasGroup->alpha = 0;
    viewFrame->transform().SetLocalPosition({});
    crossAdsPrefab->gameObject().SetActive(true);

    std::vector<CrossAdsInfo> candidates;
    for (int i = 0; i < CrossAdsTotal(); ++i) {
        std::optional<CrossAdsInfo> info = LoadCrossAdsInfo(i);
        if (info && FileExists(GetCachePath(*info))) candidates.push_back(*info);
    }
    // With nothing to play, the view stays attached but at scale 0 and alpha 0, and no delayed
    // step is scheduled.
    if (candidates.empty()) return;
    // Chosen now, though its name is written only in ShowStep. The same entry supplies the clip,
    // the name and the link opened on a tap, so the three match.
    input = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    std::string path = GetCachePath(*input);
    if (!FileExists(path)) return;
    videoPlayer->url = path;
    TaskUtil::Delay(
        gameObject(),
        [self] {
            if (self) self->ShowStep();
        },
        delay);
}

void CrossAdsManager::ShowStep() {
    // HideCrossAds switches off the prefab, the frame and this object separately. ShowCrossAds
    // turns the prefab back on and this step the other two.
    objCrossAds->SetActive(true);
    objCrossAds->transform().SetLocalScale({1, 1, 1});
    viewFrame->SetActive(true);
    engine::Tween::Scale(viewFrame->transform(), 1, kShowSeconds)
        .SetEase(crossAdsPrefab->curveIn)
        .SetLink(*viewFrame);
    engine::Ref<engine::CanvasGroup> group = viewFrameCanvasGroup;
    // The animation reads and writes alpha through a checked reference: if the group is gone, the
    // getter reports the end value 1 and the setter does nothing. Its link to viewFrame matches
    // that of the scale animation above.
    engine::Tween::Alpha([group] { return group ? group->alpha : 1.0f; },
                         [group](float alpha) {
                             if (group) group->alpha = alpha;
                         },
                         1, kShowSeconds)
        .SetEase(engine::Ease::InQuad)
        .SetLink(*viewFrame);
    videoPlayer->Play();
    // Also replaces a "Connect Internet!" message left by an earlier tap.
    textGameName->text = input ? input->gameName : "";
}

void CrossAdsManager::HideCrossAds() {
    // The bridge may call this before Start has built the view, in which case there is nothing to
    // hide.
    if (!crossAdsPrefab || !viewFrame) return;
    crossAdsPrefab->gameObject().SetActive(false);
    viewFrame->SetActive(false);
    if (objCrossAds) objCrossAds->SetActive(false);
}

void CrossAdsManager::LoadLinkGame() {
    if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable) {
        // Until a show has picked an entry, input is empty and a tap opens nothing.
        if (input) engine::Application::OpenURL(input->gameUrl);
    } else if (textGameName) {
        // Offline, the message takes the place of the game's name and stays until the next
        // ShowStep writes a name again.
        textGameName->text = "Connect Internet!";
    }
}

}  // namespace pinwood
