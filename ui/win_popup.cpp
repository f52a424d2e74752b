/*
 * Drives the win popup as a chain of tweens: opening scales the board, whose end starts the panel
 * fade and the replay button, whose end starts the next button, whose end brings in the reward
 * offer. Those tweens are registered in tweens_, so closing or reopening can stop the chain
 * wherever it stands. The click handlers pass one gate, then leave the switch of board or screen
 * to a callback of the screen fade, which looks the singletons up again when it runs.
 */
#include "ui/win_popup.h"

#include "core/screen_trace.h"
#include "core/section_settings.h"
#include "core/sound_manager.h"
#include "core/task_util.h"
#include "core/utils.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/game_controller.h"
#include "game/level.h"
#include "game/level_source.h"
#include "ui/rate_controller.h"
#include "ui/reward_button.h"
#include "ui/ui_controller.h"

namespace pinwood {
namespace {

void ShowListInstead() {
    if (UIController* ui = UIController::Instance()) ui->ShowListInstead();
}

}  // namespace

void WinPopup::OnOpen() {
    // Ends what an earlier opening left running before the scales go back to zero, since a live
    // button tween would overwrite them.
    StopTweens();
    hasClick = true;
    if (replayButton) replayButton->transform().SetLocalScale({0, 0, 0});
    if (nextButton) nextButton->transform().SetLocalScale({0, 0, 0});
    ScreenTrace::SetActive(&gameObject(), true);
    if (crossAds) crossAds->ShowCrossAds();
    if (RewardButton* offer = rewardButton.get()) ScreenTrace::SetActive(&offer->gameObject(), false);
    for (auto& fx : fxWin) {
        if (fx) fx->Play();
    }

    GameController* game = GameController::Instance();
    if (engine::Text* label = levelLabel.get(); label && game)
        label->text = "LEVEL " + std::to_string(game->PlayedLevelID());
    if (game && game->currentLevelID == LevelSource::Last()) SectionSettings::SetIsWinAll(true);
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayWin();

    Level* level = game ? game->currentLevel.get() : nullptr;
    engine::Camera* camera = engine::Camera::main();
    // Only x and y follow winPos; z is fixed, so a winPos at (2, 3, 5) sends the camera to (2, 3,
    // -10).
    if (camera && level && level->winPos) {
        engine::Vec3 at = level->winPos->transform().position();
        Own(engine::Tween::Move(camera->transform(), {at.x, at.y, -10}, kCameraSeconds));
    }
    engine::Ref<WinPopup> self(this);
    if (level) {
        // The characters stand at the board's lower corners, just where the panel comes: they have cheered,
        // and leave with the board rather than stay half hidden, a hand poking out past the panel's edge.
        for (const auto& character : level->nvcAnims)
            if (character) Utils::FadeHide(*character, kCharacterFadeSeconds);
        Own(engine::Tween::Scale(level->transform(), 1.0f, kBoardScaleSeconds).OnComplete([self] {
            if (self) self->GrowButtons();
        }));
    } else {
        // With no board there is no scale tween to wait for, and the buttons would stay at zero
        // size unless started here.
        GrowButtons();
    }
    if (RateController* rate = RateController::instance) {
        // The check runs later, so the controller is held in a Ref and tested again at that
        // moment.
        engine::Ref<RateController> controller(rate);
        TaskUtil::Delay(
            rate->gameObject(),
            [controller] {
                if (controller) controller->CheckRateStatus();
            },
            kRateCheckSeconds);
    }
}

// The panel fade and the button growth start together. Counted from an opening with a board, which
// takes 0.5 s to scale, replay is full size at about 0.75 s, next at 1.0 s, and the panel is
// opaque at 1.5 s.
void WinPopup::GrowButtons() {
    if (container) {
        engine::Ref<engine::CanvasGroup> group = container;
        Own(engine::Tween::Alpha([group] { return group ? group->alpha : 1.0f; },
                                 [group](float a) {
                                     if (group) group->alpha = a;
                                 },
                                 1, kPanelFadeSeconds)
                .SetLink(gameObject()));
    }
    // Without both buttons the chain ends here, so the reward offer is not asked for either.
    if (!replayButton || !nextButton) return;
    engine::Ref<engine::GameObject> next = nextButton;
    engine::Ref<WinPopup> self(this);
    Own(engine::Tween::Scale(replayButton->transform(), 1.0f, kButtonGrowSeconds).OnComplete([self, next] {
        if (!self || !next) return;
        // The cross-promotion joins here once it lands.
        self->Own(engine::Tween::Scale(next->transform(), 1.0f, kButtonGrowSeconds).OnComplete([self] {
            if (RewardButton* offer = self ? self->rewardButton.get() : nullptr) offer->GetItem();
        }));
    }));
}

// Hands the same tween back, so a call can wrap a tween under construction.
engine::Tween& WinPopup::Own(engine::Tween& tween) {
    tweens_.emplace_back(&tween);
    return tween;
}

void WinPopup::StopTweens() {
    // Entries are not removed as their tweens finish, so some may be empty by now.
    for (auto& tween : tweens_) {
        if (tween) tween->Kill();
    }
    tweens_.clear();
}

void WinPopup::OnClose() {
    StopTweens();
    for (auto& fx : fxWin) {
        if (fx) fx->Stop();
    }
    // OnOpen does not reset this alpha, so the next fade starts from zero only because of this
    // line.
    if (container) container->alpha = 0;
    if (replayButton) replayButton->transform().SetLocalScale({0, 0, 0});
    if (nextButton) nextButton->transform().SetLocalScale({0, 0, 0});
    if (crossAds) crossAds->HideCrossAds();
    ScreenTrace::SetActive(&gameObject(), false);
}

// A missing UIController refuses the click without using it up; it is also what lets the handlers
// use UIController::Instance() unchecked right after this gate.
bool WinPopup::TakeClick() {
    if (!hasClick || !UIController::Instance()) return false;
    hasClick = false;
    return true;
}

void WinPopup::OnClickNextLevel() {
    if (!TakeClick()) return;
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySoundEffect("sfx_button_next", 1);
    engine::Ref<WinPopup> self(this);
    UIController::Instance()->StartFadeScreen([self] {
        GameController* game = GameController::Instance();
        if (game) {
            // After the last level NextLevel is tried only when playBeforeLastLevel is set. If it
            // returns false, the list is shown instead.
            if (game->currentLevelID != LevelSource::Last() || game->playBeforeLastLevel) {
                if (!game->NextLevel()) ShowListInstead();
            } else {
                // The last level was won: leave for the list, which refuses to open while the game waits.
                game->SetState(GameController::State::None);
                if (UIController* ui = UIController::Instance()) ui->OpenListLevel();
            }
        }
        if (self) self->OnClose();
    });
}

void WinPopup::OnClickReplayLevel() {
    if (!TakeClick()) return;
    engine::Ref<WinPopup> self(this);
    UIController::Instance()->StartFadeScreen([self] {
        GameController* game = GameController::Instance();
        if (game && !game->ReplayLevel()) ShowListInstead();
        if (self) self->OnClose();
    });
}

void WinPopup::OnClickSelectLevel() {
    if (!TakeClick()) return;
    if (SoundManager* sounds = SoundManager::Instance())
        sounds->PlayBackgroundSound(sounds->listMusicSelectLevel);
    engine::Ref<WinPopup> self(this);
    UIController::Instance()->StartFadeScreen([self] {
        GameController* game = GameController::Instance();
        if (game) {
            game->SetState(GameController::State::None);
            game->LeaveWonBoard();
        }
        if (UIController* ui = UIController::Instance()) ui->OpenListLevel();
        if (self) self->OnClose();
        // The board goes last: OnClose has by then killed the tween that scales its transform.
        if (game) game->DestroyLevel();
    });
}

}  // namespace pinwood
