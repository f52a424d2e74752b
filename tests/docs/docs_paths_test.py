#!/usr/bin/env python3
"""Every path the docs name exists: each word inside `backticks` in docs/ (fenced blocks aside) that contains a
"/" and no "<" must name a file or folder of the repository, or, written with "*", match at least one.

A class is written as its file (`game/level_parser.h`, not game/LevelParser) and a placeholder in angle
brackets (`content/Levels/Level_<n>.json`). Not paths of the repository, so not checked: words in double
quotes (the game's own texts and resource names), absolute and home paths (/..., ~/..., $VAR/...), the build
tree the presets make (build/... or ./build/...), and words with characters no path of ours has (formulas, `a::b`,
`key=value`)."""
import glob
import os
import re
import sys

PATH = re.compile(r"[A-Za-z0-9_.*/-]+")
FENCE = re.compile(r"^```.*?^```", re.S | re.M)


def words(text):
    for span in re.findall(r"`([^`\n]+)`", FENCE.sub("", text)):
        for word in span.split():
            if "/" in word and "<" not in word:
                yield word


def checked(word):
    return PATH.fullmatch(word) and not word.startswith(("/", "build/", "./build/"))


def exists(root, word):
    if "*" in word:
        return bool(glob.glob(os.path.join(root, word)))
    return os.path.exists(os.path.join(root, word))


def main(root):
    missing = []
    for doc in sorted(glob.glob(os.path.join(root, "docs", "**", "*.md"), recursive=True)):
        with open(doc, encoding="utf-8") as f:
            text = f.read()
        for word in words(text):
            if checked(word) and not exists(root, word):
                missing.append(f"{os.path.relpath(doc, root)}: `{word}` names no file or folder")
    for line in sorted(set(missing)):
        print(line)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
