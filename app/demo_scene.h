#pragma once
// A showcase of the engine pieces in one scene (screwgame --demo): a plank swinging from a screw, a looping
// skeleton, a button that clicks and a scrolling list over it, with music playing.

namespace pinwood {

/// Builds the scene in the current runtime.
void BuildDemoScene();

}  // namespace pinwood
