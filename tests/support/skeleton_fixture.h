/*
 * Gives animation tests a skeleton that needs no content file: the JSON text lives in the header
 * and `Rig` parses it on request.
 */
#pragma once
// A small skeleton file built in code for the animation tests: an arm of two bones over a body, a hat slot
// with two hats, a second skin, and animations with stepped and linear keys, events and slot timelines.

#include <memory>
#include <string>

#include "engine/anim/skeleton_data.h"

namespace testsupport {

// Tests may depend on these numbers, so change them with care. In `spin` the arm goes from 0 to 90
// in 1 s, so linear keys give 45 at 0.5, just when `mid` fires. `wave` has events at 0 and at its
// full duration of 0.5, the two edges of a loop. In `grow` only the x scale changes, and the hat
// is taken off at 0.2, halfway through. `skin-1` replaces nothing but the body; the hats and hand
// exist only in `default`.
inline const char* kRigJson = R"({
  "skeleton": { "name": "rig", "version": 1 },
  "bones": [
    { "name": "root" },
    { "name": "arm", "parent": "root", "x": 1 },
    { "name": "hand", "parent": "arm", "x": 1 }
  ],
  "slots": [
    { "name": "body", "bone": "root", "attachment": "body" },
    { "name": "hat", "bone": "arm" },
    { "name": "hand", "bone": "hand", "attachment": "hand", "color": "ffffff80" }
  ],
  "skins": {
    "default": {
      "body": { "body": { "type": "shape", "polygon": [0, 0, 1, 0, 1, 1, 0, 1], "color": "ffffffff" } },
      "hat": { "hat/1": { "type": "shape", "circle": { "radius": 0.1 }, "color": "ff0000ff" },
               "hat/2": { "type": "shape", "circle": { "radius": 0.2 }, "color": "00ff00ff" } },
      "hand": { "hand": { "type": "shape", "polygon": [0, 0, 0.2, 0, 0.1, 0.2], "color": "0000ffff" } }
    },
    "skin-1": {
      "body": { "body": { "type": "shape", "circle": { "radius": 0.5 }, "color": "ffff00ff" } }
    }
  },
  "animations": {
    "spin": {
      "duration": 1,
      "bones": { "arm": { "rotate": [ { "time": 0, "value": 0 }, { "time": 1, "value": 90 } ] } },
      "events": [ { "time": 0.5, "name": "mid", "int": 7, "string": "half" } ]
    },
    "wave": {
      "duration": 0.5,
      "bones": { "arm": { "rotate": [ { "time": 0, "value": 0 }, { "time": 0.25, "value": 30, "curve": "stepped" },
                                      { "time": 0.5, "value": 60 } ] } },
      "events": [ { "time": 0, "name": "start" }, { "time": 0.5, "name": "end" } ]
    },
    "grow": {
      "duration": 0.4,
      "bones": { "hand": { "translate": [ { "time": 0, "x": 0, "y": 0 }, { "time": 0.4, "x": 0, "y": 2 } ],
                           "scale": [ { "time": 0, "x": 1, "y": 1 }, { "time": 0.4, "x": 3, "y": 1 } ] } },
      "slots": { "hand": { "color": [ { "time": 0, "color": "ffffffff" }, { "time": 0.4, "color": "00000000" } ] },
                 "hat": { "attachment": [ { "time": 0, "name": "hat/1" }, { "time": 0.2, "name": null } ] } }
    }
  }
})";

// Runs the parser on each call. The text comes from memory; "rig.json" is just the name handed
// over with it.
inline std::shared_ptr<engine::SkeletonData> Rig() {
    return engine::SkeletonData::Parse(kRigJson, "rig.json");
}

}  // namespace testsupport
