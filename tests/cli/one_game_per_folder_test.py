#!/usr/bin/env python3
"""One game per data folder: a second copy on a folder another copy holds exits with status 3 and one line
saying so, and a killed game's lock never blocks the next start.

Usage: one_game_per_folder_test.py SCREWGAME CONTENT WORK_DIR
"""
import fcntl
import pathlib
import shutil
import signal
import subprocess
import sys
import time

game, content, work = sys.argv[1:4]
work = pathlib.Path(work)
shutil.rmtree(work, ignore_errors=True)
data = work / "data"
data.mkdir(parents=True)
script = work / "script.txt"
script.write_text("wait 1\n")
failures = []


def run():
    return subprocess.run([game, "--headless", "--content", content, "--script", str(script), "--data-dir",
                           str(data)], capture_output=True, text=True, timeout=120)


# The first copy's lock, held here as the game holds it.
with open(data / "instance.lock", "w") as held:
    fcntl.flock(held, fcntl.LOCK_EX)
    second = run()
    if second.returncode != 3 or "another copy of the game is already running on the data folder" not in second.stderr:
        failures.append(f"a second copy: status {second.returncode}, stderr:\n{second.stderr[-1500:]}")
    if (data / "prefs.db").exists():
        failures.append("the second copy opened the store")

# A copy killed while it runs leaves no lock behind.
slow = work / "slow.txt"
slow.write_text("wait 100000\n")
first = subprocess.Popen([game, "--headless", "--content", content, "--script", str(slow), "--data-dir", str(data)],
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
time.sleep(1.0)
first.send_signal(signal.SIGKILL)
first.wait()
after = run()
if after.returncode != 0:
    failures.append(f"after a killed copy: status {after.returncode}, stderr:\n{after.stderr[-1500:]}")

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
