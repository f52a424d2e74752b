"""Skeleton JSON documents (docs/skeleton-format.md) of the screws, characters, skill guide, hint hand and logo."""

from looks import HATS, SCREWS, SKINS


def _img(path, w, h, x=0.0, y=0.0, rotation=0.0):
    a = {"type": "image", "path": path, "width": w, "height": h}
    if x:
        a["x"] = x
    if y:
        a["y"] = y
    if rotation:
        a["rotation"] = rotation
    return a


def _keys(kind, *keys):
    """Timeline keys from (time, value...) tuples."""
    out = []
    for k in keys:
        if kind == "rotate":
            out.append({"time": k[0], "value": k[1]})
        elif kind in ("translate", "scale"):
            out.append({"time": k[0], "x": k[1], "y": k[2]})
        elif kind == "color":
            out.append({"time": k[0], "color": k[1]})
        else:
            out.append({"time": k[0], "name": k[1]})
        if len(k) > (2 if kind in ("rotate", "color", "attachment") else 3):
            out[-1]["curve"] = k[-1]
    return out


def _skeleton(name, bones, slots, skins, animations):
    return {"skeleton": {"name": name, "version": 1}, "bones": bones, "slots": slots, "skins": skins,
            "animations": animations}


def screw(look):
    """A screw seated in its slot (setup pose) that rises, idles raised and is driven back in."""
    # A clear rise, a bigger, brighter halo behind it, and the shadow left on the board to show the height.
    lift = 0.3
    bones = [{"name": "root"}, {"name": "screw", "parent": "root", "length": 0.3},
             {"name": "head", "parent": "screw", "length": 0.1}]
    slots = [{"name": "shadow", "bone": "root", "attachment": "shadow", "color": "ffffffb0"},
             {"name": "glow", "bone": "root", "attachment": "glow", "color": "ffffff00"},
             {"name": "thread", "bone": "screw"},
             {"name": "head", "bone": "head", "attachment": "head"}]
    skins = {"default": {
        "shadow": {"shadow": _img("Skeletons/screw/shadow", 0.62, 0.62, 0.03, -0.04)},
        "glow": {"glow": _img("Skeletons/screw/glow", 1.3, 1.3)},
        "thread": {"thread": _img("Skeletons/screw/thread", 0.12, 0.24, 0, -0.1)},
        "head": {"head": _img("Skeletons/screw/head_%d" % look, 0.5, 0.5)},
    }}
    raised = {"screw": {"translate": _keys("translate", (0, 0, lift)), "scale": _keys("scale", (0, 1.16, 1.16))}}
    anims = {
        "idle-off": {"duration": 1.0, "bones": {"screw": {"translate": _keys("translate", (0, 0, 0))}}},
        "on": {"duration": 0.25,
               "bones": {"screw": {"translate": _keys("translate", (0, 0, 0), (0.25, 0, lift)),
                                   "scale": _keys("scale", (0, 1, 1), (0.18, 1.24, 1.24), (0.25, 1.16, 1.16))},
                         "head": {"rotate": _keys("rotate", (0, 0), (0.25, 300))}},
               "slots": {"thread": {"attachment": _keys("attachment", (0, "thread"))},
                         "glow": {"color": _keys("color", (0, "ffffff00"), (0.18, "ffffffff"), (0.25, "fffffff0"))},
                         "shadow": {"color": _keys("color", (0, "ffffffb0"), (0.25, "ffffff50"))}}},
        "idle-on": {"duration": 1.0,
                    "bones": {"screw": {"translate": _keys("translate", (0, 0, lift), (0.5, 0, lift + 0.04),
                                                           (1.0, 0, lift)),
                                        "scale": raised["screw"]["scale"]}},
                    "slots": {"thread": {"attachment": _keys("attachment", (0, "thread"))},
                              "glow": {"color": _keys("color", (0, "fffffff0"), (0.5, "ffffffa0"),
                                                      (1.0, "fffffff0"))},
                              "shadow": {"color": _keys("color", (0, "ffffff50"))}}},
        "off": {"duration": 0.2,
                "bones": {"screw": {"translate": _keys("translate", (0, 0, lift), (0.16, 0, -0.02), (0.2, 0, 0)),
                                    "scale": _keys("scale", (0, 1.16, 1.16), (0.16, 0.95, 0.95), (0.2, 1, 1))},
                          "head": {"rotate": _keys("rotate", (0, 300), (0.2, 0))}},
                "slots": {"thread": {"attachment": _keys("attachment", (0, "thread"), (0.16, None))},
                          "glow": {"color": _keys("color", (0, "fffffff0"), (0.2, "ffffff00"))}}},
    }
    return _skeleton("screw_%d" % look, bones, slots, skins, anims)


CHARACTER_ANIMATIONS = ["idle", "start", "move", "end", "win", "lose", "wave"]


def character():
    """The friendly figure of the levels: outfit skins, gloves that follow the skin, a hat slot."""
    bones = [{"name": "root"},
             {"name": "hips", "parent": "root", "y": 0.45},
             {"name": "body", "parent": "hips", "y": 0.05, "length": 0.5},
             {"name": "head", "parent": "body", "y": 0.62, "length": 0.5},
             {"name": "hat", "parent": "head", "y": 0.3},
             {"name": "arm-l", "parent": "body", "x": -0.3, "y": 0.42, "rotation": -150, "length": 0.35},
             {"name": "arm-r", "parent": "body", "x": 0.3, "y": 0.42, "rotation": -30, "length": 0.35},
             {"name": "leg-l", "parent": "hips", "x": -0.14, "rotation": -90, "length": 0.4},
             {"name": "leg-r", "parent": "hips", "x": 0.14, "rotation": -90, "length": 0.4}]
    slots = [{"name": "shadow", "bone": "root", "attachment": "shadow", "color": "ffffff90"},
             {"name": "leg-l", "bone": "leg-l", "attachment": "leg"},
             {"name": "leg-r", "bone": "leg-r", "attachment": "leg"},
             {"name": "arm-l", "bone": "arm-l", "attachment": "arm"},
             {"name": "hand-l", "bone": "arm-l", "attachment": "hand"},
             {"name": "body", "bone": "body", "attachment": "body"},
             {"name": "head", "bone": "head", "attachment": "head"},
             {"name": "hair-item", "bone": "hat"},
             {"name": "arm-r", "bone": "arm-r", "attachment": "arm"},
             {"name": "hand-r", "bone": "arm-r", "attachment": "hand"}]
    default = {
        "shadow": {"shadow": _img("Skeletons/screw/shadow", 0.9, 0.25)},
        "leg-l": {"leg": {"type": "shape", "polygon": [0, -0.07, 0.42, -0.07, 0.42, 0.07, 0, 0.07],
                          "color": "4a3a30ff"}},
        "leg-r": {"leg": {"type": "shape", "polygon": [0, -0.07, 0.42, -0.07, 0.42, 0.07, 0, 0.07],
                          "color": "4a3a30ff"}},
        "head": {"head": _img("Skeletons/character/head", 0.62, 0.62, 0, 0.05)},
        "hair-item": {"hair/shop/%d" % h: _img("Skeletons/character/hat_%d" % h, 0.56, 0.56, 0, 0.12)
                      for h in range(1, len(HATS) + 1)},
    }
    skins = {"default": default}
    for i, (colour, _, glove) in enumerate(SKINS):
        name = "skin-none" if i == 0 else "skin-%d" % i
        arm = {"type": "shape", "polygon": [0, -0.06, 0.34, -0.05, 0.34, 0.05, 0, 0.06], "color": colour[1:] + "ff"}
        hand = {"type": "shape", "circle": {"x": 0.38, "radius": 0.09}, "color": glove[1:] + "ff"}
        skins[name] = {"body": {"body": _img("Skeletons/character/body_%d" % i, 0.7, 0.7, 0, 0.3)},
                       "arm-l": {"arm": arm}, "arm-r": {"arm": arm},
                       "hand-l": {"hand": hand}, "hand-r": {"hand": hand}}

    def arms(t_l, t_r):
        return {"arm-l": {"rotate": _keys("rotate", *t_l)}, "arm-r": {"rotate": _keys("rotate", *t_r)}}

    anims = {
        "idle": {"duration": 2.0, "bones": {
            "body": {"scale": _keys("scale", (0, 1, 1), (1.0, 1.02, 0.98), (2.0, 1, 1))},
            "head": {"rotate": _keys("rotate", (0, 0), (1.0, 4), (2.0, 0))}, **arms(
                [(0, 0), (1.0, -6), (2.0, 0)], [(0, 0), (1.0, 6), (2.0, 0)])}},
        "start": {"duration": 0.5, "bones": {
            "root": {"scale": _keys("scale", (0, 0.2, 0.2), (0.35, 1.1, 1.1), (0.5, 1, 1))}}},
        "move": {"duration": 0.6, "bones": {
            "hips": {"translate": _keys("translate", (0, 0, 0), (0.15, 0, 0.06), (0.3, 0, 0), (0.45, 0, 0.06),
                                        (0.6, 0, 0))},
            "leg-l": {"rotate": _keys("rotate", (0, 20), (0.3, -20), (0.6, 20))},
            "leg-r": {"rotate": _keys("rotate", (0, -20), (0.3, 20), (0.6, -20))}, **arms(
                [(0, -25), (0.3, 25), (0.6, -25)], [(0, 25), (0.3, -25), (0.6, 25)])}},
        "end": {"duration": 0.4, "bones": {
            "root": {"scale": _keys("scale", (0, 1, 1), (0.15, 1.1, 0.9), (0.4, 0, 0))}}},
        "win": {"duration": 1.0, "bones": {
            "hips": {"translate": _keys("translate", (0, 0, 0), (0.25, 0, 0.3), (0.5, 0, 0), (0.75, 0, 0.3),
                                        (1.0, 0, 0))},
            **arms([(0, 0), (0.25, -100), (0.5, -80), (0.75, -100), (1.0, 0)],
                   [(0, 0), (0.25, 100), (0.5, 80), (0.75, 100), (1.0, 0)])}},
        "lose": {"duration": 1.5, "bones": {
            "head": {"rotate": _keys("rotate", (0, 0), (0.5, -12), (1.5, -12))},
            "body": {"scale": _keys("scale", (0, 1, 1), (0.5, 1.03, 0.92), (1.5, 1.03, 0.92))},
            **arms([(0, 0), (0.5, 40), (1.5, 40)], [(0, 0), (0.5, -40), (1.5, -40)])}},
        "wave": {"duration": 1.0, "bones": arms(
            [(0, 0)], [(0, 0), (0.2, 110), (0.4, 80), (0.6, 110), (0.8, 80), (1.0, 0)])},
    }
    return _skeleton("character", bones, slots, skins, anims)


def skill_guide():
    """The mallet fellow of the breaking skill; "broken" carries the one event, at the blow."""
    # The object is moved onto the screw, so the blow lands on the root: the fellow stands up-left of it.
    bones = [{"name": "root"}, {"name": "body", "parent": "root", "x": -0.62, "y": 0.3},
             {"name": "mallet", "parent": "root", "x": -0.45, "y": 0.45, "rotation": 30, "length": 0.64}]
    slots = [{"name": "shadow", "bone": "body", "attachment": "shadow", "color": "ffffff90"},
             {"name": "mallet", "bone": "mallet", "attachment": "mallet"},
             {"name": "body", "bone": "body", "attachment": "body"},
             {"name": "flash", "bone": "root", "color": "ffffffff"}]
    skins = {"default": {
        "shadow": {"shadow": _img("Skeletons/screw/shadow", 0.8, 0.25, 0, -0.45)},
        "mallet": {"mallet": _img("Skeletons/guide/mallet", 0.8, 0.8, 0.36, 0, -90)},
        "body": {"body": _img("Skeletons/guide/body", 0.8, 0.8)},
        "flash": {"flash": _img("Particles/spark", 0.9, 0.9)},
    }}
    anims = {
        "click-idle": {"duration": 1.0, "bones": {
            "body": {"translate": _keys("translate", (0, 0, 0), (0.5, 0, 0.06), (1.0, 0, 0))},
            "mallet": {"rotate": _keys("rotate", (0, 0), (0.5, 12), (1.0, 0)),
                       "translate": _keys("translate", (0, 0, 0), (0.5, 0, 0.06), (1.0, 0, 0))}}},
        "broken": {"duration": 0.7, "bones": {
            "mallet": {"rotate": _keys("rotate", (0, 0), (0.2, 50), (0.3, -75), (0.45, -75), (0.7, 0))},
            "body": {"scale": _keys("scale", (0, 1, 1), (0.2, 0.95, 1.05), (0.3, 1.08, 0.92), (0.7, 1, 1))}},
            "slots": {"flash": {"attachment": _keys("attachment", (0, None), (0.3, "flash"), (0.42, None))}},
            "events": [{"time": 0.3, "name": "hit"}]},
    }
    return _skeleton("skill_guide", bones, slots, skins, anims)


def hint_hand():
    bones = [{"name": "root"}, {"name": "hand", "parent": "root", "rotation": 20}]  # fingertip on the root
    slots = [{"name": "ring", "bone": "root", "attachment": "ring", "color": "ffffff00"},
             {"name": "hand", "bone": "hand", "attachment": "hand"}]
    skins = {"default": {"ring": {"ring": _img("Board/slot_ring", 0.7, 0.7)},
                         "hand": {"hand": _img("Skeletons/hand/hand", 0.8, 0.8, 0.02, -0.35)}}}
    anims = {
        "be": {"duration": 0.5, "bones": {
            "hand": {"scale": _keys("scale", (0, 0, 0), (0.3, 1.15, 1.15), (0.5, 1, 1))}},
            "slots": {"ring": {"color": _keys("color", (0, "ffffff00"), (0.5, "ffffffa0"))}}},
        "idle": {"duration": 0.8, "bones": {
            "hand": {"scale": _keys("scale", (0, 1, 1), (0.3, 0.85, 0.85), (0.8, 1, 1)),
                     "translate": _keys("translate", (0, 0, 0), (0.3, -0.03, -0.05), (0.8, 0, 0))}},
            "slots": {"ring": {"color": _keys("color", (0, "ffffffa0"), (0.3, "ffffffff"), (0.8, "ffffff40"))}}},
    }
    return _skeleton("hint_hand", bones, slots, skins, anims)


def logo():
    # The screws near the sign's ends and the title narrower than the space between them, so neither
    # screw touches a letter even as the title swells.
    bones = [{"name": "root"}, {"name": "sign", "parent": "root"}, {"name": "title", "parent": "sign"},
             {"name": "screw-l", "parent": "sign", "x": -2.0, "y": 0.05},
             {"name": "screw-r", "parent": "sign", "x": 2.0, "y": 0.05}]
    slots = [{"name": "sign", "bone": "sign", "attachment": "sign"},
             {"name": "title", "bone": "title", "attachment": "title"},
             {"name": "screw-l", "bone": "screw-l", "attachment": "screw"},
             {"name": "screw-r", "bone": "screw-r", "attachment": "screw"}]
    skins = {"default": {"sign": {"sign": _img("Skeletons/logo/sign", 4.6, 1.6)},
                         "title": {"title": _img("Skeletons/logo/title", 3.5, 0.875)},
                         "screw-l": {"screw": _img("Skeletons/screw/head_0", 0.36, 0.36)},
                         "screw-r": {"screw": _img("Skeletons/screw/head_0", 0.36, 0.36)}}}
    anims = {
        "Logo_Start": {"duration": 1.2, "bones": {
            "sign": {"translate": _keys("translate", (0, 0, 3.0), (0.45, 0, -0.15), (0.6, 0, 0.05), (0.7, 0, 0)),
                     "rotate": _keys("rotate", (0, -8), (0.45, 3), (0.7, 0))},
            "title": {"scale": _keys("scale", (0, 1, 1), (0.7, 1, 1), (0.85, 1.12, 1.12), (1.0, 1, 1))},
            "screw-l": {"scale": _keys("scale", (0, 0, 0), (0.8, 0, 0), (0.95, 1.3, 1.3), (1.05, 1, 1)),
                        "rotate": _keys("rotate", (0.8, 0), (1.1, 360))},
            "screw-r": {"scale": _keys("scale", (0, 0, 0), (0.9, 0, 0), (1.05, 1.3, 1.3), (1.15, 1, 1)),
                        "rotate": _keys("rotate", (0.9, 0), (1.2, 360))}},
            "slots": {"title": {"color": _keys("color", (0, "ffffff00"), (0.5, "ffffff00"), (0.8, "ffffffff"))}}},
        "Logo_Idle": {"duration": 3.0, "bones": {
            "sign": {"rotate": _keys("rotate", (0, 0), (1.5, 1.5), (3.0, 0)),
                     "translate": _keys("translate", (0, 0, 0), (1.5, 0, 0.05), (3.0, 0, 0))},
            "title": {"scale": _keys("scale", (0, 1, 1), (1.5, 1.03, 1.03), (3.0, 1, 1))}}},
    }
    return _skeleton("logo", bones, slots, skins, anims)


def all_skeletons():
    out = {"Skeletons/screw_%d" % i: screw(i) for i in range(len(SCREWS))}
    out["Skeletons/character"] = character()
    out["Skeletons/skill_guide"] = skill_guide()
    out["Skeletons/hint_hand"] = hint_hand()
    out["Skeletons/logo"] = logo()
    return out
