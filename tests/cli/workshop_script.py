"""Runs the headless game on a workshop folder with a script and reads back what the workshop said."""
import json
import subprocess


def run_workshop(game, content, work, data, boards, script_text):
    """The failures so far (a bad exit), the trace's events and the workshop's own lines, in order."""
    script = work / "script.txt"
    script.write_text(script_text)
    trace = work / "trace.jsonl"
    run = subprocess.run([game, "--headless", "--content", content, "--script", str(script), "--data-dir",
                          str(data), "--workshop", str(boards), "--trace", str(trace)], capture_output=True,
                         text=True, timeout=120)
    failures = [] if run.returncode == 0 else [f"status {run.returncode}, stderr:\n{run.stderr[-2000:]}"]
    events = [json.loads(line) for line in trace.read_text().splitlines()] if trace.exists() else []
    said = [e["text"][len("workshop: "):] for e in events
            if e.get("ev") == "log" and e["text"].startswith("workshop: ")]
    return failures, events, said
