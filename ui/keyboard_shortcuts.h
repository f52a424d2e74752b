#pragma once
// The desktop's shortcut keys: each taps the button it names at the button's centre, as a finger would, so it
// asks the same video, meets the same refusals and plays the same press effect; a button not on the screen
// now (covered, switched off or on another screen) is not tapped. Music and sound switch at once from any
// screen, their buttons being folded away in the settings group most of the time.

namespace pinwood {

class KeyboardShortcuts {
  public:
    /// A key's character ('z', 'y', 'h', 'k', 'n', 'r', 'm', 's', and '?' for F1 or ?, the list of keys);
    /// true when it named something to do. The editor's undo and redo are 'z' and 'y', so Ctrl+Z and Ctrl+Y
    /// work as well.
    static bool Press(char key);
    /// A gamepad's Start: the settings button, when it is on the screen.
    static bool OpenSettings();
};

}  // namespace pinwood
