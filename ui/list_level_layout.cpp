/*
 * Assembles the level list's objects and wires them to ListLevel. The panel, title, back button
 * and viewport are made at once, while rows and footer are left as template functions that build a
 * view when called. A row template yields cells with pictures, colours and click handler set but
 * no level; LevelCellView::SetData fills that in later. Click handlers hold weak-checked
 * references, so a call after the component is gone does nothing.
 */
#include "ui/list_level_layout.h"

#include "core/ui_factory.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "services/cross_ads_cell_view.h"
#include "ui/base_button.h"
#include "ui/level_row_cell_view.h"
#include "ui/list_level.h"

namespace pinwood {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f}, kBottomRight{1, 0};
constexpr float kHeader = 140;     // title and back button above the list
constexpr float kCellPitch = 170;  // centre to centre of the cells of a row
constexpr Vec2 kCellSize{160, 255};

// The three marks of a cell share this corner, and LevelCellView::Show leaves just one of them
// active. They take no raycasts, so a tap on a mark still counts for the cell.
GameObject& Mark(const char* name, GameObject& cell, const char* sprite) {
    auto& mark = UiFactory::Rect(name, cell, {kBottomRight, {-14, 14}, {52, 52}});
    UiFactory::AddImage(mark, sprite).raycastTarget = false;
    return mark;
}

LevelCellView& BuildCell(GameObject& row, float x) {
    // The view sits on the slot and hides the container inside it, so the component's own object
    // stays active while its cell is hidden and SetData can show it again.
    auto& slot = UiFactory::Rect("LevelSlot", row, {kCentre, {x, 0}, kCellSize});
    auto& cell = slot.AddComponent<LevelCellView>();
    auto& container = UiFactory::Fill("LevelCell", slot);
    cell.container = container;

    auto& back = UiFactory::Rect("CellBack", container, {kTop, {0, -80}, {150, 150}});
    cell.bgImage = UiFactory::AddImage(back, "UI/cell_playing");
    auto& icon = UiFactory::Rect("CellIcon", back, {kCentre, {0, 2}, {114, 114}});
    auto& iconImage = UiFactory::AddImage(icon, "");
    iconImage.raycastTarget = false;
    cell.iconImage = iconImage;
    cell.objTick = Mark("CellTick", back, "UI/cell_tick");
    cell.objLock = Mark("CellLock", back, "UI/cell_lock");
    cell.objQuestion = Mark("CellQuestion", back, "UI/cell_question");
    auto& number = UiFactory::Rect("CellNumber", container, {kBottom, {0, 52}, {160, 60}});
    auto& label = UiFactory::Label(number, "", 44);
    label.raycastTarget = true;  // the number is part of the cell's face
    cell.itemLevelIdText = label;

    cell.spritePass = UiFactory::Sprite("UI/cell_passed");
    cell.spritePlaying = UiFactory::Sprite("UI/cell_playing");
    cell.spriteNotPass = UiFactory::Sprite("UI/cell_locked");
    cell.color_Normal = Color::Hex(0xfff8ea);
    cell.color_Outline_Normal = Color::Hex(0x6a3f1c);
    cell.color_Current = Color::Hex(0xffe066);
    cell.color_Outline_Current = Color::Hex(0x2f5e22);
    cell.color_Lock = Color::Hex(0xd9d2c8);
    cell.color_Outline_Lock = Color::Hex(0x4a4038);

    auto& button = container.AddComponent<engine::Button>();
    // Dereferences bgImage, so the background has to be assigned before this point.
    button.targetGraphic = *cell.bgImage;
    engine::Ref<LevelCellView> c(cell);
    button.onClick.AddListener([c] {
        if (c) c->OnLevelButtonClick();
    });
    cell.button = button;
    return cell;
}

GameObject& BuildRow(int cells) {
    auto& row = GameObject::Create("Row");
    engine::RectTransform::Of(row);
    auto& view = row.AddComponent<LevelRowCellView>();
    // Centres the cells on the row. With 3 cells the offsets are (0 - 1) x 170 = -170, then 0 and
    // 170; cells 160 wide leave gaps of 10. They are added left to right, the order in which
    // rowCellViews is read.
    for (int i = 0; i < cells; ++i)
        view.rowCellViews.emplace_back(BuildCell(row, (i - (cells - 1) / 2.0f) * kCellPitch));
    return row;
}

}  // namespace

ListLevel& ListLevelLayout::Build(GameObject& root) {
    auto& list = root.AddComponent<ListLevel>();
    engine::Ref<ListLevel> l(list);

    auto& panel = UiFactory::Fill("ListPanel", root);
    UiFactory::AddImage(panel, "UI/bg_list");
    list.container = panel;
    auto& title = UiFactory::Rect("LevelSelectTitle", panel, {kTop, {0, -60}, {300, 70}});
    UiFactory::Label(title, "LEVELS", 52);
    UiFactory::Button<BaseButton>("ButtonListBack", panel, {kTopLeft, {52, -56}, {76, 76}}, "UI/button_back",
                                  [l] {
                                      if (l) l->OnClickBackToMainMenu();
                                  });

    auto& viewport = UiFactory::Fill("LevelScroller", panel);
    auto& rect = engine::RectTransform::Of(viewport);
    // The viewport fills the panel less 20 in width and 140 in height. Moving it down by half the
    // header, 70, puts the whole height cut at the top: the upper edge drops by 140 and the lower
    // edge stays on the panel's.
    rect.sizeDelta = {-20, -kHeader};
    rect.SetAnchoredPosition({0, -kHeader / 2});
    // A faint tray that also catches drags that start between the cells.
    UiFactory::AddImage(viewport, "", Color::Hex(0x1a120c, 0.15f));
    list.scroller = viewport.AddComponent<engine::ScrollList>();

    // Copied into the template now, so a later change of numberOfCellsPerRow does not alter the
    // rows it builds.
    int cells = list.numberOfCellsPerRow;
    list.rowTemplate = [cells]() -> GameObject& { return BuildRow(cells); };
    list.footerTemplate = []() -> GameObject& {
        auto& footer = GameObject::Create("Footer");
        engine::RectTransform::Of(footer);
        footer.AddComponent<CrossAdsCellView>().crossAds =
            CrossAdsEvent::CreateSlot(footer, {0.5f, 0.5f}, {}, 1);
        return footer;
    };
    return list;
}

}  // namespace pinwood
