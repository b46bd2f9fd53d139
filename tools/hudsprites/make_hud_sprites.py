#!/usr/bin/env python3
"""Draws the HUD's icons as white-on-transparent PNGs under content/UI/.

The UI tints a picture by its image colour, so one white icon serves every
colour the HUD wants. Shapes are signed-distance primitives, sampled 4 x 4 per
pixel for smooth edges; the standard library is all this needs.

    python3 tools/hudsprites/make_hud_sprites.py [content-dir]
"""
import math
import os
import struct
import sys
import zlib

# ---------------------------------------------------------------- distance primitives
# Each takes a point (x, y) in icon units (0..1, y down) and returns the signed
# distance to the shape: negative inside.


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, w):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - w / 2


def box(cx, cy, hw, hh, round_=0.0):
    def d(x, y):
        qx = abs(x - cx) - hw + round_
        qy = abs(y - cy) - hh + round_
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - round_
    return d


def segment(ax, ay, bx, by, w):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - w / 2
    return d


def polygon(*pts):
    def d(x, y):
        best = float("inf")
        inside = False
        n = len(pts)
        for i in range(n):
            (ax, ay), (bx, by) = pts[i], pts[(i + 1) % n]
            best = min(best, segment(ax, ay, bx, by, 0)(x, y))
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                inside = not inside
        return -best if inside else best
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def cut(shape, *holes):
    return lambda x, y: max(shape(x, y), -min(h(x, y) for h in holes))


# ---------------------------------------------------------------- the icons


def gear():
    teeth = [box(0.5 + 0.33 * math.cos(a), 0.5 + 0.33 * math.sin(a), 0.07, 0.07) for a in
             (i * math.pi / 4 for i in range(8))]
    return cut(union(circle(0.5, 0.5, 0.3), *teeth), circle(0.5, 0.5, 0.12))


def skull():
    head = union(circle(0.5, 0.42, 0.3), box(0.5, 0.72, 0.17, 0.1, 0.04))
    return cut(head, circle(0.38, 0.45, 0.08), circle(0.62, 0.45, 0.08), polygon((0.5, 0.55), (0.45, 0.64), (0.55, 0.64)),
               box(0.44, 0.8, 0.015, 0.05), box(0.56, 0.8, 0.015, 0.05))


ICONS = {
    # The crosshair: a small dot, and a ring around it while something can be used.
    "Pricel1": (32, union(ring(0.5, 0.5, 0.09, 0.06), circle(0.5, 0.5, 0.05))),
    "Pricel2": (32, union(ring(0.5, 0.5, 0.34, 0.08), circle(0.5, 0.5, 0.06))),
    "IcoAim": (128, union(ring(0.5, 0.5, 0.4, 0.025), segment(0.5, 0.02, 0.5, 0.2, 0.025), segment(0.5, 0.8, 0.5, 0.98, 0.025),
                          segment(0.02, 0.5, 0.2, 0.5, 0.025), segment(0.8, 0.5, 0.98, 0.5, 0.025))),
    "ButtonBack": (64, box(0.5, 0.5, 0.47, 0.47, 0.16)),
    "ButtonRound": (64, circle(0.5, 0.5, 0.47)),
    "IcoDropDown": (64, union(segment(0.5, 0.18, 0.5, 0.6, 0.12), polygon((0.28, 0.52), (0.72, 0.52), (0.5, 0.76)),
                              box(0.5, 0.86, 0.3, 0.04, 0.03))),
    "IcoDown": (64, union(segment(0.25, 0.35, 0.5, 0.6, 0.1), segment(0.5, 0.6, 0.75, 0.35, 0.1),
                          box(0.5, 0.8, 0.28, 0.04, 0.03))),
    "IcoUp": (64, union(segment(0.25, 0.62, 0.5, 0.37, 0.1), segment(0.5, 0.37, 0.75, 0.62, 0.1),
                        box(0.5, 0.18, 0.28, 0.04, 0.03))),
    "IcoSetup": (64, gear()),
    "IcoPresent": (64, union(cut(union(box(0.5, 0.68, 0.3, 0.2, 0.03), box(0.5, 0.4, 0.37, 0.08, 0.02)),
                                 box(0.5, 0.55, 0.045, 0.36)),
                             ring(0.4, 0.22, 0.08, 0.05), ring(0.6, 0.22, 0.08, 0.05))),
    "IcoSkull": (64, skull()),
    "IcoBullet": (64, union(box(0.5, 0.62, 0.11, 0.22, 0.02), circle(0.5, 0.4, 0.11), polygon((0.39, 0.4), (0.61, 0.4), (0.5, 0.14)))),
    "IcoShoot": (64, union(ring(0.5, 0.5, 0.3, 0.07), circle(0.5, 0.5, 0.08), segment(0.5, 0.06, 0.5, 0.26, 0.07),
                           segment(0.5, 0.74, 0.5, 0.94, 0.07), segment(0.06, 0.5, 0.26, 0.5, 0.07), segment(0.74, 0.5, 0.94, 0.5, 0.07))),
    "IcoBankaEnergy": (64, cut(box(0.5, 0.54, 0.2, 0.34, 0.06), polygon((0.54, 0.3), (0.4, 0.56), (0.5, 0.56), (0.46, 0.78), (0.6, 0.5), (0.5, 0.5)))),
    "IcoPetard": (64, union(box(0.42, 0.6, 0.12, 0.28, 0.03), segment(0.46, 0.3, 0.62, 0.14, 0.05), circle(0.66, 0.1, 0.07))),
    "IcoCamera": (64, union(box(0.44, 0.55, 0.3, 0.2, 0.05), polygon((0.72, 0.5), (0.94, 0.36), (0.94, 0.74), (0.72, 0.6)),
                            circle(0.3, 0.26, 0.1), circle(0.55, 0.26, 0.1))),
    "icoGhost": (64, cut(union(circle(0.5, 0.42, 0.3), box(0.5, 0.62, 0.3, 0.2),
                               ), polygon((0.2, 0.86), (0.33, 0.72), (0.46, 0.86)), polygon((0.54, 0.86), (0.67, 0.72), (0.8, 0.86)),
                         circle(0.4, 0.4, 0.06), circle(0.6, 0.4, 0.06))),
    "icoDevil": (64, cut(union(circle(0.5, 0.56, 0.3), polygon((0.24, 0.44), (0.16, 0.08), (0.4, 0.3)), polygon((0.76, 0.44), (0.84, 0.08), (0.6, 0.3))),
                         polygon((0.32, 0.5), (0.46, 0.56), (0.34, 0.6)), polygon((0.68, 0.5), (0.54, 0.56), (0.66, 0.6)),
                         box(0.5, 0.72, 0.12, 0.03, 0.02))),
    "IcoChick": (64, cut(union(circle(0.46, 0.58, 0.3), polygon((0.74, 0.5), (0.94, 0.58), (0.74, 0.66)), polygon((0.4, 0.28), (0.46, 0.14), (0.52, 0.28))),
                         circle(0.56, 0.5, 0.05))),
}


# ---------------------------------------------------------------- PNG output


def render(size, shape):
    rows = []
    n = 4
    edge = 1.0 / size  # one pixel of soft edge
    for py in range(size):
        row = bytearray([0])  # filter: none
        for px in range(size):
            cover = 0.0
            for sy in range(n):
                for sx in range(n):
                    d = shape((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size)
                    cover += max(0.0, min(1.0, 0.5 - d / edge))
            a = int(round(255 * cover / (n * n)))
            row += bytes((255, 255, 255, a))
        rows.append(bytes(row))
    return b"".join(rows)


def write_png(path, size, pixels):
    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    out = os.path.join(content, "UI")
    os.makedirs(out, exist_ok=True)
    for name, (size, shape) in ICONS.items():
        write_png(os.path.join(out, name + ".png"), size, render(size, shape))
        print(os.path.join("UI", name + ".png"))


if __name__ == "__main__":
    main()
