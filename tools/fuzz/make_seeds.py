"""Writes small seed PNGs and lists for the fuzz targets (stdlib only)."""
import struct, sys, zlib, os

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)

def png(width, height, colour, depth, rows, interlace=0, extra=b""):
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + extra + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")

out = sys.argv[1]
os.makedirs(out + "/png", exist_ok=True)
os.makedirs(out + "/list", exist_ok=True)
os.makedirs(out + "/settings", exist_ok=True)
os.makedirs(out + "/script", exist_ok=True)
seeds = {
    "rgba": png(2, 2, 6, 8, b"\0" + b"\xff\0\0\xff" * 2 + b"\0" + b"\0\xff\0\x80" * 2),
    "rgb": png(3, 1, 2, 8, b"\0" + b"\x10\x20\x30" * 3),
    "grey1": png(8, 2, 0, 1, b"\0\xaa\0\x55"),
    "palette": png(2, 1, 3, 8, b"\0\0\1", extra=chunk(b"PLTE", b"\xff\0\0\0\0\xff") + chunk(b"tRNS", b"\x80")),
    "grey16": png(1, 1, 4, 16, b"\0\x12\x34\xff\xff"),
    "text": png(1, 1, 6, 8, b"\0\0\0\0\0", extra=chunk(b"zTXt", b"k\0\0" + zlib.compress(b"x" * 1000))),
    "interlaced": png(3, 3, 2, 8, b"\0\0\0\0" + b"\0\0\0\0" * 2 + b"\0" + b"\0" * 9 + b"\0" * 2, interlace=1),
}
for name, data in seeds.items():
    open(f"{out}/png/{name}.png", "wb").write(data)
lists = {
    "three": b"com.a.one\ncom.b.two\ncom.c.three",
    "final_feed": b"com.a.one\ncom.b.two\n",
    "crlf": b"com.a.one\r\ncom.b.two\r\n",
    "hostile": b"com.a;rm -rf\n\"quoted\".id\n$(x).y\n../../etc\n",
    "empty": b"",
}
for name, data in lists.items():
    open(f"{out}/list/{name}.txt", "wb").write(data)

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
open(f"{out}/settings/shipped.conf", "wb").write(open(os.path.join(root, "assets", "settings.conf"), "rb").read())
open(f"{out}/settings/broken.conf", "wb").write(b"promotionServer = file:///etc\nwebTimeout = -1\n= x\n")
scripts = os.path.join(root, "tests", "scenarios")
for name in sorted(os.listdir(scripts))[:8]:
    if name.endswith(".script"):
        open(f"{out}/script/{name}", "wb").write(open(os.path.join(scripts, name), "rb").read())
open(f"{out}/script/hostile.script", "wb").write(b'profile int "Day1 Reward 1\nwait 1e400\nprofile float Music nan\nframes -0\n')
