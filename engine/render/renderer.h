#pragma once
// Base of every component that draws in the world (sprites, lines, particles, skeletons). The render system
// draws the active ones far to near by world z (larger z is farther), then by sorting order, then by
// creation.

#include "engine/scene/component_list.h"

namespace engine {

class Camera;
class RenderDevice;

struct RenderContext {
    RenderDevice& device;
    const Camera& camera;
};

class Renderer : public Component {
  public:
    int sortingOrder = 0;
    virtual void Draw(RenderContext& context) = 0;

    /// Every renderer alive, in creation order (the render system walks it each frame).
    static ComponentList& All() {
        static ComponentList all;
        return all;
    }

  private:
    ComponentList::Member member_{All(), *this};
};

}  // namespace engine
