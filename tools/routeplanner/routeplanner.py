#!/usr/bin/env python3
"""Writes a plain --script input file from a list of legs, checking each leg
against the real game as it goes.

A leg says what the player does next ("walk Doors/DoorKids", "look gm_KeyRed",
"click"); the planner runs the executable headless up to that point with
--dump, reads where the player stands and looks, works out the mouse deltas
and how long to hold W, and runs again to see that the leg did what it said.
The script it writes replays without it. See README.md beside this file.
"""
import argparse
import json
import math
import os
import shlex
import subprocess
import sys
import tempfile

FPS = 60
# Degrees the view turns per pixel of mouse delta on a desktop: 0.1 axis units
# per pixel, the default sensitivity 0.7, the desktop look factor 4.
DEG_PER_PIXEL = 0.1 * 0.7 * 4
# m/s with W held, standing and without the energy drink; the planner
# measures it again on every walk (crouched it is half).
WALK_SPEED = 4.0
PLAYER = "FPSController"
CAMERA = "FPSController/FirstPersonCharacter"
TURN_SETTLE = 0.05        # s between a turn and the next key
DODGE_STEP = 2           # s added to a wait each time an adult still catches the player
CLICK_HOLD = 0.05         # s between mouse down and up (the release window is 0.3 s)


class LegError(Exception):
    pass


def fmt(t):
    return f"{t:.2f}".rstrip("0").rstrip(".") if t != int(t) else f"{int(t)}"


def wrap180(a):
    return (a + 180.0) % 360.0 - 180.0


class Game:
    """Runs the executable with the script so far and reads its dump."""

    def __init__(self, exe, args, workdir):
        self.exe, self.args, self.workdir = exe, args, workdir
        self.runs = 0

    def state(self, lines, until):
        script = os.path.join(self.workdir, "partial.txt")
        dump = os.path.join(self.workdir, "dump.json")
        with open(script, "w") as f:
            f.write("\n".join(lines) + "\n")
        frames = max(1, int(math.ceil(until * FPS - 1e-6)) + 1)
        cmd = [self.exe, "--headless", *self.args, "--frames", str(frames), "--script", script, "--dump", dump]
        done = subprocess.run(cmd, capture_output=True, text=True)
        self.runs += 1
        if done.returncode != 0:
            raise LegError(f"the game failed ({done.returncode}): {' '.join(shlex.quote(c) for c in cmd)}\n"
                           f"{done.stdout}{done.stderr}")
        with open(dump) as f:
            return State(json.load(f), done.stdout + done.stderr)


class State:
    def __init__(self, doc, log):
        self.doc, self.log = doc, log
        self.by_path = {o["path"]: o for o in doc["objects"]}

    def obj(self, name):
        if name in self.by_path:
            return self.by_path[name]
        hits = [o for o in self.doc["objects"] if o["path"].split("/")[-1] == name and o["active"]]
        if len(hits) == 1:
            return hits[0]
        if not hits:
            return None
        raise LegError(f"\"{name}\" names {len(hits)} active objects ({', '.join(o['path'] for o in hits[:4])}); "
                       f"give the whole path")

    def point(self, target):
        """A target is an object name or path, "x z" or "x y z"."""
        words = target.split()
        try:
            nums = [float(w) for w in words]
            if len(nums) == 2:
                return (nums[0], self.player()[1], nums[1])
            if len(nums) == 3:
                return tuple(nums)
        except ValueError:
            pass
        o = self.obj(target)
        if o is None:
            raise LegError(f"no object \"{target}\" in the scene \"{self.doc['scene']}\"")
        return tuple(o["position"])

    def player(self):
        o = self.by_path.get(PLAYER)
        if o is None:
            raise LegError(f"no \"{PLAYER}\" in the scene \"{self.doc['scene']}\"")
        return tuple(o["position"])

    def yaw(self):
        return self.by_path[PLAYER]["rotation"][1]

    def eye(self):
        return tuple(self.by_path[CAMERA]["position"])

    def pitch(self):
        # Euler x of the camera: positive looks down.
        return wrap180(self.by_path[CAMERA]["rotation"][0])

    def record(self, name):
        return self.doc["records"]["VariblesGlobal"].get(name)


def horizontal(a, b):
    return math.hypot(b[0] - a[0], b[2] - a[2])


class Planner:
    def __init__(self, game, verbose):
        self.game, self.verbose = game, verbose
        self.lines = []     # the script so far
        self.t = 0.5        # the time of the next event
        self._state = None
        self.speed = WALK_SPEED

    def emit(self, text):
        self.lines.append(text)

    def event(self, text, dt=0.0):
        self.t = round(self.t + dt, 2)
        self.emit(f"{fmt(self.t):<6}{text}")
        self._state = None

    def state(self):
        if self._state is None:
            self._state = self.game.state(self.lines, self.t + 0.05)
        return self._state

    def log(self, text):
        if self.verbose:
            print(f"  t={self.t:.2f} {text}", file=sys.stderr)

    # --- the legs ---------------------------------------------------------
    def turn(self, yaw_to=None, pitch_to=0.0):
        s = self.state()
        dx = 0 if yaw_to is None else round(wrap180(yaw_to - s.yaw()) / DEG_PER_PIXEL)
        dy = 0 if pitch_to is None else round((s.pitch() - pitch_to) / DEG_PER_PIXEL)
        if dx or dy:
            self.event(f"mouse delta {dx} {dy}", 0.0)
            self.t = round(self.t + TURN_SETTLE, 2)

    def face(self, target):
        s = self.state()
        p, q = s.player(), s.point(target)
        self.turn(math.degrees(math.atan2(q[0] - p[0], q[2] - p[2])), 0.0)

    def look(self, target):
        s = self.state()
        e, q = s.eye(), s.point(target)
        yaw = math.degrees(math.atan2(q[0] - e[0], q[2] - e[2]))
        pitch = -math.degrees(math.atan2(q[1] - e[1], horizontal(e, q)))
        self.turn(yaw, pitch)

    def hold(self, key, seconds):
        self.event(f"key down {key}", 0.0)
        self.event(f"key up {key}", max(1.0 / FPS, seconds))
        self.t = round(self.t + 0.05, 2)

    def walk(self, target, within=0.3, tries=4):
        start = self.state().player()
        for attempt in range(tries):
            s = self.state()
            p, q = s.player(), s.point(target)
            dist = horizontal(p, q)
            self.log(f"walk {target}: {dist:.2f} m to go from ({p[0]:.2f}, {p[2]:.2f})")
            if dist <= within:
                return
            if attempt and dist > self._last_dist - 0.1:
                raise LegError(f"walk to {target}: stuck at ({p[0]:.2f}, {p[1]:.2f}, {p[2]:.2f}), "
                               f"{dist:.2f} m short (started at ({start[0]:.2f}, {start[2]:.2f}))")
            self._last_dist = dist
            self.face(target)
            # Aim for the middle of the stopping circle, so a frame more or less stays inside it.
            held = round(max(1.0 / FPS, (dist - 0.5 * within) / self.speed), 2)
            self.hold("W", held)
            moved = horizontal(p, self.state().player())
            if moved > 0.3 and held > 0.1:
                self.speed = moved / held
        s = self.state()
        raise LegError(f"walk to {target}: still {horizontal(s.player(), s.point(target)):.2f} m away after {tries} tries")

    def click(self):
        self.event("mouse down", 0.0)
        self.event("mouse up", CLICK_HOLD)
        self.t = round(self.t + 0.1, 2)

    def expect(self, name, value):
        got = self.state().record(name)
        if str(got) != value and json.dumps(got) != value:
            raise LegError(f"expected {name} {value}, the game has {json.dumps(got)}")

    def expect_gone(self, name):
        o = self.state().obj(name)
        if o is not None and o["active"]:
            raise LegError(f"expected \"{name}\" gone, it is still at {o['position']}")

    def expect_scene(self, name):
        got = self.state().doc["scene"]
        if got != name:
            raise LegError(f"expected the scene \"{name}\", the game is in \"{got}\"")


def perform(planner, verb, rest):
    if verb == "face":
        planner.face(rest)
    elif verb == "look":
        planner.look(rest)
    elif verb == "walk":
        target, _, within = rest.partition(" within ")
        planner.walk(target.strip(), float(within) if within else 0.3)
    elif verb == "turn":
        planner.turn(planner.state().yaw() + float(rest), 0.0)
    elif verb == "click":
        planner.click()
    elif verb == "key":
        words = rest.split()
        planner.hold(words[0], float(words[1]) if len(words) > 1 else 0.05)
    elif verb == "wait":
        planner.t = round(planner.t + float(rest), 2)
        planner._state = None
    elif verb == "expect":
        name, _, value = rest.partition(" ")
        planner.expect(name, value.strip())
    elif verb == "expect-gone":
        planner.expect_gone(rest)
    elif verb == "expect-scene":
        planner.expect_scene(rest)
    elif verb == "raw":
        planner.event(rest, 0.0)
    else:
        raise LegError(f"unknown leg \"{verb}\" (face, look, walk, turn, click, key, wait, expect, "
                       f"expect-gone, expect-scene, raw)")


def caught(planner):
    s = planner.state()
    return bool(s.record("_PlayerDeath")) or bool(s.record("Death"))


def run_legs(planner, legs_path, dodge, back=4):
    """Plays the legs in order. When an adult catches the player during a leg,
    the leg is tried again after a wait in place (2 s, 4 s, ... up to `dodge`
    seconds): standing still draws no random numbers, so the adults walk on as
    before and the player sets off once the way is clear. When no wait there
    helps, the wait moves to one of the `back` legs before it."""
    with open(legs_path) as f:
        rows = f.read().splitlines()
    waits = {}      # row index -> seconds waited before it
    saved = {}      # row index -> planner state before it
    i = 0
    while i < len(rows):
        line = rows[i].strip()
        if not line or line.startswith("#"):
            planner.emit(line)
            i += 1
            continue
        verb, _, rest = line.partition(" ")
        if i not in saved:
            saved[i] = (list(planner.lines), planner.t, planner.speed)
        planner.lines, planner.t, planner.speed = list(saved[i][0]), saved[i][1], saved[i][2]
        planner._state = None
        waited = waits.get(i, 0)
        if waited:
            planner.emit(f"# (waiting {waited} s for the way to clear)")
            planner.t = round(planner.t + waited, 2)
        error = None
        try:
            perform(planner, verb, rest.strip())
        except (LegError, ValueError, KeyError) as e:
            error = e
        if error is None and not caught(planner):
            planner.log(f"done: {line}")
            i += 1
            continue
        if error is not None and not caught(planner):
            raise LegError(f"{legs_path}:{i + 1}: {error}") from None
        # Caught: wait longer here, or else before an earlier leg.
        if waited < dodge:
            waits[i] = waited + DODGE_STEP
            continue
        earlier = [j for j in sorted(saved) if j < i][-back:]
        bumpable = [j for j in reversed(earlier) if waits.get(j, 0) < dodge]
        if not bumpable:
            raise LegError(f"{legs_path}:{i + 1}: the player is caught here, however long they wait before it")
        j = bumpable[0]
        waits[j] = waits.get(j, 0) + DODGE_STEP
        for k in [k for k in saved if k > j]:
            del saved[k]
            waits.pop(k, None)
        planner.log(f"caught at row {i + 1}; waiting {waits[j]} s before row {j + 1}")
        i = j


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("legs", help="the legs file")
    ap.add_argument("--out", required=True, help="the --script file to write")
    ap.add_argument("--game", default="build/release/apps/oldhouse/oldhouse", help="the executable")
    ap.add_argument("--args", default="--scene game --device desktop --mode easy --seed 1",
                    help="start options, as the test runs the script")
    ap.add_argument("--tail", type=float, default=2.0, help="seconds after the last leg the run should last")
    ap.add_argument("--dodge", type=int, default=30,
                    help="longest wait (s) tried before a leg on which an adult catches the player")
    ap.add_argument("-v", "--verbose", action="store_true")
    o = ap.parse_args()
    with tempfile.TemporaryDirectory() as work:
        game = Game(o.game, shlex.split(o.args), work)
        planner = Planner(game, o.verbose)
        try:
            run_legs(planner, o.legs, o.dodge)
        except LegError as e:
            print(f"routeplanner: {e}", file=sys.stderr)
            with open(o.out + ".partial", "w") as f:
                f.write("\n".join(planner.lines) + "\n")
            print(f"routeplanner: the script up to there is in {o.out}.partial", file=sys.stderr)
            return 1
        frames = int(math.ceil((planner.t + o.tail) * FPS))
        header = [f"# Written by tools/routeplanner from {os.path.basename(o.legs)}; replay with",
                  f"#   oldhouse --headless {o.args} --frames {frames} --script {os.path.basename(o.out)}"]
        with open(o.out, "w") as f:
            f.write("\n".join(header + planner.lines).rstrip() + "\n")
        print(f"routeplanner: wrote {o.out}: {frames} frames, {game.runs} test runs", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
