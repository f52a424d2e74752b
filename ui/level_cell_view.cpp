#include "ui/level_cell_view.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/resources_cache.h"
#include "core/section_settings.h"
#include "core/sound_manager.h"
#include "core/wiggle.h"
#include "engine/log/debug_log.h"
#include "game/board_thumbnail.h"
#include "game/game_controller.h"
#include "game/level_loader.h"
#include "game/level_source.h"
#include "services/bridge.h"
#include "ui/ui_controller.h"

namespace pinwood {
namespace {

bool Contains(const std::vector<int32_t>& levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

}  // namespace

// With level 10 the furthest reached, 9 is Passed and 10 is Playing, or WonAll if it is also the
// last level and everything is won. Level 12 is Locked unless it is in the active list; then the
// pass list decides between Passed and Playing.
LevelCellView::Look LevelCellView::LookFor(int id) {
    int biggest = SectionSettings::BiggestPlayLevel();
    if (id == biggest && id == LevelSource::Last() && SectionSettings::IsWinAll()) return Look::WonAll;
    if (id < biggest) return Look::Passed;
    if (id == biggest) return Look::Playing;
    if (!Contains(GameController::listLevelActive, id)) return Look::Locked;
    return Contains(GameController::listLevelPass, id) ? Look::Passed : Look::Playing;
}

void LevelCellView::SetData(int id) {
    // An id of zero or less hides the cell and returns early, leaving ID and the rest of its
    // content as they were.
    if (container) container->SetActive(id > 0);
    if (id <= 0) return;
    ID = id;
    if (container) container->name = "LevelCell_" + std::to_string(id);
    if (itemLevelIdText) itemLevelIdText->text = std::to_string(id);
    if (iconImage) iconImage->sprite = GetIconLevel(id);
    Show(LookFor(id));
    // Locked cells stay tappable: the tap offers the video.
    if (button) button->interactable = true;
}

void LevelCellView::Show(Look look) {
    // Style holds references to this cell's own members, so picking a look copies no texture
    // pointer or Ref. It must not outlive the cell.
    struct Style {
        const std::shared_ptr<engine::Texture>& background;
        const engine::Color &number, &outline;
        const engine::Ref<engine::GameObject>& mark;
    };
    auto style = [&]() -> Style {
        switch (look) {
            case Look::WonAll:
                return {spritePass, color_Current, color_Outline_Normal, objTick};
            case Look::Passed:
                return {spritePass, color_Normal, color_Outline_Normal, objTick};
            case Look::Playing:
                return {spritePlaying, color_Current, color_Outline_Current, objQuestion};
            case Look::Locked:
                // Locked leaves the switch and takes the return below, which also serves as the
                // fallback for a value outside the enum.
                break;
        }
        return {spriteNotPass, color_Lock, color_Outline_Lock, objLock};
    }();
    if (bgImage) bgImage->sprite = style.background;
    if (itemLevelIdText) {
        itemLevelIdText->color = style.number;
        itemLevelIdText->outlineColor = style.outline;
    }
    for (const engine::Ref<engine::GameObject>* mark : {&objTick, &objLock, &objQuestion}) {
        // Comparing objects switches the chosen mark on and the others off in one pass, so a mark
        // left from the cell's previous level cannot stay visible.
        if (*mark) (*mark)->SetActive(mark->get() == style.mark.get());
    }
}

// The lock shakes at the tap: the level is locked and a video is on its way (or, without one, it stays so).
void LevelCellView::WiggleLock() {
    if (objLock) Wiggle::Play(*objLock);
}

std::shared_ptr<engine::Texture> LevelCellView::GetIconLevel(int level) {
    // The content's pictures show the game's own levels, not a tester's boards of the same numbers: a
    // folder's board is drawn small from its own file, once.
    if (LevelSource::FromFolder()) {
        static std::map<std::string, std::shared_ptr<engine::Texture>> drawn;
        std::string name = LevelSource::Name(level);
        if (auto it = drawn.find(name); it != drawn.end()) return it->second;
        std::optional<LevelData> data = LevelLoader::Read(level);
        return drawn[name] = data ? BoardThumbnail::Draw(*data, kThumbnailSide) : nullptr;
    }
    return ResourcesCache::Load<engine::Texture>("IconLevels/" + std::to_string(level));
}

void LevelCellView::OnLevelButtonClick() {
    if (!LevelSource::Exists(ID)) {
        // The list shows only levels there are; a board taken away since is refused, not paid for by a video.
        engine::Debug::LogWarning(LevelSource::Name(ID) + ": no such level to play");
        WiggleLock();
        if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySoundEffect("sfx_wrong_hole", 1);
        return;
    }
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayAudioClip(sounds->choiceLevel);
    GameController* game = GameController::Instance();
    if (!game) return;
    // Both flags are cleared before the branches, so an earlier special or reward level does not
    // carry over into an ordinary one. They stay cleared even if the video never pays.
    game->specialLevel = false;
    game->rewardLevel = false;
    if (ID > SectionSettings::BiggestPlayLevel()) {
        if (!Contains(GameController::listLevelActive, ID)) {
            Bridge* bridge = Bridge::Instance();
            if (!bridge) return;
            WiggleLock();
            bridge->SendEventToAnalytics("Unlock_Level_By_Ad");
            // The cell may show another level before the video ends: the reward keeps this number.
            int id = ID;
            // The callback captures only the number and looks both controllers up again when the
            // video pays, so it does not depend on this cell still existing. If either controller
            // is gone, nothing is changed.
            bridge->ShowRewardedAd([id] {
                GameController* c = GameController::Instance();
                UIController* ui = UIController::Instance();
                if (!c || !ui) return;
                c->rewardLevel = true;
                c->currentRewardLevelId = id;
                ui->OpenGamePlay();
                c->AddLevelActive(id);
            });
            return;
        }
        // A level beyond the furthest reached but already active opens without a video. It is
        // played as a reward level, so the saved current level is not touched here.
        game->rewardLevel = true;
        game->currentRewardLevelId = ID;
    } else {
        // Levels up to the furthest reached become the current level, and the clamped number is
        // what gets saved.
        game->currentLevelID = GameController::Clamp(ID);
        SectionSettings::SetCurrentLevel(game->currentLevelID);
    }
    if (UIController* ui = UIController::Instance()) ui->OpenGamePlay();
}

}  // namespace pinwood
