/*
 * Turns a UIState into the text of its enumerator; a number cast to no listed state, such as 7,
 * gives "?".
 */
#include "ui/ui_state.h"

namespace pinwood {

const char* UIStateName(UIState state) {
    switch (state) {
        case UIState::GamePlay:
            return "GamePlay";
        case UIState::MainMenu:
            return "MainMenu";
        case UIState::SelectLevel:
            return "SelectLevel";
        case UIState::Workshop:
            return "Workshop";
        case UIState::Editor:
            return "Editor";
    }
    return "?";
}

}  // namespace pinwood
