#pragma once
// Builds the level-select screen in code: the panel with its title and back button, the scrolling list and
// the templates of its level rows and footer row.

namespace engine {
class GameObject;
}

namespace pinwood {

class ListLevel;

class ListLevelLayout {
  public:
    /// Adds the list to `root`, the screen's own object (build it inactive: the list sets up when shown).
    static ListLevel& Build(engine::GameObject& root);
};

}  // namespace pinwood
