#!/usr/bin/env python3
"""The workshop's editor driven headless through its script commands, on the real screen: the checker's
verdict on the starter board, a plank placed and moved onto another of its layer (the overlap marked as the
fault), undone, a slot under the HUD (its fault), the board named and saved as a draft (the edits dropped
its solution), and a refusal that stops the script with the editor's reason; then the list's PLAY tests the
board at once and Escape comes back to the editor.

Usage: editor_script_test.py SCREWGAME CONTENT WORK_DIR
"""
import json
import pathlib
import shutil
import subprocess
import sys

game, content, work = sys.argv[1:4]
work = pathlib.Path(work)
shutil.rmtree(work, ignore_errors=True)
data, boards = work / "data", work / "boards"
boards.mkdir(parents=True)
script = work / "script.txt"
script.write_text("""wait 1
click ButtonWorkshopNew
wait 1.5
editor verdict
editor place bar2 0 -1.5
editor select 0 -1.5
editor move 0 2.1
editor verdict
click ButtonEditorUndo
wait 0.5
editor place slot -2.2 3
editor verdict
editor delete
editor select 0 -1.5
editor rotate 30
editor name  My first board
editor author Ann
click ButtonEditorSave
wait 0.5
editor place key 0 -3
quit
""")
trace = work / "trace.jsonl"
run = subprocess.run([game, "--headless", "--content", content, "--script", str(script), "--data-dir", str(data),
                      "--workshop", str(boards), "--trace", str(trace)], capture_output=True, text=True,
                     timeout=240)
failures = []
events = [json.loads(line) for line in trace.read_text().splitlines()] if trace.exists() else []
verdicts = [e["text"] for e in events if e.get("ev") == "verdict"]
errors = [e["text"] for e in events if e.get("ev") == "error"]

if run.returncode != 2:
    failures.append(f"status {run.returncode} (the refused key should stop the script), stderr:\n{run.stderr[-2000:]}")
if errors != ["editor place: Cannot: drop a key on the screw it frees."]:
    failures.append(f"errors {errors}")
expected = ["Winnable in 2 moves", "Fault: planks 0 and 1 (layer 0) overlap.", "Fault: a slot lies under a HUD button."]
if len(verdicts) != 3 or any(not v.startswith(x) for v, x in zip(verdicts, expected)):
    failures.append(f"verdicts {verdicts}, expected {expected}")
draft = boards / "drafts" / "Level_1.json"
if (boards / "Level_1.json").exists() or not draft.exists():
    failures.append("the edited board was not saved as a draft (its solution went with the edits)")
else:
    board = json.loads(draft.read_text())
    if board.get("name") != "My first board" or board.get("author") != "Ann":
        failures.append(f"name {board.get('name')!r}, author {board.get('author')!r}")
    if len(board["planks"]) != 2 or len(board["slots"]) != 4 or board["solution"]:
        failures.append(f"{len(board['planks'])} planks, {len(board['slots'])} slots, solution {board['solution']}")
    # The plank placed and turned: its holes no longer level.
    holes = board["planks"][1]["holes"]
    if abs(holes[0][1] - holes[1][1]) < 0.5:
        failures.append(f"the second plank did not turn: holes {holes}")

# The list's PLAY tests the board at once; Escape in test play comes back to the editor on it.
script.write_text("""wait 1
click ButtonWorkshopPlay
wait 2
back
wait 2
quit
""")
second = work / "trace2.jsonl"
run = subprocess.run([game, "--headless", "--content", content, "--script", str(script), "--data-dir", str(data),
                      "--workshop", str(boards), "--trace", str(second)], capture_output=True, text=True,
                     timeout=240)
events = [json.loads(line) for line in second.read_text().splitlines()] if second.exists() else []
screens = [e["name"] for e in events if e.get("ev") == "screen"]
if run.returncode != 0 or screens != ["Workshop", "Editor", "GamePlay", "Editor"]:
    failures.append(f"status {run.returncode}, screens {screens} after the list's PLAY and back")
if not any(e.get("ev") == "level" and e.get("test") for e in events):
    failures.append("the list's PLAY built no test board")
if any(e.get("ev") == "explain" or (e.get("ev") == "active" and e.get("name") == "ButtonRewardItem" and e.get("active"))
       for e in events):
    failures.append("test play offered a look")

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
