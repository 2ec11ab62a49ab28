#!/usr/bin/env python3
"""Writes the props' texture, assets/textures/props.png: 8 x 8 swatches of 32 pixels
(paint, glass, rubber, planks, sandbag cloth, kerb stone, awnings ...), in the order of
level_look::Swatch (content/PropMeshes.h). Props take their surfaces from it by their
own texture coordinates, so every prop of a street shares one texture and one draw.

Procedural from a fixed seed: running it again gives the same file.
"""
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from generate_textures import OUT, SIZE, clamp, fractal, write_png  # noqa: E402

CELL = 32

# (base colour, pattern): pattern is one of plain, paint, glass, planks, cloth, stone,
# stripes, lamp, joints.
SWATCHES = [
    ((150, 28, 24), "paint"),     # car red
    ((36, 62, 120), "paint"),     # car blue
    ((214, 214, 206), "paint"),   # car white
    ((150, 154, 158), "paint"),   # car silver
    ((48, 84, 52), "paint"),      # car green
    ((44, 58, 70), "glass"),      # glass
    ((26, 26, 28), "cloth"),      # rubber
    ((190, 192, 196), "paint"),   # chrome
    ((250, 240, 200), "lamp"),    # headlight
    ((200, 30, 24), "lamp"),      # tail light
    ((160, 40, 30), "barrel"),    # barrel red
    ((40, 70, 130), "barrel"),    # barrel blue
    ((82, 92, 50), "barrel"),     # barrel olive
    ((150, 112, 70), "planks"),   # planks
    ((96, 70, 44), "planks"),     # dark planks
    ((170, 150, 108), "cloth"),   # sandbag
    ((120, 124, 128), "stone"),   # steel
    ((44, 70, 50), "paint"),      # green paint
    ((196, 194, 186), "joints"),  # kerb stone
    ((232, 230, 220), "stone"),   # road paint, white
    ((226, 180, 40), "stone"),    # road paint, yellow
    ((70, 44, 30), "planks"),     # door
    ((206, 200, 186), "stone"),   # trim
    ((30, 40, 52), "glass"),      # shop glass
    ((170, 34, 30), "stripes"),   # awning red
    ((36, 110, 60), "stripes"),   # awning green
    ((40, 70, 140), "stripes"),   # awning blue
    ((34, 34, 40), "sign"),       # sign board
    ((168, 164, 156), "stone"),   # balcony concrete
    ((84, 96, 58), "planks"),     # army crate
    ((100, 106, 80), "cloth"),    # tarp
    ((120, 70, 40), "stone"),     # rust
]


def shade(c, k):
    return tuple(clamp(v * k) for v in c)


def swatch(base, pattern, seed):
    grain = fractal(seed, 4)
    cells = []
    for y in range(CELL):
        row = []
        for x in range(CELL):
            n = grain(x * 8, y * 8)  # the noise lattice spans the whole texture; take a patch
            k = 1.0
            if pattern == "paint":
                k = 0.94 + 0.1 * n + 0.08 * (1 - y / CELL)
            elif pattern == "glass":
                k = 0.8 + 0.5 * max(0.0, math.sin((x + y) * 0.25)) * (1 - y / CELL)
            elif pattern == "planks":
                k = (0.8 if y % 8 == 0 else 1.0) * (0.85 + 0.3 * n) * (0.95 + 0.05 * math.sin(x * 1.7 + y))
            elif pattern == "cloth":
                k = 0.85 + 0.25 * n + (0.05 if (x + y) % 2 else -0.05)
            elif pattern == "stone":
                k = 0.86 + 0.28 * n
            elif pattern == "joints":
                k = (0.7 if x % 16 == 0 else 1.0) * (0.88 + 0.24 * n)
            elif pattern == "stripes":
                band = (x // 4) % 2
                c = base if band else (226, 222, 210)
                row.append(shade(c, 0.9 + 0.15 * n))
                continue
            elif pattern == "lamp":
                k = 1.0 + 0.1 * n
            elif pattern == "barrel":
                k = (0.75 if y % 11 == 0 else 1.0) * (0.85 + 0.3 * n)
            elif pattern == "sign":
                c = (226, 214, 170) if 10 <= y <= 21 and 3 <= x <= 28 and (x // 3) % 3 != 2 else base
                row.append(shade(c, 0.92 + 0.15 * n))
                continue
            row.append(shade(base, k))
        cells.append(row)
    return cells


def main():
    pixels = [[(0, 0, 0)] * SIZE for _ in range(SIZE)]
    for i, (base, pattern) in enumerate(SWATCHES):
        cells = swatch(base, pattern, 500 + i)
        left, top = (i % 8) * CELL, (i // 8) * CELL
        for y in range(CELL):
            pixels[top + y][left:left + CELL] = cells[y]
    OUT.mkdir(parents=True, exist_ok=True)
    write_png(OUT / "props.png", pixels)


if __name__ == "__main__":
    main()
