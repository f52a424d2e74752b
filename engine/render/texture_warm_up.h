#pragma once
// Decodes pictures that will be shown later (another screen's background) while nothing else happens, one a
// frame, starting `delaySeconds` of unscaled time after its own start: showing them later then costs no
// decoding in the middle of a transition. Decodes nothing while no device is watched (a headless run), so a
// picture nobody sees is never decoded; it removes itself once every picture is in memory or on the device.

#include <memory>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace engine {

class TextureWarmUp : public Component {
  public:
    /// Decoded front first; null entries are skipped.
    std::vector<std::shared_ptr<Texture>> textures;
    float delaySeconds = 0.5f;

    void Start() override;
    void Update() override;

  private:
    double startedAt_ = 0;
};

}  // namespace engine
