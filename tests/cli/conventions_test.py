#!/usr/bin/env python3
"""The command line by its conventions: --help prints the usage and every option, one line each, to standard
output and exits 0; --version prints the name and the project's version and exits 0; an unknown or malformed
option prints one line naming it, then the usage, to standard error and exits 2.

Usage: conventions_test.py SCREWGAME VERSION
"""
import subprocess
import sys

game, version = sys.argv[1:3]
failures = []


def run(*args):
    return subprocess.run([game, *args], capture_output=True, text=True, timeout=60)


shown = run("--help")
if shown.returncode != 0 or shown.stderr or not shown.stdout.startswith("usage: screwgame"):
    failures.append(f"--help: status {shown.returncode}, stdout {shown.stdout[:200]!r}, stderr {shown.stderr!r}")
for option in ["--help", "--version", "--headless", "--script FILE", "--trace FILE", "--data-dir DIR", "--seed N",
               "--levels DIR", "--ads BEHAVIOUR", "--renderer auto|opengl|software", "--tester"]:
    if not any(line.startswith("  " + option + " ") for line in shown.stdout.splitlines()):
        failures.append(f"--help has no line for {option}")

told = run("--version")
if told.returncode != 0 or told.stdout.strip() != f"Pinwood {version}":
    failures.append(f"--version: status {told.returncode}, {told.stdout!r}")

# (arguments, the line naming what is wrong)
for args, line in [
    (["--bogus"], "screwgame: unknown option '--bogus'"),
    (["--seed", "-1"], "screwgame: --seed '-1' needs a whole number from 0 to 4294967295"),
    (["--seed"], "screwgame: --seed needs N"),
    (["--ads", "sometimes"], "screwgame: --ads 'sometimes' needs fill, skip, nofill, fail:N, late or hang"),
    (["--headless"], "screwgame: --headless needs --script FILE"),
    (["--collector", "ftp://x"], "screwgame: --collector 'ftp://x' needs an http or https address"),
]:
    refused = run(*args)
    lines = refused.stderr.splitlines()
    if refused.returncode != 2 or refused.stdout or len(lines) != 2 or lines[0] != line or \
            not lines[1].startswith("usage: screwgame"):
        failures.append(f"{args}: status {refused.returncode}, stdout {refused.stdout!r}, stderr {refused.stderr!r}")

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
