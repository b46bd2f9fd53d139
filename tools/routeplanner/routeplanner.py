#!/usr/bin/env python3
"""Writes a plain --script input file from a list of legs, playing them live
in the real game.

A leg says what the player does next ("walk Doors/DoorKids", "look gm_KeyRed",
"click"). The planner drives one headless run of the executable line by line
(--control): it asks where the player stands and looks, turns the view with
mouse deltas, holds W while steering towards the target, presses and checks.
The run records itself (--record); that recording, with the legs' comments put
in, is the script, and it replays without the planner. See README.md beside
this file.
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
PLAYER = "FPSController"
CAMERA = "FPSController/FirstPersonCharacter"
CAMERA_BY_NAME = "FirstPersonCharacter"  # the bot kit's player sits under the kit's root
CLICK_FRAMES = 3          # between mouse down and up (the release window is 0.3 s)
DODGE_STEP = 2            # s added to a wait each time an adult still catches the player
STEER_EVERY = 6           # frames between course corrections while walking
STUCK_FRAMES = 90         # walking this long without getting 0.2 m closer is stuck


class LegError(Exception):
    pass


def wrap180(a):
    return (a + 180.0) % 360.0 - 180.0


def horizontal(a, b):
    return math.hypot(b[0] - a[0], b[2] - a[2])


class Game:
    """One controlled run: the executable reading commands on stdin."""

    def __init__(self, exe, args, recording, resume=None):
        cmd = [exe, "--control", *args, "--record", recording]
        if resume:
            cmd += ["--script", resume]
        self.proc = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.frame = 0
        self.cmd = cmd

    def ask(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        reply = self.proc.stdout.readline()
        if not reply:
            raise LegError(f"the game stopped answering ({' '.join(shlex.quote(c) for c in self.cmd)})")
        reply = reply.strip()
        if reply.startswith("error"):
            raise LegError(f"the game refused \"{line}\": {reply}")
        return reply

    def step(self, frames):
        if frames > 0:
            self.frame = int(self.ask(f"step {int(frames)}").split()[1])

    def input(self, line):
        self.ask("input " + line)

    def find(self, *names):
        return json.loads(self.ask("find " + " ".join(names)))

    def dump(self):
        return json.loads(self.ask("dump"))

    def close(self):
        try:
            self.proc.stdin.write("quit\n")
            self.proc.stdin.flush()
            self.proc.communicate(timeout=30)
        except (BrokenPipeError, subprocess.TimeoutExpired):
            self.proc.kill()


class Planner:
    def __init__(self, game, verbose):
        self.game, self.verbose = game, verbose
        self.speed = 4.0
        self.caught_on_purpose = False
        self.chapter = None  # the scene the run plays in; a catch only counts there

    def log(self, text):
        if self.verbose:
            print(f"  frame {self.game.frame}: {text}", file=sys.stderr)

    # --- where things are -------------------------------------------------
    def point(self, target, found=None):
        """A target is an object name or path, "x z" or "x y z"."""
        words = target.split()
        try:
            nums = [float(w) for w in words]
            if len(nums) in (2, 3):
                if len(nums) == 3:
                    return tuple(nums)
                y = self.game.find(PLAYER)[PLAYER]["position"][1]
                return (nums[0], y, nums[1])
        except ValueError:
            pass
        found = found or self.game.find(target)
        o = found.get(target)
        if o is None:
            raise LegError(f"no object \"{target}\" in the scene \"{found['scene']}\"")
        return tuple(o["position"])

    def pose(self):
        f = self.game.find(PLAYER, CAMERA, CAMERA_BY_NAME)
        if f.get(PLAYER) is None:
            raise LegError(f"no \"{PLAYER}\" in the scene \"{f['scene']}\"")
        camera = f.get(CAMERA) or f.get(CAMERA_BY_NAME)
        if camera is None:
            raise LegError(f"no \"{CAMERA}\" in the scene \"{f['scene']}\"")
        return (tuple(f[PLAYER]["position"]), f[PLAYER]["rotation"][1], tuple(camera["position"]),
                wrap180(camera["rotation"][0]))

    # --- the legs ---------------------------------------------------------
    def turn(self, yaw_to=None, pitch_to=0.0, settle=2):
        _, yaw, _, pitch = self.pose()
        dx = 0 if yaw_to is None else round(wrap180(yaw_to - yaw) / DEG_PER_PIXEL)
        dy = 0 if pitch_to is None else round((pitch - pitch_to) / DEG_PER_PIXEL)
        if dx or dy:
            self.game.input(f"mouse delta {dx} {dy}")
            self.game.step(settle)

    def heading_to(self, target):
        p, _, _, _ = self.pose()
        q = self.point(target)
        return math.degrees(math.atan2(q[0] - p[0], q[2] - p[2]))

    def face(self, target):
        self.turn(self.heading_to(target), 0.0)

    def look(self, target):
        _, _, e, _ = self.pose()
        q = self.point(target)
        yaw = math.degrees(math.atan2(q[0] - e[0], q[2] - e[2]))
        pitch = -math.degrees(math.atan2(q[1] - e[1], horizontal(e, q)))
        self.turn(yaw, pitch)

    def walk(self, target, within=0.3):
        self.face(target)
        self.game.input("key down W")
        best, best_frame, start = None, self.game.frame, self.game.frame
        try:
            while True:
                p, yaw, _, _ = self.pose()
                q = self.point(target)
                dist = horizontal(p, q)
                if dist <= within:
                    return
                if best is None or dist < best - 0.2:
                    best, best_frame = dist, self.game.frame
                elif self.game.frame - best_frame > STUCK_FRAMES:
                    raise LegError(f"walk to {target}: stuck at ({p[0]:.2f}, {p[1]:.2f}, {p[2]:.2f}), {dist:.2f} m short")
                want = math.degrees(math.atan2(q[0] - p[0], q[2] - p[2]))
                off = wrap180(want - yaw)
                if abs(off) > 2.0:
                    self.game.input(f"mouse delta {round(off / DEG_PER_PIXEL)} 0")
                # Close to the stopping circle, a frame at a time so as not to overshoot it.
                frames = 1 if dist - within < self.speed * STEER_EVERY / FPS else STEER_EVERY
                self.game.step(frames)
        finally:
            self.game.input("key up W")
            self.game.step(1)
            self.log(f"walked to {target} in {self.game.frame - start} frames")

    def walk_unseen(self, target, watcher, within=0.3):
        """Walks straight for target, but only while watcher turns away from the
        player or stays turned away; stands still from the moment it starts to
        turn back, until it turns away again (a watcher that kills on sight)."""
        self.face(target)
        q = self.point(target)
        walking, last_off, start = False, None, self.game.frame
        try:
            while True:
                f = self.game.find(PLAYER, watcher)
                if f.get(watcher) is None:
                    raise LegError(f"walk-unseen: no \"{watcher}\" in the scene \"{f['scene']}\"")
                p, w = f[PLAYER]["position"], f[watcher]
                if horizontal(p, q) <= within:
                    return
                to_player = math.degrees(math.atan2(p[0] - w["position"][0], p[2] - w["position"][2]))
                off = abs(wrap180(w["rotation"][1] - to_player))
                turning_back = last_off is not None and off < last_off - 0.01
                # Near the player's direction a watcher may overshoot it and swing
                # back a little while it still looks: only well clear of that is away.
                turning_away = last_off is not None and off > last_off + 0.01 and off > 30.0
                go = not turning_back and (turning_away or off >= 170.0)
                if go != walking:
                    self.game.input("key down W" if go else "key up W")
                    walking = go
                last_off = off
                self.game.step(1)
                if self.game.frame - start > 120 * FPS:
                    raise LegError(f"walk-unseen to {target}: not there after two minutes")
        finally:
            self.game.input("key up W")
            self.game.step(1)
            self.log(f"walked unseen to {target} in {self.game.frame - start} frames")

    def click(self):
        self.game.input("mouse down")
        self.game.step(CLICK_FRAMES)
        self.game.input("mouse up")
        self.game.step(6)

    def hold(self, key, seconds):
        self.game.input(f"key down {key}")
        self.game.step(max(1, round(seconds * FPS)))
        self.game.input(f"key up {key}")
        self.game.step(3)

    def wait(self, seconds):
        self.game.step(round(seconds * FPS))

    def expect(self, name, value):
        got = self.game.dump()["records"]["VariblesGlobal"].get(name)
        if str(got) != value and json.dumps(got) != value:
            raise LegError(f"expected {name} {value}, the game has {json.dumps(got)}")

    def expect_gone(self, name):
        o = self.game.find(name).get(name)
        if o is not None and o["active"]:
            raise LegError(f"expected \"{name}\" gone, it is still at {o['position']}")

    def wait_for(self, name, seconds):
        """Stands still until the object is shown (a panel coming up); fails after that long."""
        for _ in range(max(1, round(seconds * 2))):
            o = self.game.find(name).get(name)
            if o is not None and o["active"]:
                return
            self.game.step(FPS // 2)
        raise LegError(f"\"{name}\" was not shown within {seconds} s")

    def expect_scene(self, name):
        got = self.game.find()["scene"]
        if got != name:
            raise LegError(f"expected the scene \"{name}\", the game is in \"{got}\"")

    def wait_to_be_caught(self, seconds):
        """Stands still until an adult catches the player; from then on a catch is no failure."""
        for _ in range(max(1, round(seconds * 2))):
            self.game.step(FPS // 2)
            if self.caught():
                self.caught_on_purpose = True
                return
        raise LegError(f"nobody caught the player in {seconds} s")

    def caught(self):
        if self.caught_on_purpose:
            return False
        doc = self.game.dump()
        if self.chapter is None:
            self.chapter = doc["scene"]
        if doc["scene"] != self.chapter:
            return False
        records = doc["records"]["VariblesGlobal"]
        return bool(records.get("_PlayerDeath")) or bool(records.get("Death"))


def perform(planner, verb, rest):
    if verb == "face":
        planner.face(rest)
    elif verb == "look":
        planner.look(rest)
    elif verb == "walk":
        target, _, within = rest.partition(" within ")
        planner.walk(target.strip(), float(within) if within else 0.3)
    elif verb == "walk-unseen":
        target, _, rest2 = rest.partition(" by ")
        watcher, _, within = rest2.partition(" within ")
        planner.walk_unseen(target.strip(), watcher.strip(), float(within) if within else 0.3)
    elif verb == "turn":
        planner.turn(planner.pose()[1] + float(rest), 0.0)
    elif verb == "click":
        planner.click()
    elif verb == "key":
        words = rest.split()
        planner.hold(words[0], float(words[1]) if len(words) > 1 else 0.05)
    elif verb == "wait":
        planner.wait(float(rest))
    elif verb == "be-caught":
        planner.wait_to_be_caught(float(rest))
    elif verb == "expect":
        name, _, value = rest.partition(" ")
        planner.expect(name, value.strip())
    elif verb == "expect-gone":
        planner.expect_gone(rest)
    elif verb == "expect-scene":
        planner.expect_scene(rest)
    elif verb == "wait-for":
        target, _, seconds = rest.partition(" within ")
        planner.wait_for(target.strip(), float(seconds) if seconds else 60.0)
    elif verb == "raw":
        planner.game.input(rest)
        planner.game.step(1)
    else:
        raise LegError(f"unknown leg \"{verb}\" (face, look, walk, walk-unseen, turn, click, key, wait, be-caught, expect, "
                       f"expect-gone, expect-scene, wait-for, raw)")


def recorded_events(path):
    with open(path) as f:
        return [l.rstrip("\n") for l in f if l.strip() and not l.startswith("#")]


class Run:
    """The legs played in one controlled run, restarted from a checkpoint when
    an adult catches the player: the leg is tried again after standing still
    longer (standing still draws no random numbers, so the adults walk on as
    before and the player sets off once the way is clear); when no wait there
    helps, the wait moves to an earlier leg."""

    def __init__(self, exe, args, work, verbose, dodge, back=4):
        self.exe, self.args, self.work, self.verbose, self.dodge, self.back = exe, args, work, verbose, dodge, back
        self.restarts = 0

    def start(self, checkpoint):
        events, frame = checkpoint
        self.restarts += 1
        recording = os.path.join(self.work, f"run{self.restarts}.txt")
        resume = None
        if events:
            resume = os.path.join(self.work, f"resume{self.restarts}.txt")
            with open(resume, "w") as f:
                f.write("\n".join(events) + "\n")
        game = Game(self.exe, self.args, recording, resume)
        game.step(frame)
        return game, recording, Planner(game, self.verbose)

    def play(self, legs_path):
        with open(legs_path) as f:
            rows = f.read().splitlines()
        waits, saved, comments = {}, {}, {}
        game, recording, planner = self.start(([], 1))
        i = 0
        try:
            while i < len(rows):
                line = rows[i].strip()
                if not line or line.startswith("#"):
                    i += 1
                    continue
                verb, _, rest = line.partition(" ")
                if i not in saved:
                    saved[i] = (recorded_events(recording), game.frame)
                comments[i] = game.frame
                if waits.get(i):
                    planner.wait(waits[i])
                error = None
                try:
                    perform(planner, verb, rest.strip())
                except (LegError, ValueError, KeyError) as e:
                    error = e
                lost = planner.caught()
                if error is None and not lost:
                    planner.log(f"done: {line}")
                    i += 1
                    continue
                if error is not None and not lost:
                    raise LegError(f"{legs_path}:{i + 1}: {error}") from None
                # Caught: wait longer here, or else before an earlier leg, and play on from there.
                if waits.get(i, 0) < self.dodge:
                    waits[i] = waits.get(i, 0) + DODGE_STEP
                    j = i
                else:
                    earlier = [k for k in sorted(saved) if k < i][-self.back:]
                    bumpable = [k for k in reversed(earlier) if waits.get(k, 0) < self.dodge]
                    if not bumpable:
                        raise LegError(f"{legs_path}:{i + 1}: the player is caught here, however long they wait before it")
                    j = bumpable[0]
                    waits[j] = waits.get(j, 0) + DODGE_STEP
                    for k in [k for k in saved if k > j]:
                        del saved[k]
                        waits.pop(k, None)
                print(f"routeplanner: caught at {legs_path}:{i + 1}; waiting {waits[j]} s before line {j + 1}", file=sys.stderr)
                game.close()
                game, recording, planner = self.start(saved[j])
                i = j
            return game, recording, rows, comments, waits
        except BaseException:
            game.close()
            raise


def with_comments(events, rows, comments, waits):
    """The recorded events with each leg's comment lines before its first event."""
    # The comment block just above a leg belongs to that leg.
    blocks, pending = {}, []
    for i, row in enumerate(rows):
        text = row.strip()
        if text.startswith("#"):
            pending.append(text)
        elif text:
            if pending or waits.get(i):
                blocks[i] = pending + ([f"# (waiting {waits[i]} s for the way to clear)"] if waits.get(i) else [])
            pending = []
    marks = sorted((comments[i], i) for i in blocks if i in comments)
    out, m = [], 0
    for e in events:
        t = float(e.split()[0])
        while m < len(marks) and marks[m][0] / FPS <= t + 1e-6:
            out += [""] + blocks[marks[m][1]]
            m += 1
        out.append(e)
    for _, i in marks[m:]:
        out += [""] + blocks[i]
    return out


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
        runner = Run(o.game, shlex.split(o.args), work, o.verbose, o.dodge)
        try:
            game, recording, rows, comments, waits = runner.play(o.legs)
        except LegError as e:
            print(f"routeplanner: {e}", file=sys.stderr)
            return 1
        game.step(round(o.tail * FPS))
        frames = game.frame
        game.close()
        events = recorded_events(recording)
        header = [f"# Written by tools/routeplanner from {os.path.basename(o.legs)}; replay with",
                  f"#   oldhouse --headless {o.args} --frames {frames} --script {os.path.basename(o.out)}"]
        with open(o.out, "w") as f:
            f.write("\n".join(header + with_comments(events, rows, comments, waits)).rstrip() + "\n")
        print(f"routeplanner: wrote {o.out}: {frames} frames, {runner.restarts} run(s)", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
