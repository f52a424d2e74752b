#include "engine/render/texture_warm_up.h"

#include <algorithm>

#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace engine {

void TextureWarmUp::Start() {
    startedAt_ = Time::unscaledTime();
}

void TextureWarmUp::Update() {
    const RenderDevice* device = RenderSystem::Instance().device();
    if (!device || !device->watched() || Time::unscaledTime() - startedAt_ < delaySeconds) return;
    // A picture a device already holds needs no decoding (it let its own pixels go once uploaded).
    auto next = std::find_if(textures.begin(), textures.end(),
                             [](const auto& t) { return t && !t->decoded() && !t->deviceHandle; });
    if (next == textures.end()) {
        textures.clear();
        GameObject::Destroy(this);
        return;
    }
    (*next)->pixels();  // one a frame
}

}  // namespace engine
