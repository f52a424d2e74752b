/*
 * Passes the HUD's clicks to the UI or game controller; a click does nothing while its controller
 * is absent.
 */
#include "ui/game_play.h"

#include "game/game_controller.h"
#include "ui/ui_controller.h"

namespace pinwood {

void GamePlay::OnClickSelectLevel() {
    if (UIController* ui = UIController::Instance()) ui->OpenListLevel();
}

void GamePlay::OnClickSkipLevel() {
    if (GameController* game = GameController::Instance()) game->OnSkipLevelButtonClick();
}

}  // namespace pinwood
