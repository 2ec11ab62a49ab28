#!/usr/bin/env python3
"""Writes the level's surface textures to assets/textures/ as PNG: concrete, brick,
asphalt, metal and camouflage, 256 x 256, each tiling seamlessly.

Everything is procedural from a fixed seed, so running it again gives the same files.
The renderer builds the mip-map chain when it uploads them.
"""
import math
import pathlib
import random
import struct
import zlib

SIZE = 256
OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "textures"


def write_png(path, pixels):
    """pixels: rows of (r, g, b) tuples, 0..255."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


class Noise:
    """Value noise on a wrapping lattice, so every texture tiles."""

    def __init__(self, seed, cells):
        rng = random.Random(seed)
        self.cells = cells
        self.grid = [[rng.random() for _ in range(cells)] for _ in range(cells)]

    def at(self, x, y):
        fx, fy = x * self.cells / SIZE, y * self.cells / SIZE
        x0, y0 = int(fx) % self.cells, int(fy) % self.cells
        x1, y1 = (x0 + 1) % self.cells, (y0 + 1) % self.cells
        tx, ty = fx - int(fx), fy - int(fy)
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        g = self.grid
        top = g[y0][x0] + (g[y0][x1] - g[y0][x0]) * tx
        bottom = g[y1][x0] + (g[y1][x1] - g[y1][x0]) * tx
        return top + (bottom - top) * ty


def fractal(seed, octaves):
    layers = [Noise(seed + i, 4 << i) for i in range(octaves)]

    def at(x, y):
        total, weight, amp = 0.0, 0.0, 1.0
        for layer in layers:
            total += layer.at(x, y) * amp
            weight += amp
            amp *= 0.5
        return total / weight

    return at


def clamp(v):
    return max(0, min(255, int(v)))


def shade(base, k):
    return tuple(clamp(c * k) for c in base)


def image(fn):
    return [[fn(x, y) for x in range(SIZE)] for y in range(SIZE)]


def concrete():
    n = fractal(11, 6)
    rng = random.Random(12)
    pits = {(rng.randrange(SIZE), rng.randrange(SIZE)) for _ in range(400)}
    return image(lambda x, y: shade((178, 176, 170), (0.55 if (x, y) in pits else 0.8) + 0.4 * n(x, y)))


def brick():
    n = fractal(21, 5)
    rows, cols = 8, 4  # bricks 64 x 32, courses offset by half a brick
    rng = random.Random(22)
    tone = [[0.8 + 0.35 * rng.random() for _ in range(cols)] for _ in range(rows)]

    def at(x, y):
        row = y * rows // SIZE
        shift = (SIZE // cols // 2) if row % 2 else 0
        bx = (x + shift) % SIZE
        col = bx * cols // SIZE
        mx, my = bx % (SIZE // cols), y % (SIZE // rows)
        if mx < 3 or my < 3:
            return shade((190, 185, 175), 0.75 + 0.3 * n(x, y))
        return shade((165, 78, 55), tone[row][col] * (0.75 + 0.35 * n(x, y)))

    return image(at)


def asphalt():
    n = fractal(31, 6)
    rng = random.Random(32)
    specks = {(rng.randrange(SIZE), rng.randrange(SIZE)): rng.random() for _ in range(3000)}

    def at(x, y):
        k = 0.65 + 0.45 * n(x, y) + (0.5 * specks[(x, y)] if (x, y) in specks else 0.0)
        return shade((92, 92, 96), k)

    return image(at)


def metal():
    n = fractal(41, 4)
    rng = random.Random(42)
    streak = [0.9 + 0.2 * rng.random() for _ in range(SIZE)]

    def at(x, y):
        k = streak[y] * (0.85 + 0.25 * n(x, y))
        # Panel seams and rivets every 128 pixels.
        if x % 128 < 2 or y % 128 < 2:
            k *= 0.55
        elif (x % 128 - 10) ** 2 + (y % 128 - 10) ** 2 < 10:
            k *= 1.25
        return shade((150, 152, 156), k)

    return image(at)


def camouflage():
    layers = [fractal(51, 4), fractal(61, 4), fractal(71, 4)]
    colours = [(96, 104, 62), (62, 70, 42), (120, 108, 74), (40, 40, 32)]

    def at(x, y):
        if layers[2](x, y) > 0.6:
            c = colours[3]
        elif layers[1](x, y) > 0.55:
            c = colours[2]
        elif layers[0](x, y) > 0.5:
            c = colours[1]
        else:
            c = colours[0]
        return shade(c, 0.92 + 0.1 * math.sin(x * 0.9 + y * 0.7))

    return image(at)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, make in [("concrete", concrete), ("brick", brick), ("asphalt", asphalt), ("metal", metal),
                       ("camouflage", camouflage)]:
        write_png(OUT / f"{name}.png", make())


if __name__ == "__main__":
    main()
