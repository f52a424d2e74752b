/*
 * Builds the overlay of a simulated rewarded video and reports how the video ended. Play creates
 * the canvas, panel, countdown and close button, then hands the callback and the times to the
 * component. Update runs the clock each frame and ends the video at its full length or at the
 * simulated viewer's skip, while the button ends it through Close. Every ending goes through
 * Finish, which takes the callback out first so that it runs at most once.
 */
#include "platform/ads/ad_video_overlay.h"

#include <cmath>
#include <utility>

#include "engine/app/frame_pacing.h"
#include "engine/log/debug_log.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace platform {
namespace {

// The overlay opened last; a further Play replaces it.
engine::Ref<AdVideoOverlay> g_showing;

engine::GameObject& Rect(std::string name, engine::GameObject& parent, engine::Vec2 anchorMin,
                         engine::Vec2 anchorMax, engine::Vec2 position, engine::Vec2 size) {
    auto& object = engine::GameObject::Create(std::move(name), &parent.transform());
    auto& rect = engine::RectTransform::Of(object);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return object;
}

engine::GameObject& Centred(std::string name, engine::GameObject& parent, engine::Vec2 position,
                            engine::Vec2 size) {
    return Rect(std::move(name), parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

engine::Image& AddImage(engine::GameObject& object, std::string_view sprite, engine::Color color) {
    auto& image = object.AddComponent<engine::Image>();
    // With an empty name no texture is loaded and the image has just its colour, as for the dimmed
    // board and the video screen.
    if (!sprite.empty()) image.sprite = engine::Resources::Load<engine::Texture>(sprite);
    image.color = color;
    return image;
}

engine::Text& Label(engine::GameObject& parent, std::string name, std::string text, int fontSize,
                    engine::Vec2 position) {
    // The box grows with the font: size 56 gives a height of 89.6.
    auto& object = Centred(std::move(name), parent, position, {560, fontSize * 1.6f});
    auto& label = object.AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.outlineColor = engine::Color::Hex(0x3a2414);
    label.outlineWidth = 3;
    label.raycastTarget = false;
    return label;
}

}  // namespace

// The callback must not be empty, because Update and Finish take an empty done_ to mean that the
// video is over.
AdVideoOverlay& AdVideoOverlay::Play(engine::GameObject& owner, const std::string& network, float seconds,
                                     bool viewerSkips, std::function<void(bool watchedToEnd)> done) {
    engine::Debug::Log(network + ": playing a rewarded video");
    auto& root = engine::GameObject::Create("AdVideoOverlay", &owner.transform());
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortOrder = kSortOrder;
    root.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0.5f;

    // The dimmed board: full screen and a raycast target, so no tap reaches what lies beneath.
    auto& dim = Rect("AdVideoDim", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    AddImage(dim, "", engine::Color::Hex(0x000000, 0.72f));

    auto& panel = Centred("AdVideoPanel", root, {0, 0}, {680, 760});
    AddImage(panel, "UI/panel", engine::Color::White());
    Label(panel, "AdVideoTitle", "Rewarded video", 56, {0, 260});
    Label(panel, "AdVideoNetwork", network, 36, {0, 180});
    auto& screen = Centred("AdVideoScreen", panel, {0, -10}, {520, 300});
    AddImage(screen, "", engine::Color::Hex(0x1c2a38));
    auto& video = AddImage(Centred("AdVideoPlay", screen, {0, 0}, {140, 140}), "UI/button_video",
                           engine::Color::White());
    video.raycastTarget = false;
    auto& overlay = root.AddComponent<AdVideoOverlay>();
    overlay.countdown_ = Label(panel, "AdVideoCountdown", "", 44, {0, -240});

    auto& close = Centred("ButtonCloseVideo", panel, {290, 330}, {110, 110});
    AddImage(close, "UI/button_close", engine::Color::White());
    // The click handler keeps a Ref and tests it before use, instead of holding a plain reference
    // to the component.
    engine::Ref<AdVideoOverlay> self(overlay);
    close.AddComponent<engine::Button>().onClick.AddListener([self] {
        if (self) self->Close();
    });

    overlay.done_ = std::move(done);
    overlay.secondsLeft_ = seconds;
    // A skipping viewer leaves after 1 s of a 5 s video, but after 0.5 s of a 0.5 s one. Without
    // skipping, -1 turns the test in Update off.
    overlay.skipAt_ = viewerSkips ? std::min(kSkipSeconds, seconds) : -1;
    // Fills in the text now, so the label is not blank until the first Update.
    overlay.ShowCountdown();
    g_showing = overlay;
    return overlay;
}

AdVideoOverlay* AdVideoOverlay::Showing() {
    return g_showing.get();
}

void AdVideoOverlay::Update() {
    // Once Finish has taken the callback, any further update does nothing.
    if (!done_) return;
    engine::FramePacing::KeepFullRate();  // a video plays, and its countdown runs on this clock
    float dt = engine::Time::unscaledDeltaTime();
    watched_ += dt;
    secondsLeft_ -= dt;
    // The small tolerance absorbs rounding in the summed frame times, so 60 steps of 1/60 s count
    // as a full second. The skip is tested before the end: when both fall on the same frame, the
    // video counts as closed early.
    if (skipAt_ >= 0 && watched_ >= skipAt_ - 1e-4f) {
        Close();
    } else if (secondsLeft_ <= 1e-4f) {
        Finish(true);
    } else {
        ShowCountdown();
    }
}

// Rounds up, so 4.2 s left reads 5. Taking off 1e-4 first keeps a rounding error from showing a
// second too many: 4.00005 reads 4, not 5.
void AdVideoOverlay::ShowCountdown() {
    if (countdown_)
        countdown_->text =
            "Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft_ - 1e-4f))) + " s";
}

void AdVideoOverlay::Close() {
    Finish(false);
}

// Moving the callback into a local empties done_ before anything else happens, so a second call,
// or one made from inside the callback, returns at once. The local also keeps the callback alive
// independently of the component being destroyed.
void AdVideoOverlay::Finish(bool watchedToEnd) {
    std::function<void(bool)> done = std::exchange(done_, nullptr);
    if (!done) return;
    engine::GameObject::Destroy(&gameObject());
    done(watchedToEnd);
}

}  // namespace platform
