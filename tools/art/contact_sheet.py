#!/usr/bin/env python3
"""Makes one review picture of every generated sprite and look.

Usage: contact_sheet.py CONTENT_DIR OUT_PNG
Each picture is shown on a mid-grey tile (so light and transparent art both read) with its resource path.
"""

import os
import subprocess
import sys


def main():
    content, out = sys.argv[1], sys.argv[2]
    pngs = []
    for root, _, files in os.walk(content):
        for f in files:
            if f.endswith(".png"):
                pngs.append(os.path.join(root, f))

    def key(p):
        rel = os.path.relpath(p, content)[:-4]
        head, _, tail = rel.rpartition("/")
        stem = tail.rstrip("0123456789")
        num = tail[len(stem):]
        return (head, stem, int(num) if num else -1)

    pngs.sort(key=key)
    labels = []
    for p in pngs:
        labels += ["-label", os.path.relpath(p, content)[:-4], p]
    subprocess.run(["montage", "-background", "#6b6b6b", "-fill", "white", "-pointsize", "9"] + labels +
                   ["-tile", "16x", "-geometry", "96x96+4+4", out], check=True)


if __name__ == "__main__":
    main()
