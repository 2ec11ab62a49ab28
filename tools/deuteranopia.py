#!/usr/bin/env python3
"""Shows a picture as a player with deuteranopia (no working green cones) sees it.

    tools/deuteranopia.py IN.png OUT.png [--severity S]

Each pixel is taken to linear light, multiplied by the deuteranopia matrix of Machado,
Oliveira and Fernandes (2009) at the given severity (1: full dichromacy, the default;
0: normal vision), and taken back to sRGB. Reads and writes 8-bit RGB, RGBA, grey and
grey-alpha PNGs, not interlaced, with nothing but the standard library.
"""

import argparse
import struct
import sys
import zlib

# Machado et al. 2009, deuteranomaly at severities 0.0, 0.1, ... 1.0 (linear RGB).
MATRICES = [
    ((1.000000, 0.000000, -0.000000), (0.000000, 1.000000, 0.000000), (-0.000000, -0.000000, 1.000000)),
    ((0.866435, 0.177704, -0.044139), (0.049567, 0.939063, 0.011370), (-0.003453, 0.007233, 0.996220)),
    ((0.760729, 0.319078, -0.079807), (0.090568, 0.889315, 0.020117), (-0.006027, 0.013325, 0.992702)),
    ((0.675425, 0.433850, -0.109275), (0.125303, 0.847755, 0.026942), (-0.007950, 0.018572, 0.989378)),
    ((0.605511, 0.528560, -0.134071), (0.155318, 0.812366, 0.032316), (-0.009376, 0.023176, 0.986200)),
    ((0.547494, 0.607765, -0.155259), (0.181692, 0.781742, 0.036566), (-0.010410, 0.027275, 0.983136)),
    ((0.498864, 0.674741, -0.173604), (0.205199, 0.754872, 0.039929), (-0.011131, 0.030969, 0.980162)),
    ((0.457771, 0.731899, -0.189670), (0.226409, 0.731012, 0.042579), (-0.011595, 0.034333, 0.977261)),
    ((0.422823, 0.781057, -0.203881), (0.245752, 0.709602, 0.044646), (-0.011843, 0.037423, 0.974421)),
    ((0.392952, 0.823610, -0.216562), (0.263559, 0.690210, 0.046232), (-0.011910, 0.040281, 0.971630)),
    ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413), (-0.011820, 0.042940, 0.968881)),
]

SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}  # colour type: grey, RGB, grey-alpha, RGBA


def matrix(severity):
    """The matrix for a severity in [0, 1], between the two nearest of the table."""
    at = max(0.0, min(1.0, severity)) * 10
    low = int(at)
    high = min(low + 1, 10)
    t = at - low
    return [[a + (b - a) * t for a, b in zip(ra, rb)] for ra, rb in zip(MATRICES[low], MATRICES[high])]


def to_linear(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def to_srgb(c):
    c = max(0.0, min(1.0, c))
    c = c * 12.92 if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055
    return int(round(c * 255))


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(SIGNATURE):
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, [], None
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if header is None:
        raise ValueError(f"{path}: no header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in CHANNELS or interlace:
        raise ValueError(f"{path}: only 8-bit grey, RGB and RGBA pictures without interlacing")
    channels = CHANNELS[colour]
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                guess = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + guess) & 255
        rows.append(line)
        previous = line
    # Everything as RGBA.
    pixels = []
    for line in rows:
        out = bytearray()
        for x in range(width):
            px = line[x * channels:(x + 1) * channels]
            if channels == 1:
                out += bytes((px[0], px[0], px[0], 255))
            elif channels == 2:
                out += bytes((px[0], px[0], px[0], px[1]))
            elif channels == 3:
                out += px + b"\xff"
            else:
                out += px
        pixels.append(out)
    return width, height, pixels


def write_png(path, width, height, pixels):
    raw = b"".join(b"\x00" + bytes(line) for line in pixels)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def simulate(pixels, m):
    linear = [to_linear(c) for c in range(256)]
    cache = {}
    out = []
    for line in pixels:
        row = bytearray(line)
        for i in range(0, len(row), 4):
            key = (row[i], row[i + 1], row[i + 2])
            seen = cache.get(key)
            if seen is None:
                r, g, b = linear[key[0]], linear[key[1]], linear[key[2]]
                seen = tuple(to_srgb(m[k][0] * r + m[k][1] * g + m[k][2] * b) for k in range(3))
                cache[key] = seen
            row[i:i + 3] = bytes(seen)
        out.append(row)
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("input")
    parser.add_argument("output")
    parser.add_argument("--severity", type=float, default=1.0, help="0 (normal vision) to 1 (deuteranopia)")
    args = parser.parse_args()
    try:
        width, height, pixels = read_png(args.input)
    except (OSError, ValueError, zlib.error) as e:
        print(f"deuteranopia.py: {e}", file=sys.stderr)
        return 1
    write_png(args.output, width, height, simulate(pixels, matrix(args.severity)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
