#!/usr/bin/env python3
"""Gives every plank of the shipped levels its colour from the palette (palette.py), in place: colours only,
so layouts, solutions and traps stay as they are. Run from the repository root: tools/levels/recolour.py
"""
import glob
import json
import os

import palette

if __name__ == "__main__":
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "Levels")
    for path in sorted(glob.glob(os.path.join(root, "Level_*.json"))):
        with open(path) as f:
            level = json.load(f)
        palette.assign(level["planks"])
        with open(path, "w") as f:
            json.dump(level, f, indent=1)
            f.write("\n")
