/*
 * Builds the screens and buttons that hand out looks: the shop with its three tabs of cells, the
 * reward button and the gift popup. Each builder creates the objects, fills in the component's
 * references and leaves the result inactive; the two popups are also stored in the UIController.
 * Building inactive matters because components bind their buttons in Awake, which has to run after
 * those references are set.
 */
#include "ui/looks_layout.h"

#include <string>

#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "game/look_catalog.h"
#include "ui/base_button.h"
#include "ui/gif_popup.h"
#include "ui/reward_button.h"
#include "ui/ribbon.h"
#include "ui/shop_popup.h"
#include "ui/ui_controller.h"

namespace pinwood {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kTop{0.5f, 1}, kTopLeft{0, 1}, kTopRight{1, 1}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 0};
const Color kDim = Color::Hex(0x1a120c, 0.6f);
constexpr int kColumns = 5;
constexpr float kCell = 84, kCellStep = 90;

// One tab's grid of cells, in enumeration order, five to a row from the top left.
template <class Look>
std::vector<engine::Ref<ItemCell<Look>>> BuildCells(GameObject& panel, const char* kind) {
    // The three background textures are fetched once and shared by the whole grid;
    // ItemCell::SetType picks among them.
    std::vector<engine::Ref<ItemCell<Look>>> cells;
    auto current = UiFactory::Sprite("UI/cell_playing");
    auto locked = UiFactory::Sprite("UI/cell_locked");
    auto owned = UiFactory::Sprite("UI/cell_passed");
    // Cell i stands for enumeration value i, so the values have to run from 0 to kCount - 1
    // without gaps.
    for (int32_t i = 0; i < LookKind<Look>::kCount; ++i) {
        // Columns are centred on the grid: x runs from -180 to 180, and a row is 4 x 90 + 84 = 444
        // wide, inside the grid's 460. For i = 7 the column is 2 and the row 1, giving x = 0 and y
        // = -90 - 42 = -132. Six rows need 5 x 90 + 84 = 534 of the 560 height, so a kind with
        // more than 30 looks would overflow the grid.
        float x = (static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f) * kCellStep;
        float y = -static_cast<float>(i / kColumns) * kCellStep - kCell / 2;
        // The empty handler is a placeholder: ItemCell::Awake adds the listener that reacts to the
        // tap.
        auto& button =
            UiFactory::Button<BaseButton>("ShopCell_" + std::string(kind) + "_" + std::to_string(i), panel,
                                          {kTop, {x, y}, {kCell, kCell}}, "UI/cell_locked", [] {});
        // The cell's own sound is its selection sound; the swell alone answers a tap on the look in use.
        button.isSound = false;
        GameObject& object = button.gameObject();
        auto& picture = UiFactory::Rect("Picture", object, {kCentre, {0, 0}, {kCell - 16, kCell - 16}});
        auto& look = picture.AddComponent<engine::Image>();
        look.sprite = LookCatalog::Sprite(static_cast<Look>(i));
        look.raycastTarget = false;
        auto& tick = UiFactory::Rect("Tick", object, {kTopRight, {-14, -14}, {30, 30}});
        UiFactory::AddImage(tick, "UI/cell_tick").raycastTarget = false;
        // Shares the tick's corner. SetType shows the badge only for a look neither in use nor
        // owned, so the two never appear together.
        auto& ads = UiFactory::Rect("Ads", object, {kTopRight, {-14, -14}, {32, 32}});
        UiFactory::AddImage(ads, "UI/button_video").raycastTarget = false;
        // The shop is still inactive here, so Awake waits until the cell is shown and finds the
        // button assigned below. On an active object it could run before that and bind nothing.
        auto& cell = object.AddComponent<ItemCell<Look>>();
        cell.background = object.GetComponent<engine::Image>();
        cell.button = button;
        cell.tick = tick;
        cell.ads = ads;
        cell.spCurrent = current;
        cell.spLock = locked;
        cell.spUnlock = owned;
        // Only the look is known at this point. Until SetData supplies a handler, Selected is
        // empty and a tap plays its sound and stops there.
        cell.type = static_cast<Look>(i);
        cells.emplace_back(cell);
    }
    return cells;
}

// Makes one tab as a wooden plate with a green one over it. The green plate is the toggle's
// graphic, so it shows which tab is on, and the shared group keeps the tabs exclusive. It ignores
// raycasts, leaving the wooden plate to take the tap.
engine::Toggle& BuildTab(const char* name, const char* label, GameObject& tabs, float x,
                         engine::ToggleGroup& group) {
    auto& object = UiFactory::Rect(name, tabs, {kCentre, {x, 0}, {140, 60}});
    UiFactory::AddImage(object, "UI/button_wide_wood");
    auto& on = UiFactory::Fill(std::string(name) + "On", object);
    auto& highlight = UiFactory::AddImage(on, "UI/button_wide_green");
    highlight.raycastTarget = false;
    UiFactory::Label(object, label, 26);
    auto& toggle = object.AddComponent<engine::Toggle>();
    toggle.transition = engine::Selectable::Transition::None;
    toggle.graphic = highlight;
    toggle.SetGroup(&group);
    return toggle;
}

}  // namespace

void LooksLayout::BuildShop(UIController& ui, GameObject& canvas) {
    auto& root = UiFactory::Fill("ShopPopup", canvas);
    // Built inactive: the popup binds its back button and tabs when first shown, once all is wired.
    root.SetActive(false);
    UiFactory::AddImage(root, "", kDim);
    auto& panel = UiFactory::Rect("ShopPanel", root, {kCentre, {0, -10}, {510, 820}});
    UiFactory::AddImage(panel, "UI/panel");
    Ribbon::Titled("ShopRibbon", panel, {kTop, {0, 20}, {360, 100}}, "SHOP", 44);

    auto& shop = root.AddComponent<ShopPopup>();
    shop.buttonBack = UiFactory::Button<BaseButton>("ButtonShopBack", panel, {kTopLeft, {34, -34}, {64, 64}},
                                                    "UI/button_close", [] {});

    auto& tabs = UiFactory::Rect("ShopTabs", panel, {kTop, {0, -110}, {460, 60}});
    auto& group = tabs.AddComponent<engine::ToggleGroup>();
    shop.ToggleScrew = BuildTab("ShopTabScrew", "SCREWS", tabs, -150, group);
    shop.ToggleHat = BuildTab("ShopTabHat", "HATS", tabs, 0, group);
    shop.ToggleSkin = BuildTab("ShopTabSkin", "SKINS", tabs, 150, group);
    // Has to agree with the grid built as shown below, or the shop would open with one tab lit and
    // another kind's cells on view.
    shop.ToggleScrew->SetIsOn(true, false);

    // All three grids occupy the same place, so only one may be active at a time. Centred 420
    // below the panel's top and 560 high, a grid starts at 140, just where the tabs end (110 +
    // 30).
    auto grid = [&panel](const char* name, bool shown) -> GameObject& {
        auto& object = UiFactory::Rect(name, panel, {kTop, {0, -420}, {460, 560}});
        object.SetActive(shown);
        return object;
    };
    GameObject& screws = grid("ShopScrews", true);
    GameObject& hats = grid("ShopHats", false);
    GameObject& skins = grid("ShopSkins", false);
    shop.screw = screws;
    shop.hat = hats;
    shop.skin = skins;
    shop.listItemScrew = BuildCells<ScrewType>(screws, "Screw");
    shop.listItemHat = BuildCells<HatType>(hats, "Hat");
    shop.listItemSkin = BuildCells<SkinType>(skins, "Skin");
    ui.shopPopup = shop;
}

// Picture and badge scale with the button: for a size of 100 they are 72 and 40 across. Neither
// takes raycasts, so the whole face acts as one button.
RewardButton& LooksLayout::BuildRewardButton(std::string name, GameObject& parent, UiFactory::Place place) {
    auto& button = UiFactory::Button<BaseButton>(std::move(name), parent, place, "UI/cell_passed", [] {});
    GameObject& object = button.gameObject();
    auto& picture = UiFactory::Rect("Picture", object, {kCentre, {0, 4}, place.size * 0.72f});
    auto& image = picture.AddComponent<engine::Image>();
    image.raycastTarget = false;
    auto& badge = UiFactory::Rect("Badge", object, {{1, 0}, {-12, 12}, place.size * 0.4f});
    UiFactory::AddImage(badge, "UI/button_video").raycastTarget = false;
    auto& offer = object.AddComponent<RewardButton>();
    offer.image = image;
    engine::Ref<RewardButton> ref(offer);
    button.onClick.AddListener([ref] {
        if (ref) ref->OnBuyItem();
    });
    // Returned switched off: the button is neither seen nor tapped until something activates it.
    object.SetActive(false);
    return offer;
}

void LooksLayout::BuildGifPopup(UIController& ui, GameObject& canvas) {
    auto& root = UiFactory::Fill("GifPopup", canvas);
    root.SetActive(false);
    UiFactory::AddImage(root, "", kDim);
    auto& gift = root.AddComponent<GifPopup>();
    engine::Ref<GifPopup> g(gift);
    auto& panel = UiFactory::Rect("GifPanel", root, {kCentre, {0, 40}, {440, 560}});
    // OnOpen grows the panel from whatever scale it has and does not reset it, so the first
    // opening needs this zero; OnClose restores it for later ones.
    panel.transform().SetLocalScale({0, 0, 0});
    UiFactory::AddImage(panel, "UI/panel");
    Ribbon::Titled("GifRibbon", panel, {kTop, {0, 10}, {400, 110}}, "A GIFT FOR YOU!", 34);
    auto& frame = UiFactory::Rect("GifFrame", panel, {kCentre, {0, 30}, {220, 220}});
    UiFactory::AddImage(frame, "UI/cell_passed").raycastTarget = false;
    auto& picture = UiFactory::Rect("GifPicture", frame, {kCentre, {0, 0}, {170, 170}});
    auto& image = picture.AddComponent<engine::Image>();
    image.raycastTarget = false;
    auto& take = UiFactory::Button<BaseButton>("ButtonGifTake", panel, {kBottom, {0, 80}, {280, 100}},
                                               "UI/button_wide_green", [g] {
                                                   if (g) g->OnBuyItem();
                                               });
    UiFactory::Label(take.gameObject(), "GET IT", 40);
    auto& badge = UiFactory::Rect("Badge", take.gameObject(), {{0, 0.5f}, {36, 0}, {48, 48}});
    UiFactory::AddImage(badge, "UI/button_video").raycastTarget = false;
    // A child of the root, not of the panel, so the panel's growth does not carry it along and its
    // own later tween alone brings it in.
    auto& decline = UiFactory::Button<BaseButton>("ButtonGifLoseIt", root, {kCentre, {0, -330}, {220, 70}},
                                                  "UI/button_wide_wood", [g] {
                                                      if (g) g->OnClose();
                                                  });
    UiFactory::Label(decline.gameObject(), "NO, THANKS", 26);
    decline.transform().SetLocalScale({0, 0, 0});
    // The container is the panel, not the root: opening scales the panel only, while the dim
    // backdrop appears at full size with the root.
    gift.container = panel;
    gift.image = image;
    gift.btnLoseIt = decline;
    ui.gifPopup = gift;
}

}  // namespace pinwood
