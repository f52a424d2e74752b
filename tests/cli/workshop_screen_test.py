#!/usr/bin/env python3
"""The workshop screen driven headless through its own buttons: a damaged file is listed and left alone, New
makes a board, Export writes it to the data folder's export/, Delete asks first (Keep keeps it), Back goes to
the main menu and the menu's WORKSHOP button comes back.

Usage: workshop_screen_test.py SCREWGAME CONTENT WORK_DIR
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
damaged = b'{"slots": [{"x": 1e999'
(boards / "Level_2.json").write_bytes(damaged)
failures, events, said = run_workshop(game, content, work, data, boards, """wait 1
click ButtonWorkshopNew
wait 1.5
back
wait 1.5
click WorkshopRow1
click ButtonWorkshopExport
wait 0.5
click WorkshopRow2
click ButtonWorkshopExport
wait 0.5
click WorkshopRow1
click ButtonWorkshopDelete
wait 0.5
click ButtonWorkshopCancelDelete
wait 0.5
click ButtonWorkshopDelete
wait 0.5
back
wait 0.5
click ButtonWorkshopBack
wait 1.5
click ButtonWorkshop
wait 1.5
click WorkshopRow1
click ButtonWorkshopDelete
wait 0.5
click ButtonWorkshopConfirmDelete
wait 0.5
quit
""")
screens = [e["name"] for e in events if e.get("ev") == "screen"]

expected_said = [
    "Board 1 made: one plank on two screws.",
    "Board 1: sound, not checked yet",
    f"Exported to {data / 'export' / 'Level_1.json'}",
    "Board 2: damaged: not valid JSON",
    "Not exported: only a sound board can be exported.",
    "Board 1: sound, not checked yet",
    "Nothing deleted.",
    "Nothing deleted.",
    "Board 1: sound, not checked yet",
    "Board 1 deleted.",
]
if said != expected_said:
    failures.append(f"the workshop said {said}, expected {expected_said}")
# New opens the editor on the new board; Escape there comes back.
if screens != ["Workshop", "Editor", "Workshop", "MainMenu", "Workshop"]:
    failures.append(f"screens {screens}")
if (boards / "Level_2.json").read_bytes() != damaged:
    failures.append("the damaged board was changed")
if (boards / "Level_1.json").exists():
    failures.append("board 1 was not deleted")
exported = data / "export" / "Level_1.json"
if not exported.exists() or "solution" not in json.loads(exported.read_text()):
    failures.append("the export is missing or has no solution")
if (data / "export" / "Level_2.json").exists():
    failures.append("a damaged board was exported")
if not any("Level_2.json" in e.get("text", "") and "not valid JSON" in e.get("text", "") for e in events):
    failures.append("the damaged board's fault was not logged")

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
