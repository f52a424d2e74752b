/*
 * Asks the current UI handler about the pointer; with no handler, nothing counts as UI.
 */
#include "game/input_util.h"

#include "engine/input/input.h"
#include "engine/input/ui_pointer_handler.h"

namespace pinwood {

bool InputUtil::CheckTouchUI() {
    const engine::UiPointerHandler* ui = engine::Input::uiHandler();
    return ui && ui->IsPointerOverUi(engine::Input::mousePosition());
}

}  // namespace pinwood
