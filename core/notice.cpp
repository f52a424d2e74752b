/*
 * Builds a short-lived card on a canvas of its own, counts it down and removes it. Show replaces
 * the notice held in g_showing, lays out the card with its optional picture and its text, then
 * attaches the component that keeps the content. From there Update fades the card and destroys the
 * whole object when the time is up. Pop-in, burst and countdown all use unscaled time, so a time
 * scale of 0 does not hold them.
 */
#include "core/notice.h"

#include <algorithm>
#include <cmath>

#include "core/trace.h"
#include "core/ui_factory.h"
#include "engine/app/frame_pacing.h"
#include "engine/log/debug_log.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "platform/ads/ad_video_overlay.h"

namespace pinwood {
namespace {

engine::Ref<Notice> g_showing;
constexpr float kFadeSeconds = 0.25f;
constexpr float kPicture = 88;
constexpr int kStars = 8;

}  // namespace

Notice& Notice::Show(engine::GameObject& owner, Content content) {
    engine::Debug::Log("Notice: \"" + content.text + "\"");
    Trace::Emit("notice", {{"text", content.text}});
    if (Notice* old = g_showing.get()) engine::GameObject::Destroy(&old->gameObject());

    auto& root = engine::GameObject::Create("Notice", &owner.transform());
    // In front of the video overlay too, which may be closing in the same frame.
    root.AddComponent<engine::Canvas>().sortOrder = platform::AdVideoOverlay::kSortOrder + 1;
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {kReferenceWidth, kReferenceHeight};
    scaler.matchWidthOrHeight = 0.5f;
    // Anchored to the top centre; the offset is -(12 + 120 / 2) = -72, half the height being added
    // because it places the card's middle.
    auto& card =
        UiFactory::Rect("NoticeCard", root, {{0.5f, 1}, {0, -kTopGap - kHeight / 2}, {kWidth, kHeight}});
    UiFactory::AddImage(card, "UI/panel_small").raycastTarget = false;
    card.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    float textLeft = 20;
    engine::GameObject* pictureObject = nullptr;
    if (content.picture) {
        auto& picture =
            UiFactory::Rect("NoticePicture", card, {{0, 0.5f}, {20 + kPicture / 2, 0}, {kPicture, kPicture}});
        auto& image = picture.AddComponent<engine::Image>();
        image.sprite = content.picture;
        image.preserveAspect = true;
        image.raycastTarget = false;
        pictureObject = &picture;
        textLeft += kPicture + 10;
    }
    // With a picture the text starts at 20 + 88 + 10 = 118 and is 340 - 118 - 20 = 202 wide;
    // without one it starts at 20 and is 300 wide.
    float textWidth = kWidth - textLeft - 20;
    auto& words = UiFactory::Rect("NoticeText", card,
                                  {{0, 0.5f}, {textLeft + textWidth / 2, 0}, {textWidth, kHeight - 24}});
    // Dark words on the light card: an outline would break its lines elsewhere than the words.
    engine::Text& label = UiFactory::Label(words, content.text, content.picture ? 28 : 24);
    label.outlineWidth = 0;
    label.color = engine::Color::Hex(0x4a2a16);
    label.wrap = true;

    auto& notice = root.AddComponent<Notice>();
    notice.secondsLeft_ = content.seconds;
    // The seconds are read before this move; afterwards the text and picture must be taken from
    // content_, not from `content`.
    notice.content_ = std::move(content);
    g_showing = engine::Ref<Notice>(notice);
    card.transform().SetLocalScale({0.6f, 0.6f, 1});
    engine::Tween::Scale(card.transform(), 1.0f, 0.2f)
        .SetEase(engine::Ease::OutBack)
        .SetUnscaled()
        .SetLink(card);
    if (notice.content_.burst && pictureObject) notice.Burst(*pictureObject);
    return notice;
}

Notice* Notice::Showing() {
    return g_showing.get();
}

void Notice::Burst(engine::GameObject& around) {
    for (int i = 0; i < kStars; ++i) {
        auto& star = UiFactory::Rect("NoticeStar", around, {{0.5f, 0.5f}, {0, 0}, {22, 22}});
        UiFactory::AddImage(star, "UI/star_on").raycastTarget = false;
        // The half step puts the first star at 22.5 degrees and the others 45 degrees apart, so
        // none flies straight along an axis.
        float angle = 2 * 3.14159265f * (i + 0.5f) / kStars;
        engine::Vec2 out{std::cos(angle) * 70, std::sin(angle) * 70};
        engine::Ref<engine::GameObject> flying(star);
        engine::Tween::Float(0, 1, 0.6f,
                             [flying, out](float t) {
                                 // The callback holds a Ref and tests it, so a step after the star
                                 // is gone does nothing.
                                 if (flying) engine::RectTransform::Of(*flying).SetAnchoredPosition(out * t);
                             })
            .SetEase(engine::Ease::OutQuad)
            .SetUnscaled()
            .SetLink(star);
        engine::Tween::Scale(star.transform(), 0.2f, 0.6f)
            .SetEase(engine::Ease::InQuad)
            .SetUnscaled()
            .SetLink(star);
    }
}

void Notice::Update() {
    secondsLeft_ -= engine::Time::unscaledDeltaTime();
    engine::FramePacing::KeepFullRate();  // its time runs on this clock
    // The group sits on the card, a child of this object. Alpha stays 1 until the last 0.25 s,
    // then falls: 0.1 s left gives 0.4.
    if (auto* group = gameObject().GetComponentInChildren<engine::CanvasGroup>())
        group->alpha = std::clamp(secondsLeft_ / kFadeSeconds, 0.0f, 1.0f);
    // Repeated subtraction can leave a tiny remainder, which counts as finished here.
    if (secondsLeft_ <= 1e-4f) engine::GameObject::Destroy(&gameObject());
}

}  // namespace pinwood
