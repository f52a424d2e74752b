/*
 * Runs the shop popup: Awake binds the back button and tabs, and OnOpen hands each cell its look
 * and a callback. A chosen cell calls back into OnSelectedHat or OnSelectedSkin, which ask the
 * game controller for the change and then redraw that tab's cells from the result.
 */
#include "ui/shop_popup.h"

#include "core/screen_trace.h"
#include "core/sound_manager.h"
#include "ui/ui_controller.h"

namespace pinwood {
namespace {

template <class Cell, class Handler>
void SetUp(std::vector<engine::Ref<Cell>>& cells, Handler handler) {
    // The position in the list becomes the enumeration value, so cell 2 stands for value 2. An
    // empty handle is skipped but still uses up its number.
    for (size_t i = 0; i < cells.size(); ++i)
        if (Cell* cell = cells[i].get()) cell->SetData(static_cast<decltype(cell->type)>(i), handler);
}

template <class Cell>
void Refresh(std::vector<engine::Ref<Cell>>& cells) {
    for (auto& ref : cells)
        if (Cell* cell = ref.get()) cell->SetType();
}

}  // namespace

void ShopPopup::Awake() {
    engine::Ref<ShopPopup> self(this);
    if (buttonBack)
        buttonBack->onClick.AddListener([self] {
            if (self) self->OnExit();
        });
    auto bind = [self](engine::Toggle* toggle, void (ShopPopup::*show)()) {
        if (!toggle) return;
        // The event also fires for the tab being switched off; reacting to `on` alone runs one
        // ShowTab per change.
        toggle->onValueChanged.AddListener([self, show](bool on) {
            if (on && self) (self.get()->*show)();
        });
    };
    bind(ToggleScrew.get(), &ShopPopup::OnShowScrew);
    bind(ToggleHat.get(), &ShopPopup::OnShowHat);
    bind(ToggleSkin.get(), &ShopPopup::OnShowSkin);
}

void ShopPopup::OnOpen() {
    engine::Ref<ShopPopup> self(this);
    auto show = [self] {
        if (!self) return;
        self->allowClickClose = true;
        ScreenTrace::SetActive(&self->gameObject(), true);
    };
    // Without a UI controller there is no fade to wait for, so the shop appears at once.
    if (UIController* ui = UIController::Instance())
        ui->StartFadeScreen(show);
    else
        show();
    SetUp(listItemHat, [self](HatType hat) {
        if (self) self->OnSelectedHat(hat);
    });
    SetUp(listItemScrew, [self](ScrewType look) {
        if (self) self->OnSelectedSkin(look);
    });
    SetUp(listItemSkin, [self](SkinType look) {
        if (self) self->OnSelectedSkin(look);
    });
}

void ShopPopup::OnExit() {
    if (!allowClickClose) return;
    allowClickClose = false;
    ScreenTrace::SetActive(&gameObject(), false);
}

void ShopPopup::ShowTab(engine::GameObject* shown) {
    SoundManager::PlayEffect("sfx_button");
    for (engine::GameObject* panel : {screw.get(), hat.get(), skin.get()})
        ScreenTrace::SetActive(panel, panel == shown);
}

void ShopPopup::OnShowScrew() {
    ShowTab(screw.get());
}
void ShopPopup::OnShowHat() {
    ShowTab(hat.get());
}
void ShopPopup::OnShowSkin() {
    ShowTab(skin.get());
}

void ShopPopup::OnSelectedHat(HatType hat) {
    if (GameController* game = GameController::Instance()) game->ChangeHatType(hat);
    // The whole list is refreshed because the previously chosen cell changes along with the new
    // one.
    Refresh(listItemHat);
}

void ShopPopup::OnSelectedSkin(ScrewType look) {
    if (GameController* game = GameController::Instance()) game->ChangeScrewType(look);
    Refresh(listItemScrew);
}

void ShopPopup::OnSelectedSkin(SkinType look) {
    if (GameController* game = GameController::Instance()) game->ChangeSkinType(look);
    Refresh(listItemSkin);
}

}  // namespace pinwood
