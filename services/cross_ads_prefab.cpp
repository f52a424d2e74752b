#include "services/cross_ads_prefab.h"

#include <utility>

#include "core/ui_factory.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace pinwood {

// Taps before a callback is set are ignored; calling an empty std::function would throw.
void CrossAdsPrefab::ClickCrossAds() {
    if (OnClickCross) OnClickCross();
}

CrossAdsPrefab& CrossAdsPrefab::Build(engine::GameObject& parent,
                                      std::shared_ptr<engine::Texture> videoTexture) {
    auto& root = UiFactory::Rect("CrossAds", parent, {{0.5f, 0.5f}, {}, {kWidth, kHeight}});
    auto& view = root.AddComponent<CrossAdsPrefab>();
    view.parent = parent;

    auto& content = UiFactory::Fill("Content", root);
    view.objCrossAds = content;

    // The frame sits at the centre of its slot, so its local position 0 is its place.
    auto& slot = UiFactory::Rect("FrameSlot", content, {{0.5f, 1}, {0, -94}, {336, 188}});
    auto& frame = UiFactory::Rect("ViewFrame", slot, {{0.5f, 0.5f}, {}, {336, 188}});
    frame.AddComponent<engine::Image>().color = engine::Color::Hex(0x3b2a1c);
    frame.AddComponent<engine::CanvasGroup>();
    auto& video = UiFactory::Rect("Video", frame, {{0.5f, 0.5f}, {}, {320, 180}});
    auto& picture = video.AddComponent<engine::Image>();
    picture.sprite = std::move(videoTexture);
    engine::Ref<CrossAdsPrefab> self(view);
    frame.AddComponent<engine::Button>().onClick.AddListener([self] {
        if (self) self->ClickCrossAds();
    });
    view.viewFrame = frame;

    auto& label = UiFactory::Rect("GameName", content, {{0.5f, 0}, {0, 26}, {336, 52}});
    auto& name = UiFactory::Label(label, "", 34);
    name.ellipsis = true;  // the name comes with the promotion, of any length
    view.textGameName = name;
    return view;
}

}  // namespace pinwood
