"""Drives the real game window under an X server for pictures: starts the game on a chosen level with a fresh
data folder, reads the screen points it traces, clicks with xdotool and takes screenshots of the root window.
"""
import json
import os
import shutil
import sqlite3
import subprocess
import time


class TracedGame:
    """The game started with `args` and a trace, whose complete lines are read as they come."""

    def __init__(self, binary, args, trace):
        self.trace = trace
        self.read = 0
        self.lines = []
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        self.process = subprocess.Popen([binary, "--trace", trace] + args, env=env)
        self.window = None

    def events(self):
        if os.path.exists(self.trace):
            with open(self.trace) as f:
                f.seek(self.read)
                chunk = f.read()
            complete = chunk[: chunk.rfind("\n") + 1]
            self.read += len(complete)
            self.lines += [json.loads(line) for line in complete.splitlines() if line.strip()]
        return self.lines


class GameWindow(TracedGame):
    def __init__(self, binary, work, level, size=(540, 960), args=(), prefs=()):
        """`prefs`: more (key, value) pairs for the store, such as what the player was already shown."""
        self.work = work
        shutil.rmtree(work, ignore_errors=True)
        data = os.path.join(work, "data")
        os.makedirs(data)
        # The store is the game's own SQLite file (docs/automation.md): the level to open is stored in it.
        db = sqlite3.connect(os.path.join(data, "prefs.db"))
        db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
        db.executemany("INSERT INTO prefs VALUES (?, ?)", [("CurrentLevelKey", level),
                                                           ("BiggestPlayLevelKey", level)] + list(prefs))
        db.commit()
        db.close()
        super().__init__(binary, ["--data-dir", data] + list(args), os.path.join(work, "trace.jsonl"))
        self.size = size

    def wait_for(self, kind, seconds=30, **fields):
        deadline = time.time() + seconds
        while time.time() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError("the game exited (%d) waiting for %s" % (self.process.returncode, kind))
            for line in reversed(self.events()):
                if line.get("ev") == kind and all(line.get(k) == v for k, v in fields.items()):
                    return line
            time.sleep(0.05)
        raise RuntimeError("no %s %s within %d s" % (kind, fields, seconds))

    def open_window(self):
        out = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Pinwood$"],
                             capture_output=True, text=True, timeout=30).stdout.split()
        if not out:
            raise RuntimeError("no window named Pinwood")
        self.window = out[0]
        subprocess.run(["xdotool", "windowmove", self.window, "0", "0"], check=True)
        subprocess.run(["xdotool", "windowsize", self.window, str(self.size[0]), str(self.size[1])], check=True)
        time.sleep(1.0)

    def click(self, point):
        subprocess.run(["xdotool", "mousemove", "--window", self.window, str(int(point[0])), str(int(point[1]))],
                       check=True)
        time.sleep(0.05)
        subprocess.run(["xdotool", "click", "1"], check=True)

    def points(self):
        return self.wait_for("points")

    def shot(self, path):
        xwd = subprocess.run(["xwd", "-root", "-silent"], capture_output=True, check=True).stdout
        w, h = self.size
        subprocess.run(["convert", "xwd:-", "-crop", "%dx%d+0+0" % (w, h), "+repage", path], input=xwd, check=True)

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
