#!/usr/bin/env python3
"""Makes the short promotional clips served to the cross-promotion in tests and by hand: the game's own
level icons and hand skins moving over the board's wood, 2 s at 15 frames a second, 320x180, mp4 (mpeg4),
no sound. Usage: make_promos.py CONTENT_DIR (reads its pictures, writes CONTENT_DIR/CrossAds/)."""

import pathlib
import subprocess
import sys

SIZE = "320x180"
SECONDS = 2
RATE = 15

# name, picture, where it sits at time t (ffmpeg overlay expressions), its height
CLIPS = [
    ("promo_1", "IconLevels/5.png", "-150+t*235", "20", 140),
    ("promo_2", "Shops/Skins/3.png", "100", "30+40*sin(t*3.14)", 110),
    ("promo_3", "IconLevels/12.png", "300-t*230", "15", 150),
]


def make(content: pathlib.Path, name: str, picture: str, x: str, y: str, height: int) -> None:
    out = content / "CrossAds" / f"{name}.mp4"
    subprocess.run(
        [
            "ffmpeg", "-y", "-loglevel", "error",
            "-f", "lavfi", "-i", f"color=c=0x8a6a4a:s={SIZE}:r={RATE}:d={SECONDS}",
            "-i", str(content / picture),
            "-filter_complex", f"[1]scale=-1:{height}[p];[0][p]overlay=x='{x}':y='{y}':shortest=0",
            "-t", str(SECONDS), "-c:v", "mpeg4", "-q:v", "5", "-pix_fmt", "yuv420p", "-an",
            "-movflags", "+faststart", str(out),
        ],
        check=True,
    )


def main() -> int:
    content = pathlib.Path(sys.argv[1])
    (content / "CrossAds").mkdir(parents=True, exist_ok=True)
    for clip in CLIPS:
        make(content, *clip)
    return 0


if __name__ == "__main__":
    sys.exit(main())
