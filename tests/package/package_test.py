#!/usr/bin/env python3
"""The Debian package as a player gets it: built with CPack from this (release) build, its Depends name the
libraries the game opens at run time, it unpacks into a folder, the unpacked game wins level 1 headless and
searches a hint on level 10 with the level checker it ships, and the desktop entry's Exec line starts the game
under Xvfb.

Usage: package_test.py BUILD_DIR SOURCE_DIR WORK_DIR
"""
import glob
import json
import os
import shutil
import subprocess
import sys
import time

build, source, work = sys.argv[1:4]
shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
failures = []

subprocess.run(["cpack", "-G", "DEB", "-D", "CPACK_OUTPUT_FILE_PREFIX=" + work], cwd=build, check=True,
               capture_output=True)
debs = glob.glob(os.path.join(work, "pinwood_*.deb"))
if len(debs) != 1:
    sys.exit(f"FAILED: wanted one pinwood_<version>_<arch>.deb in {work}, found {debs}")
deb = debs[0]

depends = subprocess.run(["dpkg-deb", "-f", deb, "Depends"], capture_output=True, text=True, check=True).stdout
for library in ["libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-mixer-2.0-0", "libavformat",
                "libavcodec", "libswscale", "libcurl4", "libsqlite3-0", "libbox2d"]:
    if library not in depends:
        failures.append(f"Depends lacks {library}: {depends.strip()}")

root = os.path.join(work, "root")
subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
for path in ["usr/games/screwgame", "usr/lib/games/pinwood/pinwood_video.so", "usr/lib/games/pinwood/pinwood_http.so",
             "usr/lib/games/pinwood/levelcheck",
             "usr/share/games/pinwood/Levels/Level_1.json", "usr/share/applications/example.pinwood.Pinwood.desktop",
             "usr/share/icons/hicolor/scalable/apps/example.pinwood.Pinwood.svg",
             "usr/share/icons/hicolor/256x256/apps/example.pinwood.Pinwood.png",
             "usr/share/icons/hicolor/512x512/apps/example.pinwood.Pinwood.png",
             "usr/share/metainfo/example.pinwood.Pinwood.metainfo.xml", "usr/share/man/man6/screwgame.6.gz",
             "usr/share/doc/pinwood/copyright"]:
    if not os.path.exists(os.path.join(root, path)):
        failures.append(f"the package has no {path}")

# Level 1's solution, tapped headless by the unpacked game, which finds its content and modules beside itself.
game = os.path.join(root, "usr/games/screwgame")
script = os.path.join(work, "level1.txt")
with open(os.path.join(root, "usr/share/games/pinwood/Levels/Level_1.json")) as f:
    solution = json.load(f)["solution"]
with open(script, "w") as f:
    f.write("wait 2\n")
    for tap in solution:
        kind = "screw" if "screw" in tap else "slot"
        f.write(f"tap-{kind} {tap[kind]}\nwait {0.3 if kind == 'screw' else 2.5}\n")
    f.write("wait 4\n")
trace = os.path.join(work, "trace.jsonl")
played = subprocess.run([game, "--headless", "--script", script, "--trace", trace, "--data-dir",
                         os.path.join(work, "data")], capture_output=True, text=True, timeout=300)
text = open(trace).read() if os.path.exists(trace) else ""
if played.returncode != 0 or '"ev":"win"' not in text.replace(" ", ""):
    failures.append(f"the unpacked game did not win level 1: status {played.returncode}\n{played.stderr[-1500:]}")

# A hint on level 10 after three moves off its solution's way: the unpacked game finds the level checker beside
# its modules and the hand shows a win searched from the board as it stands.
levels = os.path.join(work, "levels")
os.makedirs(levels)
shutil.copy(os.path.join(root, "usr/share/games/pinwood/Levels/Level_10.json"), levels)
script = os.path.join(work, "hint.txt")
with open(script, "w") as f:
    f.write("wait 2\n")
    for screw, slot in [(3, 6), (0, 3), (1, 0)]:
        f.write(f"tap-screw {screw}\ntap-slot {slot}\nwait 2.5\n")
    f.write("click ButtonHint\nwait 7\n")
trace = os.path.join(work, "hint.jsonl")
played = subprocess.run([game, "--headless", "--script", script, "--trace", trace, "--levels", levels,
                         "--data-dir", os.path.join(work, "hintdata")], capture_output=True, text=True, timeout=300)
lines = [json.loads(line) for line in open(trace)] if os.path.exists(trace) else []
if played.returncode != 0 or not any(line.get("ev") == "hint" and line.get("outcome") == "searched" for line in lines):
    hints = [line for line in lines if line.get("ev") == "hint" or line.get("level") == "warning"]
    failures.append(f"the unpacked game's hint did not search from the board: status {played.returncode}, {hints}")

# The desktop entry's Exec, pointed at the unpacked tree, opens a window.
with open(os.path.join(root, "usr/share/applications/example.pinwood.Pinwood.desktop")) as f:
    exec_line = next(line.split("=", 1)[1].strip() for line in f if line.startswith("Exec="))
command = exec_line.replace("/usr/games/screwgame", game).split() + ["--data-dir", os.path.join(work, "desk"),
                                                                    "--trace", os.path.join(work, "desk.jsonl")]
window = subprocess.Popen(["xvfb-run", "-a", "-s", "-screen 0 600x1000x24"] + command,
                          env=dict(os.environ, SDL_AUDIODRIVER="dummy"), stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, text=True)
started = False
for _ in range(600):
    time.sleep(0.1)
    if os.path.exists(os.path.join(work, "desk.jsonl")) and "LevelLoaded" in open(os.path.join(work, "desk.jsonl")).read():
        started = True
        break
    if window.poll() is not None:
        break
window.terminate()
try:
    window.wait(timeout=20)
except subprocess.TimeoutExpired:
    window.kill()
if not started:
    failures.append("the desktop entry's Exec line did not open the game")

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
