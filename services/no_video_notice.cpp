#include "services/no_video_notice.h"

#include "core/ui_factory.h"
#include "engine/app/frame_pacing.h"
#include "engine/log/debug_log.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "platform/ads/ad_video_overlay.h"

namespace pinwood {
namespace {

// Reads as empty again once the notice is destroyed, which makes the next Show build a new one.
engine::Ref<NoVideoNotice> g_showing;

}  // namespace

NoVideoNotice& NoVideoNotice::Show(engine::GameObject& owner) {
    engine::Debug::Log(std::string("No rewarded video to show: \"") + kText + "\"");
    if (!g_showing) {
        auto& root = engine::GameObject::Create("NoVideoNotice", &owner.transform());
        // In front of the video overlay too, which may be closing in the same frame.
        root.AddComponent<engine::Canvas>().sortOrder = platform::AdVideoOverlay::kSortOrder + 1;
        root.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0.5f;
        auto& band = UiFactory::Rect("NoVideoBand", root, {{0.5f, 0.5f}, {0, -360}, {960, 110}});
        UiFactory::AddImage(band, "UI/fade", engine::Color::Hex(0x1a120c, 0.8f)).raycastTarget = false;
        UiFactory::Label(band, kText, 40);
        g_showing = engine::Ref<NoVideoNotice>(root.AddComponent<NoVideoNotice>());
    }
    g_showing->secondsLeft_ = kSeconds;
    return *g_showing;
}

NoVideoNotice* NoVideoNotice::Showing() {
    return g_showing.get();
}

void NoVideoNotice::Update() {
    secondsLeft_ -= engine::Time::unscaledDeltaTime();
    engine::FramePacing::KeepFullRate();  // its countdown runs on this clock
    if (secondsLeft_ <= 1e-4f) engine::GameObject::Destroy(&gameObject());
}

}  // namespace pinwood
