"""Draws a skeleton (docs/skeleton-format.md) posed at an animation time as SVG, for review pictures.

A small reference of the format's rules: bone matrices T * R * S composed parent first, timelines relative to
the setup pose, linear or stepped keys, attachments looked up in the skin and then in "default".
"""

import base64
import math
import os


def _mul(a, b):
    """2x3 affine matrices (a, b, c, d, e, f): x' = a x + c y + e, y' = b x + d y + f."""
    return (a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1], a[0] * b[2] + a[2] * b[3],
            a[1] * b[2] + a[3] * b[3], a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5])


def _local(x, y, rotation, sx, sy):
    c, s = math.cos(math.radians(rotation)), math.sin(math.radians(rotation))
    return (c * sx, s * sx, -s * sy, c * sy, x, y)


def _apply(m, x, y):
    return m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]


def _sample(keys, t, fields):
    if not keys:
        return None
    if t <= keys[0]["time"]:
        return [keys[0].get(f) for f in fields]
    for k0, k1 in zip(keys, keys[1:]):
        if t < k1["time"]:
            if k0.get("curve") == "stepped" or fields == ["name"]:
                return [k0.get(f) for f in fields]
            u = (t - k0["time"]) / (k1["time"] - k0["time"])
            if fields == ["color"]:
                a, b = _rgba(k0["color"]), _rgba(k1["color"])
                return [tuple(x + (y - x) * u for x, y in zip(a, b))]
            return [k0.get(f, 0) + (k1.get(f, 0) - k0.get(f, 0)) * u for f in fields]
    return [keys[-1].get(f) for f in fields]


def _rgba(hex8):
    return tuple(int(hex8[i:i + 2], 16) / 255.0 for i in (0, 2, 4, 6))


_PNG_CACHE = {}


def data_uri_of_file(file):
    if file not in _PNG_CACHE:
        with open(file, "rb") as f:
            _PNG_CACHE[file] = "data:image/png;base64," + base64.b64encode(f.read()).decode()
    return _PNG_CACHE[file]


def _data_uri(content_dir, path):
    return data_uri_of_file(os.path.join(content_dir, path + ".png"))


def draw(skeleton, content_dir, skin="default", animation=None, t=0.0, attachments=None):
    """SVG elements in world units, y up (the caller flips). attachments overrides slot -> attachment name."""
    anim = skeleton["animations"].get(animation, {}) if animation else {}
    world = {}
    for bone in skeleton["bones"]:
        x, y = bone.get("x", 0.0), bone.get("y", 0.0)
        rot = bone.get("rotation", 0.0)
        sx, sy = bone.get("scaleX", 1.0), bone.get("scaleY", 1.0)
        tl = anim.get("bones", {}).get(bone["name"], {})
        r = _sample(tl.get("rotate"), t, ["value"])
        if r:
            rot += r[0]
        tr = _sample(tl.get("translate"), t, ["x", "y"])
        if tr:
            x, y = x + (tr[0] or 0), y + (tr[1] or 0)
        sc = _sample(tl.get("scale"), t, ["x", "y"])
        if sc:
            sx, sy = sx * (sc[0] if sc[0] is not None else 1), sy * (sc[1] if sc[1] is not None else 1)
        m = _local(x, y, rot, sx, sy)
        parent = bone.get("parent")
        world[bone["name"]] = _mul(world[parent], m) if parent else m
    skins = skeleton["skins"]
    out = []
    for slot in skeleton["slots"]:
        name = slot.get("attachment")
        colour = _rgba(slot.get("color", "ffffffff"))
        tl = anim.get("slots", {}).get(slot["name"], {})
        a = _sample(tl.get("attachment"), t, ["name"])
        if a:
            name = a[0]
        c = _sample(tl.get("color"), t, ["color"])
        if c:
            colour = _rgba(c[0]) if isinstance(c[0], str) else c[0]
        if attachments and slot["name"] in attachments:
            name = attachments[slot["name"]]
        if not name:
            continue
        att = skins.get(skin, {}).get(slot["name"], {}).get(name) or \
            skins.get("default", {}).get(slot["name"], {}).get(name)
        if not att:
            continue
        bone = world[slot["bone"]]
        if att["type"] == "image":
            m = _mul(bone, _local(att.get("x", 0), att.get("y", 0), att.get("rotation", 0), att.get("scaleX", 1),
                                  att.get("scaleY", 1)))
            m = _mul(m, (1, 0, 0, -1, 0, 0))  # image rows run downwards
            w, h = att["width"], att["height"]
            out.append('<image href="%s" x="%g" y="%g" width="%g" height="%g" opacity="%.3f" '
                       'preserveAspectRatio="none" transform="matrix(%s)"/>'
                       % (_data_uri(content_dir, att["path"]), -w / 2, -h / 2, w, h, colour[3],
                          " ".join("%.5f" % v for v in m)))
        else:
            fill = _rgba(att["color"])
            rgb = "#%02x%02x%02x" % tuple(int(255 * fill[i] * colour[i]) for i in range(3))
            alpha = fill[3] * colour[3]
            if "polygon" in att:
                p = att["polygon"]
                pts = " ".join("%.4f,%.4f" % _apply(bone, p[i], p[i + 1]) for i in range(0, len(p), 2))
                out.append('<polygon points="%s" fill="%s" fill-opacity="%.3f"/>' % (pts, rgb, alpha))
            else:
                circle = att["circle"]
                cx, cy = _apply(bone, circle.get("x", 0), circle.get("y", 0))
                r = circle["radius"] * math.sqrt(abs(bone[0] * bone[3] - bone[1] * bone[2]))
                out.append('<circle cx="%.4f" cy="%.4f" r="%.4f" fill="%s" fill-opacity="%.3f"/>'
                           % (cx, cy, r, rgb, alpha))
    return "".join(out)


def framed(elements, x0, y0, x1, y1, px=192, background="#6b6b6b"):
    """A square SVG of the world rectangle (x0, y0)-(x1, y1), y up."""
    w, h = x1 - x0, y1 - y0
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%g %g %g %g">'
            '<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/><g transform="scale(1,-1)">%s</g></svg>\n'
            % (px, int(px * h / w), x0, -y1, w, h, x0, -y1, w, h, background, elements))
