#!/usr/bin/env python3
"""The real game on a disk that fills during the run: a 1 MiB tmpfs, left with a few KiB free once the store
exists, fills as the game writes. The run goes on, the win the store could not keep says "saved": false, the
failure is one warning line (not one per key), and the player is told (the progress notice). Needs root to
mount the tmpfs; reported as skipped (status 77) without it.

Usage: full_disk_test.py SCREWGAME CONTENT WORK_DIR
"""
import json
import os
import shutil
import subprocess
import sys

game, content, work = sys.argv[1:4]
shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
disk = os.path.join(work, "disk")
os.makedirs(disk)
if os.geteuid() != 0 or subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", disk],
                                       capture_output=True).returncode != 0:
    print("SKIPPED: mounting a tmpfs needs root")
    sys.exit(77)
failures = []
try:
    data = os.path.join(disk, "data")
    quick = os.path.join(work, "quick.txt")
    with open(quick, "w") as f:
        f.write("wait 0.1\n")
    subprocess.run([game, "--headless", "--content", content, "--script", quick, "--data-dir", data],
                   capture_output=True, timeout=120, check=True)
    # Levels 1 and 2 won through their stored solutions.
    lines = ["wait 2"]
    for n in (1, 2):
        with open(os.path.join(content, "Levels", f"Level_{n}.json")) as f:
            solution = json.load(f)["solution"]
        for tap in solution:
            kind = "screw" if "screw" in tap else "slot"
            lines += [f"tap-{kind} {tap[kind]}", "wait 0.3" if kind == "screw" else "wait 2.5"]
        lines += ["wait 4", "click ButtonNext", "wait 3"]
    wins = os.path.join(work, "wins.txt")
    with open(wins, "w") as f:
        f.write("\n".join(lines) + "\n")
    # Leave 48 KiB: room for the store's shared-memory file and a few commits, then the disk is full.
    stat = os.statvfs(disk)
    free = stat.f_bavail * stat.f_frsize
    with open(os.path.join(disk, "filler"), "wb") as f:
        f.write(b"\0" * max(0, free - 48 * 1024))
    trace = os.path.join(work, "trace.jsonl")
    run = subprocess.run([game, "--headless", "--content", content, "--script", wins, "--data-dir", data, "--trace",
                          trace], capture_output=True, text=True, timeout=300)
    events = [json.loads(line) for line in open(trace)]
    won = [e for e in events if e["ev"] == "win"]
    if run.returncode != 0:
        failures.append(f"the run ended with status {run.returncode}:\n{run.stderr[-1500:]}")
    if len(won) != 2 or not any(e.get("saved") is False for e in won):
        failures.append(f"wanted two wins, one of them not saved: {won}")
    failed_lines = [e for e in events if e["ev"] == "log" and "writing failed" in e["text"]]
    if len(failed_lines) != 1 or failed_lines[0]["level"] != "warning":
        failures.append(f"wanted one warning for the failing writes: {failed_lines}")
finally:
    subprocess.run(["umount", disk])

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
