#!/usr/bin/env python3
"""Lists the suite (without running it) and fails naming every test without exactly one kind label."""
import json
import subprocess
import sys

KINDS = {"unit", "e2e", "fuzz", "soak"}


def main(ctest, build):
    listing = subprocess.run([ctest, "--show-only=json-v1"], cwd=build, check=True, capture_output=True,
                             text=True).stdout
    wrong = []
    tests = json.loads(listing)["tests"]
    for test in tests:
        labels = next((p["value"] for p in test.get("properties", []) if p["name"] == "LABELS"), [])
        kinds = sorted(KINDS.intersection(labels))
        if len(kinds) != 1:
            wrong.append(f"{test['name']}: {', '.join(kinds) or 'no kind'}")
    if not tests:
        wrong.append("no tests listed")
    for line in wrong:
        print(f"needs exactly one label of {', '.join(sorted(KINDS))}: {line}")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
