#pragma once
// Base of components that draw over the world in screen space (the UI canvas). The render system draws
// them after every world renderer, lowest sortOrder first.

#include "engine/scene/component_list.h"

namespace engine {

class RenderDevice;

class ScreenOverlay : public Component {
  public:
    int sortOrder = 0;
    virtual void DrawOverlay(RenderDevice& device) = 0;

    /// Every overlay alive, in creation order.
    static ComponentList& All() {
        static ComponentList all;
        return all;
    }

  private:
    ComponentList::Member member_{All(), *this};
};

}  // namespace engine
