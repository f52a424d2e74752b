#pragma once
// Controls a whole subtree of UI at once: its alpha multiplies every graphic below (nested groups
// multiply), and it can make the subtree non-interactable or transparent to the pointer ray-cast.

#include "engine/scene/component.h"

namespace engine {

class CanvasGroup : public Component {
  public:
    float alpha = 1;
    /// False makes every Selectable below refuse the pointer.
    bool interactable = true;
    /// False lets the pointer pass through every graphic below.
    bool blocksRaycasts = true;
};

}  // namespace engine
