/*
 * Polls the preference store on each update and switches a notice to match. The component sits on
 * a host that it leaves active and toggles only the child, because an inactive object would get no
 * Update to bring itself back.
 */
#include "ui/progress_notice.h"

#include "core/ui_factory.h"
#include "engine/scene/game_object.h"
#include "engine/store/prefs.h"
#include "ui/screen_layout.h"

namespace pinwood {

namespace {
constexpr engine::Vec2 kBottom{0.5f, 0};
const engine::Color kDim = engine::Color::Hex(0x1a120c, 0.55f);
}  // namespace

void ProgressNotice::Build(engine::GameObject& canvas) {
    auto& host =
        UiFactory::Rect("ProgressNotice", canvas, {kBottom, {0, 20}, {ScreenLayout::kReferenceWidth, 40}});
    auto& watch = host.AddComponent<ProgressNotice>();
    auto& notice = UiFactory::Fill("ReadOnlyNotice", host);
    UiFactory::AddImage(notice, "UI/fade", kDim).raycastTarget = false;
    UiFactory::Label(notice, "PROGRESS WILL NOT BE SAVED", 22);
    watch.notice_ = &notice;
    // Settles the visibility at once; notice_ must be set first, since Update dereferences it
    // untested.
    watch.Update();
}

void ProgressNotice::Update() {
    bool losing = engine::Prefs::Store().IsLosingProgress();
    if (notice_->activeSelf() != losing) notice_->SetActive(losing);
}

}  // namespace pinwood
