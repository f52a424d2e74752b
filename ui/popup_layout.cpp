/*
 * Assembles both popups from one template, after which each builder adds its own video button. The
 * root is switched off and the panel starts at scale 0, so nothing shows until the popup is
 * opened. Clicks reach the popup through a Ref that is tested before use.
 */
#include "ui/popup_layout.h"

#include <string>

#include "core/ui_factory.h"
#include "ui/base_button.h"
#include "ui/node_popup.h"
#include "ui/revive_popup.h"
#include "ui/ribbon.h"

namespace pinwood {
namespace {

using engine::GameObject;
using Place = UiFactory::Place;

// Anchors are fractions of the parent, x from the left and y from the bottom.
constexpr engine::Vec2 kTop{0.5f, 1}, kTopRight{1, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f};
constexpr engine::Vec2 kPanelSize{440, 400};
constexpr float kClose = 72;

// The dim cover, the panel (built at scale 0) with its title and message, and the close button.
template <class P>
P& Popup(GameObject& canvas, const std::string& name, const std::string& title, const std::string& message,
         const std::string& closeName) {
    auto& root = UiFactory::Fill(name, canvas);
    root.SetActive(false);
    // Left as a raycast target, unlike the bar and the video sign, because it has to take the taps
    // meant for the board.
    UiFactory::AddImage(root, "", engine::Color::Hex(0x1a120c, 0.6f));
    auto& popup = root.AddComponent<P>();
    auto& panel = UiFactory::Rect(name + "Panel", root, {kCentre, {0, 0}, kPanelSize});
    panel.transform().SetLocalScale({0, 0, 0});
    UiFactory::AddImage(panel, "UI/panel");
    // Both builders dereference this container without a test, so it has to be set here.
    popup.container = panel;
    Ribbon::Titled(name + "Title", panel, {kTop, {0, -10}, {400, 100}}, title, 32);
    auto& text = UiFactory::Rect(name + "Message", panel, {kCentre, {0, 55}, {340, 90}});
    UiFactory::Label(text, message, 26);
    // OfferPopup declares no OnClose, so the click calls the one on P itself; a type built here
    // must supply its own.
    engine::Ref<P> p(popup);
    UiFactory::Button<BaseButton>(closeName, panel, {kTopRight, {-18, -18}, {kClose, kClose}},
                                  "UI/button_close", [p] {
                                      if (p) p->OnClose();
                                  });
    return popup;
}

// The wide green button that asks for the video, with the video sign beside its label.
void VideoButton(GameObject& panel, const std::string& name, const std::string& label,
                 std::function<void()> onClick) {
    auto& button = UiFactory::Button<BaseButton>(name, panel, {kBottom, {0, 75}, {300, 100}},
                                                 "UI/button_wide_green", onClick);
    auto& icon = UiFactory::Rect(name + "Video", button.gameObject(), {{0, 0.5f}, {46, 0}, {64, 64}});
    // The sign lies on top of the button, so it is kept out of hit testing and a tap on it goes to
    // the button.
    UiFactory::AddImage(icon, "UI/button_video").raycastTarget = false;
    // The box is shifted 30 right, spanning -70 to 130 from the button's centre, which leaves the
    // left end to the sign.
    auto& text = UiFactory::Rect(name + "Text", button.gameObject(), {kCentre, {30, 0}, {200, 90}});
    UiFactory::Label(text, label, 40);
}

}  // namespace

RevivePopup& PopupLayout::BuildRevive(GameObject& canvas) {
    auto& popup = Popup<RevivePopup>(canvas, "RevivePopup", "OUT OF MOVES",
                                     "Watch a video and\none screw pops out", "ButtonReviveClose");
    GameObject& panel = *popup.container;
    // The bar spans 18 to 52 below the panel's centre and the message 10 to 100 above it, so the
    // two stay 28 apart.
    auto& bar = UiFactory::Rect("ReviveBar", panel, {kCentre, {0, -35}, {320, 34}});
    UiFactory::AddImage(bar, "UI/bar_back").raycastTarget = false;
    auto& fill = UiFactory::Fill("ReviveBarFill", bar);
    auto& image = UiFactory::AddImage(fill, "UI/bar_fill");
    image.raycastTarget = false;
    // A filled image draws only the fillAmount share of its picture: 0.5 would show 160 of the
    // bar's 320 units.
    image.type = engine::Image::Type::Filled;
    image.fillMethod = engine::Image::FillMethod::Horizontal;
    image.fillAmount = 0;
    popup.imagefill = image;
    engine::Ref<RevivePopup> p(popup);
    VideoButton(panel, "ButtonRevive", "REVIVE", [p] {
        if (p) p->OnRevive();
    });
    return popup;
}

NodePopup& PopupLayout::BuildNode(GameObject& canvas) {
    auto& popup = Popup<NodePopup>(canvas, "NodePopup", "EXTRA SLOT", "Watch a video to open\nthis slot",
                                   "ButtonNodeClose");
    engine::Ref<NodePopup> p(popup);
    VideoButton(*popup.container, "ButtonWatch", "OPEN", [p] {
        if (p) p->OnBuyNode();
    });
    return popup;
}

}  // namespace pinwood
