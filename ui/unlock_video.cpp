#include "ui/unlock_video.h"

#include "engine/app/debug_log.h"

namespace pinwood {

// Rewarded videos are not in the game yet: the level opens as if the video had paid out.
void UnlockVideo::Ask(std::function<void()> paid) {
    engine::Debug::Log("Unlock_Level_By_Ad");
    if (paid) paid();
}

}  // namespace pinwood
