#!/usr/bin/env python3
"""Builds the weapons in hand from the same side views the interface draws (weapons.py).

Each flat part of a side view becomes a solid: a long thin bar becomes a round barrel or
tube, a rectangle a block, a polygon or outline a slab cut to its shape, a circle a knob
across the weapon. Slabs of the furniture are a little thinner than the receiver, and a
part drawn later stands a hair proud of the ones under it, as it sits on top in the picture.

Writes, from nothing but this file and weapons.py (a rerun gives the same bytes):
  render/WeaponShapes.inc    the solids of the twelve weapons, in metres
  kit/WeaponMuzzles.inc      each weapon's muzzle, ejection port and kind of reload
  assets/textures/weapon.png the finishes, one band each, with worn edges
  assets/textures/mark.png   the mark a shot leaves on a wall

    python3 tools/art/make_view_models.py [--check]

--check writes nothing and exits 1 when a committed file differs from what it would write.
"""

import argparse
import math
import os
import random
import re
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import weapons  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# Finishes, in the order of the bands of the texture (and of the Finish enum).
FINISHES = ["Gunmetal", "Steel", "Black", "Wood", "Red", "Teal", "Olive", "Glass"]
SHADE_FINISH = {"metal": "Gunmetal", "light": "Steel", "dark": "Black", "wood": "Wood", "glass": "Glass"}
ACCENT_FINISH = {9: "Teal", 10: "Olive", 12: "Red"}

# Per weapon: the top of the grip in the side view's pixels (the hand, and the model's
# origin), the length from end to end in metres, the receiver's width in metres, and
# how it reloads: "Drop" a magazine falls out and a new one goes in, "Shells" rounds go
# in one by one, "Swing" the revolver's cylinder swings out.
LAYOUT = {
    1: ((85, 104), 0.22, 0.030, "Drop"),
    2: ((178, 104), 0.98, 0.046, "Shells"),
    3: ((184, 102), 0.68, 0.046, "Drop"),
    4: ((249, 106), 0.88, 0.046, "Drop"),
    5: ((230, 114), 0.84, 0.042, "Drop"),
    6: ((186, 104), 1.10, 0.046, "Drop"),
    7: ((66, 104), 0.19, 0.036, "Swing"),
    8: ((217, 114), 0.42, 0.042, "Drop"),
    9: ((249, 106), 0.88, 0.046, "Drop"),
    10: ((172, 104), 1.20, 0.060, "Drop"),
    11: ((120, 100), 0.56, 0.052, "Shells"),
    12: ((230, 114), 0.84, 0.042, "Drop"),
}

# The part (by its place in the side view) that moves in a reload: the magazine, or the
# revolver's cylinder. Weapons whose magazine hides in the grip get one drawn below it.
LOOSE_PART = {3: 6, 4: 4, 5: 6, 6: 4, 7: 3, 9: 4, 10: 4, 12: 6}
GRIP_MAGAZINE = {1: (54, 196, 52, 10), 8: (194, 200, 36, 10)}
# The deep venture's drum, in place of the curved magazine: centre and radius in pixels.
DRUM = {9: (312, 150, 40)}
# Where a shell goes in, in the side view's pixels: under the receiver, or into the breech.
SHELL_PORT = {2: (206, 104), 11: (232, 80)}


def parse_outline(d):
    """The first closed outline of an SVG path made of M, L, h, v, q and z; None for arcs."""
    tokens = re.findall(r"[MLHVQZAmlhvqza]|-?\d*\.?\d+", d)
    points, x, y, i, cmd = [], 0.0, 0.0, 0, None
    while i < len(tokens):
        t = tokens[i]
        if t.isalpha():
            cmd = t
            i += 1
            if cmd in "Zz":
                return points
            continue
        if cmd in "aA":
            return None
        nums = lambda k: [float(v) for v in tokens[i:i + k]]  # noqa: E731
        if cmd in "ML":
            x, y = nums(2)
            i += 2
        elif cmd in "ml":
            dx, dy = nums(2)
            x, y = x + dx, y + dy
            i += 2
        elif cmd == "h":
            x += nums(1)[0]
            i += 1
        elif cmd == "v":
            y += nums(1)[0]
            i += 1
        elif cmd == "q":
            cx, cy, ex, ey = nums(4)
            sx, sy = x, y
            for k in (1, 2, 3):
                s = k / 3.0
                points.append(((1 - s) ** 2 * sx + 2 * (1 - s) * s * (sx + cx) + s * s * (sx + ex),
                               (1 - s) ** 2 * sy + 2 * (1 - s) * s * (sy + cy) + s * s * (sy + ey)))
            x, y = sx + ex, sy + ey
            i += 4
            continue
        else:
            return None
        points.append((x, y))
    return points


def area(points):
    return 0.5 * sum(points[i][0] * points[i - 1][1] - points[i - 1][0] * points[i][1] for i in range(len(points)))


def dedupe(points):
    out = []
    for p in points:
        if not out or abs(p[0] - out[-1][0]) > 1e-6 or abs(p[1] - out[-1][1]) > 1e-6:
            out.append(p)
    if len(out) > 1 and abs(out[0][0] - out[-1][0]) < 1e-6 and abs(out[0][1] - out[-1][1]) < 1e-6:
        out.pop()
    return out


def solids(number):
    """The weapon's solids: dicts with shape, finish, role, width and its shape's numbers."""
    parts = weapons.WEAPONS[number]
    (ax, ay), length, body, _ = LAYOUT[number]
    x0, _, x1, _ = weapons.extent(parts)
    scale = length / (x1 - x0)

    def zy(px, py):  # side view pixels to the model's (z forward, y up), in metres
        return ((px - ax) * scale, (ay - py) * scale)

    out = []
    for index, (kind, shade, g) in enumerate(parts):
        finish = ACCENT_FINISH.get(number, "Olive") if shade == "accent" else SHADE_FINISH[shade]
        role = "Loose" if LOOSE_PART.get(number) == index else "Fixed"
        proud = 0.0004 * index
        if role == "Loose" and number in DRUM:
            cx, cy, r = DRUM[number]
            z, yc = zy(cx, cy)
            out.append(dict(shape="Knob", finish="Black", role=role, width=body * 1.5,
                            nums=[yc, z, 2 * r * scale, 2 * r * scale]))
            continue
        if kind == "rect":
            x, y, w, h, _ = g
            z, yc = zy(x + w / 2, y + h / 2)
            # Barrels, tubes and scopes are round; a slide or receiver (light steel) is not.
            thin = (w >= 4 * h and h * scale <= 0.032) or (w >= 6 * h and h * scale <= 0.05)
            if thin and shade != "light":
                out.append(dict(shape="Rod", finish=finish, role=role, width=h * scale + proud,
                                nums=[yc, z, h * scale, w * scale]))
            else:
                width = min(h * scale, body) if shade in ("metal", "light") else body * (0.6 if h < 14 else 0.9)
                out.append(dict(shape="Box", finish=finish, role=role, width=width + proud,
                                nums=[yc, z, h * scale, w * scale]))
        elif kind == "circle":
            cx, cy, r = g
            z, yc = zy(cx, cy)
            out.append(dict(shape="Knob", finish=finish, role=role, width=body * 1.1 + proud,
                            nums=[yc, z, 2 * r * scale, 2 * r * scale]))
        else:
            points = g if kind == "poly" else parse_outline(g[0])
            if not points:
                continue
            points = dedupe(points)
            if area(points) < 0:  # counter-clockwise seen from the right (+x), y up
                points.reverse()
            ext_h = max(p[1] for p in points) - min(p[1] for p in points)
            thin = kind == "path" and ext_h < 45
            width = 0.006 if thin else body * 0.82
            out.append(dict(shape="Prism", finish=finish, role=role, width=width + proud,
                            points=[zy(px, py) for px, py in points]))
    if number in GRIP_MAGAZINE:
        x, y, w, h = GRIP_MAGAZINE[number]
        z, yc = zy(x + w / 2, y + h / 2)
        out.append(dict(shape="Box", finish="Black", role="Loose", width=body * 0.7,
                        nums=[yc, z, h * scale, w * scale]))
    if number in SHELL_PORT:
        px, py = SHELL_PORT[number]
        z, yc = zy(px, py)
        # A red shell with a brass head, lying along the barrel, at rest where it goes in.
        out.append(dict(shape="Rod", finish="Red", role="Shell", width=0.02, nums=[yc - 0.012, z + 0.01, 0.02, 0.05]))
        out.append(dict(shape="Rod", finish="Steel", role="Shell", width=0.021, nums=[yc - 0.012, z - 0.02, 0.021, 0.012]))
    return out


def muzzle_and_port(number):
    parts = weapons.WEAPONS[number]
    (ax, ay), length, _, style = LAYOUT[number]
    x0, _, x1, _ = weapons.extent(parts)
    scale = length / (x1 - x0)
    # The muzzle: the middle of the part that reaches furthest forward.
    best = None
    for kind, _, g in parts:
        if kind == "rect":
            x, y, w, h, _ = g
            if best is None or x + w > best[0]:
                best = (x + w, y + h / 2)
    # A hair beyond the muzzle, where the flash burns.
    mz, my = (best[0] - ax) * scale + 0.03, (ay - best[1]) * scale
    # The ejection port: over the grip, a little ahead, at the height of the bore.
    pz, py = 0.06 if length > 0.3 else 0.02, my + 0.01
    return (my, mz), (py, pz), style


def fmt(v):
    s = "%.4f" % v
    return ("0.0" if s in ("0.0000", "-0.0000") else s.rstrip("0")) + "f"


def shapes_source():
    lines = [
        "// Made by tools/art/make_view_models.py from the weapons' side views: change that and run it again.",
        "// weapon, shape, finish, role, width across (x); then for a box or rod: centre y, z and size y, z",
        "// (a rod lies along z, a knob along x); for a prism: its first point and count in kOutline.",
        "constexpr ShapePart kShapes[] = {",
    ]
    outline = []
    for number in sorted(weapons.WEAPONS):
        for s in solids(number):
            if s["shape"] == "Prism":
                first = len(outline) // 2
                for z, y in s["points"]:
                    outline += [z, y]
                extra = "0.0f, 0.0f, 0.0f, 0.0f, %d, %d" % (first, len(s["points"]))
            else:
                extra = ", ".join(fmt(v) for v in s["nums"]) + ", 0, 0"
            lines.append("    {%d, S::%s, F::%s, R::%s, %s, %s}," % (number, s["shape"], s["finish"], s["role"],
                                                                   fmt(s["width"]), extra))
    lines.append("};")
    lines.append("")
    lines.append("// Outlines of the prisms, (z, y) pairs, counter-clockwise seen from the right.")
    lines.append("constexpr float kOutline[] = {")
    for i in range(0, len(outline), 8):
        lines.append("    " + ", ".join(fmt(v) for v in outline[i:i + 8]) + ",")
    lines.append("};")
    return "\n".join(lines) + "\n"


def muzzles_source():
    lines = [
        "// Made by tools/art/make_view_models.py from the weapons' side views: change that and run it again.",
        "// Per weapon 1 to 12, in the model's space (y up, z forward, metres): the muzzle, the",
        "// ejection port, and how it reloads.",
        "constexpr WeaponPoints kWeaponPoints[] = {",
    ]
    for number in sorted(weapons.WEAPONS):
        (my, mz), (py, pz), style = muzzle_and_port(number)
        lines.append("    {{0.0f, %s, %s}, {0.02f, %s, %s}, ReloadStyle::%s}," % (fmt(my), fmt(mz), fmt(py), fmt(pz), style))
    lines.append("};")
    return "\n".join(lines) + "\n"


# --- the finishes' texture: 256 x 256, eight bands of 32 rows ------------------------

SIZE = 256
BAND = 32
BASES = {
    "Gunmetal": (96, 102, 110),
    "Steel": (168, 172, 178),
    "Black": (46, 48, 52),
    "Wood": (128, 78, 42),
    "Red": (170, 36, 40),
    "Teal": (40, 140, 156),
    "Olive": (104, 116, 66),
    "Glass": (40, 70, 96),
}


def png(width, height, rows, channels):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    colour = 6 if channels == 4 else 2
    header = struct.pack(">IIBBBBB", width, height, 8, colour, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def finishes_texture():
    rng = random.Random(1807)
    grain = [rng.random() for _ in range(SIZE * 4)]
    rows = []
    for y in range(SIZE):
        band = FINISHES[y // BAND]
        v = (y % BAND + 0.5) / BAND  # 0 and 1 are a part's edges
        edge = max(0.0, 1.0 - min(v, 1.0 - v) * 7.0)  # worn, catching the light
        base = BASES[band]
        row = []
        for x in range(SIZE):
            n = rng.random()
            if band == "Wood":
                # Grain along the part, wavering, with darker late wood.
                w = math.sin((v * 9.0 + math.sin(x * 0.045 + v * 3.0) * 0.6) * math.pi * 2.0)
                k = 0.82 + 0.16 * w + 0.06 * n + 0.1 * grain[(x // 3 + y * 7) % len(grain)] - 0.08
            elif band == "Steel":
                k = 0.86 + 0.12 * grain[(y * 13 + x // 64) % len(grain)] + 0.05 * n  # brushed streaks
            elif band == "Glass":
                k = 0.7 + 0.8 * max(0.0, 1.0 - abs(v - 0.3) * 5.0) + 0.02 * n
            else:
                k = 0.9 + 0.14 * n - (0.1 if (x + y * 3) % 17 == 0 else 0.0)  # stipple of the finish
            k += edge * (0.35 if band in ("Black", "Gunmetal", "Red", "Teal", "Olive") else 0.15)
            row += [max(0, min(255, int(c * k))) for c in base]
        rows.append(row)
    return png(SIZE, SIZE, rows, 3)


def mark_texture():
    """A bullet's mark, 64 x 64 with alpha: a black hole, chipped light rim, soot fading out."""
    size = 64
    rng = random.Random(64)
    cracks = [rng.random() * math.tau for _ in range(7)]
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = (x + 0.5) / size - 0.5, (y + 0.5) / size - 0.5
            r = math.hypot(dx, dy) * 2.0  # 1 at the square's inscribed circle
            a = math.atan2(dy, dx)
            ragged = 0.08 * math.sin(a * 5.0 + 1.3) + 0.05 * math.sin(a * 11.0) + 0.04 * rng.random()
            crack = max(max(0.0, 1.0 - abs(math.remainder(a - c, math.tau)) * 40.0 * r) for c in cracks)
            if r < 0.16 + ragged * 0.5:
                c, alpha = 12, 255
            elif r < 0.42 + ragged:
                k = 0.75 + 0.25 * rng.random()
                c, alpha = int(200 * k * (1.0 - 0.6 * crack)), 235
            else:
                fade = max(0.0, 1.0 - (r - 0.42 - ragged) / 0.5)
                c, alpha = int(40 + 40 * rng.random()), int(255 * 0.8 * fade * fade + 200 * crack * fade)
            row += [c, c, c, max(0, min(255, alpha))]
        rows.append(row)
    return png(size, size, rows, 4)


def outputs():
    return {
        os.path.join(ROOT, "render", "WeaponShapes.inc"): shapes_source().encode(),
        os.path.join(ROOT, "kit", "WeaponMuzzles.inc"): muzzles_source().encode(),
        os.path.join(ROOT, "assets", "textures", "weapon.png"): finishes_texture(),
        os.path.join(ROOT, "assets", "textures", "mark.png"): mark_texture(),
    }


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="compare with the committed files, write nothing")
    args = ap.parse_args()
    stale = []
    for path, data in outputs().items():
        old = open(path, "rb").read() if os.path.exists(path) else None
        if old == data:
            continue
        if args.check:
            stale.append(os.path.relpath(path, ROOT))
        else:
            with open(path, "wb") as f:
                f.write(data)
    for path in stale:
        print("%s is not what tools/art/make_view_models.py makes: run it again" % path)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
