#!/usr/bin/env python3
"""Fails the build when a sound, clip or music loop the game names is missing from the content.

At play time a missing sound is only silence, so nobody would notice; this check runs after the content is
built. The names are read from the game's own sources (quoted "sfx_...", "Sounds/..." and "Music/..."), and
every level's win sound ("LV" + its number, or its clip_win_normal) from the level files.

Usage: check_sounds.py CONTENT_DIR LEVELS_DIR SOURCE_DIR... [--stamp FILE]
"""
import json
import pathlib
import re
import sys

NAMED = re.compile(r'"(sfx_\w+|Sounds/\w+|Music/\w+)"')
EXTENSIONS = (".wav", ".ogg")


def named_in_sources(folders):
    names = set()
    for folder in folders:
        for path in sorted(pathlib.Path(folder).rglob("*")):
            if path.suffix in (".cpp", ".h"):
                for name in NAMED.findall(path.read_text(errors="replace")):
                    names.add(name if "/" in name else "Sounds/" + name)
    return names


def win_sounds(levels):
    names = set()
    for path in sorted(pathlib.Path(levels).glob("Level_*.json")):
        number = path.stem.split("_")[1]
        try:
            clip = json.loads(path.read_text()).get("clip_win_normal", "")
        except (ValueError, AttributeError):
            clip = ""  # a broken level is the level checks' business
        names.add("Sounds/" + (clip if isinstance(clip, str) and clip else "LV" + number))
    return names


def missing(content, names):
    root = pathlib.Path(content)
    return sorted(n for n in names if not any((root / (n + ext)).is_file() for ext in EXTENSIONS))


def main(argv):
    stamp = None
    if "--stamp" in argv:
        at = argv.index("--stamp")
        stamp = argv[at + 1]
        del argv[at:at + 2]
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    content, levels, sources = argv[0], argv[1], argv[2:]
    names = named_in_sources(sources) | win_sounds(levels)
    absent = missing(content, names)
    for name in absent:
        print(f"content check: {name} is named by the game but missing from {content}", file=sys.stderr)
    if absent:
        return 1
    if stamp:
        pathlib.Path(stamp).touch()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
