"""The figure that stands on every board and wears the player's hand skin and hat (docs/level-format.md).

It stands in the lower corner with fewer pieces over it; the loader draws it behind the slots and planks, so a
piece is never hidden by it.
"""

CORNERS = [(-1.75, -3.55), (1.75, -3.55)]
# What the figure covers from where it stands, in board units: 0.45 either side, 1.2 up.
HALF_WIDTH, HEIGHT = 0.45, 1.2


def _points(level):
    for slot in level["slots"]:
        yield slot["x"], slot["y"]
    for plank in level["planks"]:
        for p in plank["outline"]:
            yield (p["x"], p["y"]) if isinstance(p, dict) else (p[0], p[1])


def figure(level):
    """The level's figure entry, in the level's own units (the loader scales positions by `scale`)."""
    scale = level.get("scale", 1.0)

    def covered(corner):
        x, y = corner
        return sum(1 for px, py in _points(level)
                   if abs(px * scale - x) <= HALF_WIDTH and y <= py * scale <= y + HEIGHT)

    x, y = min(CORNERS, key=covered)
    return {"name": "Girl", "skeleton": "Skeletons/character", "x": round(x / scale, 3), "y": round(y / scale, 3),
            "scale": 0.8, "animation": "idle"}
