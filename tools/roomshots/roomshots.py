#!/usr/bin/env python3
"""Screenshots of every room of a greybox scene, as a player standing in it sees it.

    tools/roomshots/roomshots.py GAME OUTDIR [--scene game] [--rooms Kitchen,Hall] [--after 1.0]

For each room of the scene's "house" block the player is put in a corner of the
room (inset from the walls, eye height) looking across it to the far corner, and
the real executable takes a windowed screenshot under xvfb-run. The content is a
temporary copy; the source tree is never changed. Used to look at lighting and
readability before and after a change.
"""
import argparse
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", "..", "content"))


def strip_comments(text):
    return re.sub(r'(?m)^\s*//.*$', '', text)


def rooms_of(scene):
    house = scene.get("house", {})
    levels = {l["name"]: l["y"] for l in house.get("levels", [])}
    for room in house.get("rooms", []):
        x0, z0, x1, z1 = room["rect"]
        yield room["name"], levels.get(room["level"], 0.0), (x0, z0, x1, z1)


def place_player(scene, at, yaw):
    for obj in scene["objects"]:
        if obj.get("template") == "FPSController" or obj.get("name") in ("SpawnPoint",):
            obj["position"] = list(at)
            obj["rotation"] = [0, yaw, 0]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("game")
    ap.add_argument("outdir")
    ap.add_argument("--scene", default="game")
    ap.add_argument("--rooms", default="")
    ap.add_argument("--after", default="1.0")
    ap.add_argument("--inset", type=float, default=0.7)
    args = ap.parse_args()
    os.makedirs(args.outdir, exist_ok=True)
    src = os.path.join(CONTENT, "scenes", args.scene + ".json")
    scene = json.loads(strip_comments(open(src).read()))
    wanted = set(filter(None, args.rooms.split(",")))
    with tempfile.TemporaryDirectory() as tmp:
        content = os.path.join(tmp, "content")
        os.mkdir(content)
        for entry in os.listdir(CONTENT):
            if entry != "scenes":
                os.symlink(os.path.join(CONTENT, entry), os.path.join(content, entry))
        shutil.copytree(os.path.join(CONTENT, "scenes"), os.path.join(content, "scenes"))
        # Space skips a chapter's opening cut-scene, so the view is the player's own.
        skip = os.path.join(tmp, "skip.txt")
        with open(skip, "w") as f:
            f.write("0.05 key down Space\n0.1 key up Space\n")
        for name, y, (x0, z0, x1, z1) in rooms_of(scene):
            if wanted and name not in wanted:
                continue
            # From the south-west corner across to the north-east one, unless the room is tiny.
            ix = min(args.inset, (x1 - x0) / 3)
            iz = min(args.inset, (z1 - z0) / 3)
            at = (x0 + ix, y + 1.0, z0 + iz)
            yaw = math.degrees(math.atan2((x1 - ix) - at[0], (z1 - iz) - at[2]))
            place_player(scene, at, round(yaw, 1))
            with open(os.path.join(content, "scenes", args.scene + ".json"), "w") as f:
                json.dump(scene, f)
            out = os.path.join(args.outdir, name + ".png")
            cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", args.game, "--content", content,
                   "--scene", args.scene, "--device", "desktop", "--seed", "1", "--mode", "ghost", "--script", skip,
                   "--screenshot", out, "--after", args.after]
            r = subprocess.run(cmd, capture_output=True, text=True)
            print(name, "->", out if r.returncode == 0 else "FAILED\n" + r.stderr[-800:])
    return 0


if __name__ == "__main__":
    sys.exit(main())
