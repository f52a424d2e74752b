#!/usr/bin/env python3
"""The workshop's longer list driven headless: Import takes a friend's board into the first free number and
refuses a damaged file with one line, Duplicate copies the selected board, and the list scrolls by pages to
rows below the first screen.

Usage: workshop_import_test.py SCREWGAME CONTENT WORK_DIR
"""
import json
import pathlib
import shutil
import sys

from workshop_script import run_workshop

game, content, work = sys.argv[1:4]
work = pathlib.Path(work)
shutil.rmtree(work, ignore_errors=True)
data, boards = work / "data", work / "boards"
boards.mkdir(parents=True)
level = json.loads((pathlib.Path(content) / "Levels" / "Level_1.json").read_text())
level.pop("clip_win_normal", None)
for n in [1, 2, 3, 5, 6, 7, 8, 9, 10]:  # number 4 is free
    (boards / f"Level_{n}.json").write_text(json.dumps(dict(level, name=f"MINE {n}")))
incoming = data / "import"
incoming.mkdir(parents=True)
friendly = json.dumps(dict(level, name="FRIEND", clip_win_normal="LV7"))
(incoming / "a_friend.json").write_text(friendly)
(incoming / "b_broken.json").write_text('{"slots": [{"x": 1e999')

failures, events, said = run_workshop(game, content, work, data, boards, """wait 1
click ButtonWorkshopImport
wait 0.5
click ButtonWorkshopDuplicate
wait 0.5
key pageup
key pageup
wait 1
click WorkshopRow1
wait 0.5
key pagedown
key pagedown
wait 1
click WorkshopRow10
wait 0.5
quit
""")
expected_said = [
    "Imported 1 board as 4. Not taken: b_broken.json: damaged: not valid JSON",
    "Board 11 made: a copy of board 4.",
    "Board 1: sound, not checked yet",
    "Board 10: sound, not checked yet",
]
if said != expected_said:
    failures.append(f"the workshop said {said}, expected {expected_said}")
imported = json.loads((boards / "Level_4.json").read_text())
if imported.get("name") != "FRIEND" or "clip_win_normal" in imported:
    failures.append(f"board 4 is not the friend's board as the workshop keeps it: {sorted(imported)}")
copy = json.loads((boards / "Level_11.json").read_text()) if (boards / "Level_11.json").exists() else {}
if copy.get("name") != "FRIEND COPY":
    failures.append(f"board 11 is not a copy of board 4: {copy.get('name')}")
if (incoming / "a_friend.json").read_text() != friendly or not (incoming / "b_broken.json").exists():
    failures.append("the import folder's files were changed")
if sorted(p.name for p in boards.iterdir()) != sorted(f"Level_{n}.json" for n in range(1, 12)):
    failures.append(f"the workshop holds {sorted(p.name for p in boards.iterdir())}")

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
