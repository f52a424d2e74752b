#!/usr/bin/env python3
"""Runs the headless game with damaged command lines and scripts: each is refused with status 2 and a line
saying why, and nothing of the player's is opened or truncated. Also runs the build's sound check on a
content folder with a sound missing, and the binary without its modules.

Usage: cli_test.py SCREWGAME CONTENT SOURCE_ROOT WORK_DIR
"""
import json
import os
import pathlib
import shutil
import sqlite3
import subprocess
import sys

game, content, source, work = sys.argv[1:5]
work = pathlib.Path(work)
shutil.rmtree(work, ignore_errors=True)
work.mkdir(parents=True)
failures = []


def run(args, script_text=None, name="script.txt"):
    script = work / name
    if script_text is not None:
        script.write_text(script_text)
    return subprocess.run([game, "--headless", "--content", content] + args, capture_output=True, text=True,
                          timeout=120)


def expect(what, result, status, fragment):
    text = result.stdout + result.stderr
    if result.returncode != status or fragment not in text:
        failures.append(f"{what}: status {result.returncode} (wanted {status}), wanted '{fragment}' in:\n{text[-2000:]}")


data = work / "data"
data.mkdir()
store = data / "prefs.db"
store.write_bytes(b"the player's progress")
script = work / "script.txt"
script.write_text("frames 1\n")
folder = work / "folder"
folder.mkdir()
trace = work / "trace.jsonl"

# (what, arguments, status, fragment of the error line)
cases = [
    ("trace aimed at the store", ["--script", str(script), "--data-dir", str(data), "--trace", str(store)], 2,
     "--trace names the store"),
    ("trace aimed at the store by another spelling",
     ["--script", str(script), "--data-dir", str(data), "--trace", str(data / ".." / "data" / "prefs.db")], 2,
     "--trace names the store"),
    ("trace aimed at the store's log", ["--script", str(script), "--data-dir", str(data), "--trace",
                                        str(data / "prefs.db-wal")], 2, "--trace names the store"),
    ("trace aimed at the script", ["--script", str(script), "--data-dir", str(data), "--trace", str(script)], 2,
     "--trace and --script name the same file"),
    ("script aimed at the store", ["--script", str(store), "--data-dir", str(data)], 2, "--script names the store"),
    ("script on a folder", ["--script", str(folder), "--data-dir", str(data)], 2, "is not a file"),
    ("an empty data folder", ["--script", str(script), "--data-dir", ""], 2, "usage:"),
    ("a seed beyond 32 bits", ["--script", str(script), "--data-dir", str(data), "--seed", "4294967296"], 2,
     "usage:"),
    ("a negative seed", ["--script", str(script), "--data-dir", str(data), "--seed", "-1"], 2, "usage:"),
]
for what, args, status, fragment in cases:
    expect(what, run(args), status, fragment)
if store.read_bytes() != b"the player's progress" or script.read_text() != "frames 1\n":
    failures.append("a refused run touched the store or the script")

fresh = work / "fresh"
expect("the widest seed", run(["--script", str(script), "--data-dir", str(fresh), "--seed", "4294967295"]), 0, "")

# (what, script, status, fragment)
scripts = [
    ("a wait whose frames would overflow", "wait 40000000\n", 2, "wait needs seconds from 0 to 86400"),
    ("a click on a board object", "click Level_1\n", 2, "click: Level_1 is not a UI object"),
    ("a click on the level container", "click Levels\n", 2, "click: Levels is not a UI object"),
    ("a click on a button", "click ButtonSettings\nwait 0.3\n", 0, ""),
]
for what, text, status, fragment in scripts:
    shutil.rmtree(fresh, ignore_errors=True)
    expect(what, run(["--script", str(script), "--data-dir", str(fresh)], text), status, fragment)

# Level 1 won, then replayed: the HUD never lists the hint button the first level hides. The moves start
# after the first level's automatic hint, which would put earlier moves back.
level = json.loads((pathlib.Path(content) / "Levels/Level_1.json").read_text())
taps = "".join(f"tap-screw {t['screw']}\nwait 0.3\n" if "screw" in t else f"tap-slot {t['slot']}\nwait 0.5\n"
               for t in level["solution"])
shutil.rmtree(fresh, ignore_errors=True)
result = run(["--script", str(script), "--data-dir", str(fresh), "--trace", str(trace)],
             "wait 0.6\n" + taps + "wait 4\nclick ButtonReplay\nwait 1\n")
expect("level 1 won and replayed", result, 0, "")
lines = [json.loads(line) for line in trace.read_text().splitlines()]
if not any(line["ev"] == "win" for line in lines):
    failures.append("level 1 was not won by its solution")
# The button itself comes back when a walkthrough ends (here at the win); the HUD's own lines never list it.
listed = [line for line in lines if line["ev"] == "active" and line["name"] != "ButtonHint" and
          "ButtonHint" in line.get("buttons", {})]
if listed:
    failures.append(f"the HUD listed the hidden hint button: {listed}")

# A folder of boards is played in place of the game's levels; one with no board is told and the game's own
# levels are played.
demo = pathlib.Path(source) / "tests/levels/demo"
for what, folder_arg, slots, fragment in [("the demonstration boards", demo, 7, "levels are read from"),
                                          ("a folder with no board", folder, None, "not a folder of")]:
    shutil.rmtree(fresh, ignore_errors=True)
    result = run(["--script", str(script), "--data-dir", str(fresh), "--trace", str(trace), "--levels",
                  str(folder_arg)], "frames 2\n")
    expect(what, result, 0, fragment)
    points = [json.loads(line) for line in trace.read_text().splitlines() if '"ev":"points"' in line]
    wanted = slots or len(json.loads((pathlib.Path(content) / "Levels/Level_1.json").read_text())["slots"])
    if not points or len(points[0]["slots"]) != wanted:
        failures.append(f"{what}: level 1 was not the board wanted ({wanted} slots): {points[:1]}")

# The level list of a folder shows its boards and no other level.
shutil.rmtree(fresh, ignore_errors=True)
result = run(["--script", str(script), "--data-dir", str(fresh), "--trace", str(trace), "--levels", str(demo)],
             "wait 0.6\nclick ButtonLevelList\nwait 1\n")
expect("the list of the demonstration boards", result, 0, "levels are read from")
listed = [json.loads(line)["cells"] for line in trace.read_text().splitlines() if '"ev":"list_rows"' in line]
if not listed or sorted(listed[0]) != ["LevelCell_1", "LevelCell_2", "LevelCell_3", "LevelCell_4"]:
    failures.append(f"the list of the demonstration boards showed other cells: {listed[:1]}")

# Boards played with no data folder named leave the player's own progress where it was: here a new player at
# level 1 wins the first board and goes on to the next.
home = work / "home"
(home / "pinwood").mkdir(parents=True)
own = home / "pinwood" / "prefs.db"
with sqlite3.connect(own) as db:
    db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, value)")
    db.executemany("INSERT INTO prefs VALUES (?, ?)", [("CurrentLevelKey", 1), ("BiggestPlayLevelKey", 1)])
db.close()
moves = ["tap-screw %d" % tap["screw"] if "screw" in tap else "tap-slot %d\nwait 1" % tap["slot"]
         for tap in json.loads((demo / "Level_1.json").read_text())["solution"]]
(work / "boards.txt").write_text("\n".join(["wait 0.6"] + moves + ["wait 6", "click ButtonNext", "wait 1"]) + "\n")
result = subprocess.run([game, "--headless", "--content", content, "--script", str(work / "boards.txt"), "--trace",
                         str(trace), "--levels", str(demo)], capture_output=True, text=True, timeout=120,
                        env={**os.environ, "XDG_DATA_HOME": str(home)})
expect("boards with no data folder", result, 0, "progress on these boards lasts for this run only")
if '"ev":"win"' not in trace.read_text():
    failures.append("boards with no data folder: the first board was not won")
with sqlite3.connect(own) as db:
    kept = dict(db.execute("SELECT key, value FROM prefs"))
db.close()
if kept != {"CurrentLevelKey": 1, "BiggestPlayLevelKey": 1}:
    failures.append(f"boards with no data folder: the player's own store changed to {kept}")

# The build's sound check: a sound the code names but the content lacks fails it, naming the sound.
check = pathlib.Path(source) / "tools/sound/check_sounds.py"
code, partial = work / "code", work / "content"
code.mkdir()
(code / "a.cpp").write_text('PlaySoundEffect("sfx_here"); Load("Music/loop"); PlaySoundEffect("sfx_gone");\n')
(partial / "Sounds").mkdir(parents=True)
(partial / "Music").mkdir()
(partial / "Sounds/sfx_here.wav").write_bytes(b"")
(partial / "Music/loop.ogg").write_bytes(b"")
levels = work / "levels"
levels.mkdir()
(levels / "Level_1.json").write_text('{"clip_win_normal": "LV_custom"}')
(partial / "Sounds/LV_custom.wav").write_bytes(b"")
done = subprocess.run([sys.executable, str(check), str(partial), str(levels), str(code)], capture_output=True,
                      text=True)
if done.returncode != 1 or "Sounds/sfx_gone" not in done.stderr or "sfx_here" in done.stderr:
    failures.append(f"sound check with sfx_gone missing: {done.returncode} {done.stderr}")
(partial / "Sounds/sfx_gone.ogg").write_bytes(b"")
done = subprocess.run([sys.executable, str(check), str(partial), str(levels), str(code)], capture_output=True,
                      text=True)
if done.returncode != 0:
    failures.append(f"sound check with every sound there: {done.returncode} {done.stderr}")

# A content folder with one damaged file of each kind: each ends in one line naming it, and the game plays on
# (the damaged first level gives way to level 2).
damaged = work / "damaged"
damaged.mkdir()
for entry in pathlib.Path(content).iterdir():
    if entry.name in ("Levels", "Board", "Skeletons", "Sounds"):
        (damaged / entry.name).mkdir()
        for file in entry.iterdir():
            (damaged / entry.name / file.name).symlink_to(file)
    else:
        (damaged / entry.name).symlink_to(entry)
bad = {
    "Levels/Level_1.json": b'{"scale": 1e30, "slots": []}',
    "Board/slot.png": b"\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\xea\x60\0\0\xea\x60\x08\x06\0\0\0",
    "Skeletons/screw_0.json": b"garbage{",
    "Sounds/sfx_screw_on.wav": b"RIFX not a wave at all",
}
for name, data in bad.items():
    (damaged / name).unlink()
    (damaged / name).write_bytes(data)
script.write_text("frames 30\ntap-screw 0\nwait 1\n")
result = subprocess.run([game, "--headless", "--content", str(damaged), "--data-dir", str(work / "damaged_data"),
                         "--script", str(script)], capture_output=True, text=True, timeout=120)
lines = [line for line in result.stderr.splitlines() if not line.startswith("[info]")]
for name, fragment in [("Levels/Level_1", "scale: must be from 0.1 to 10"), ("Board/slot", "60000x60000"),
                       ("Skeletons/screw_0", "not a JSON object"), ("Sounds/sfx_screw_on", "not a Waveform")]:
    if sum(fragment in line for line in lines) != 1:
        failures.append(f"{name}: wanted one line with '{fragment}', got:\n" + "\n".join(lines))
if result.returncode != 0 or "playing level 2 instead" not in result.stderr:
    failures.append(f"damaged content: status {result.returncode}, the game did not play on:\n{result.stderr[-2000:]}")
noisy = [line for line in lines if sum(line == other for other in lines) > 1]
if noisy:
    failures.append("the same line more than once: " + noisy[0])

# The binary without its modules (lib/ beside its folder): it starts and plays, and a request that needs one
# says which module is missing and where.
alone = work / "alone/bin"
alone.mkdir(parents=True)
shutil.copy2(game, alone / "screwgame")
script.write_text("wait 10\n")
result = subprocess.run([str(alone / "screwgame"), "--headless", "--content", content, "--data-dir",
                         str(work / "alone_data"), "--remote-config", "http://127.0.0.1:1/remote.json", "--script",
                         str(script), "--trace", str(trace)], capture_output=True, text=True, timeout=120)
expect("the binary without its modules", result, 0,
       f"no HTTP: the module '{work / 'alone/lib/pinwood_http.so'}' does not load")
if '"ev":"level"' not in trace.read_text():
    failures.append("the binary without its modules built no level")

for failure in failures:
    print("FAIL", failure)
print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
