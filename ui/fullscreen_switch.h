#pragma once
// The settings group's fullscreen switch. A press switches the window between desktop fullscreen and a
// window, as F11 does; the component, on the switch's image button, keeps its picture showing what the next
// press does (following F11 too). With no window to switch (headless) or when the window system refuses, a
// notice says so.

#include <memory>

#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"

namespace pinwood {

class FullscreenSwitch : public engine::Component {
  public:
    static constexpr const char* kRefused = "FULLSCREEN IS NOT AVAILABLE HERE";

    /// The button's press: switches, or shows why it cannot.
    static void Toggle();

    void Awake() override;
    void LateUpdate() override;

  private:
    engine::Ref<engine::Image> image_;
    std::shared_ptr<engine::Texture> enter_, leave_;
};

}  // namespace pinwood
