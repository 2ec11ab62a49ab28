#!/usr/bin/env python3
"""Draws the game's pictures as SVG and rasterises them with rsvg-convert into assets/.

Every picture is a function of this file (and weapons.py), so a change here and a
rerun regenerate the PNGs: python3 tools/art/make_art.py [--keep-svg DIR] [NAME_FILTER]
Sizes are pixels at the user interface's 1920x1080 reference.
"""

import argparse
import concurrent.futures
import math
import os
import subprocess
import sys
import tempfile

import weapons

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")

DISPLAY = "Bebas Neue"
BODY = "Roboto"

ORANGE = ("#ffb43c", "#f06a0c", "#7a3003")
SLATE = ("#3d4b5e", "#1c2531", "#070b10")
GREEN = ("#63e68a", "#1c9646", "#0a4a20")
RED = ("#ff5a5f", "#c21d26", "#5a0508")
BLUE = ("#4fa8ff", "#1559c7", "#06265c")
# The player's health: a green toward blue, so that with red-green colour blindness it is
# never taken for a soldier's red bar.
TEAL = ("#5ef0d8", "#0e9fae", "#054650")
GOLD = ("#ffe37a", "#e0a019", "#6b4300")

COMMON_DEFS = """
<linearGradient id="metal" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#7c8794"/><stop offset="0.45" stop-color="#3a424c"/><stop offset="1" stop-color="#1b1f25"/>
</linearGradient>
<linearGradient id="light" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#c9d1da"/><stop offset="0.5" stop-color="#7d8792"/><stop offset="1" stop-color="#454c55"/>
</linearGradient>
<linearGradient id="dark" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#3b4048"/><stop offset="1" stop-color="#101216"/>
</linearGradient>
<linearGradient id="wood" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#b8743f"/><stop offset="0.6" stop-color="#7c4520"/><stop offset="1" stop-color="#4a2710"/>
</linearGradient>
<linearGradient id="glass" x1="0" y1="0" x2="1" y2="1">
  <stop offset="0" stop-color="#9fe8ff"/><stop offset="1" stop-color="#1f5f8f"/>
</linearGradient>
<filter id="shadow" x="-20%" y="-20%" width="140%" height="160%">
  <feGaussianBlur in="SourceAlpha" stdDeviation="4"/><feOffset dy="5" result="b"/>
  <feComponentTransfer><feFuncA type="linear" slope="0.55"/></feComponentTransfer>
  <feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge>
</filter>
<filter id="soft" x="-20%" y="-20%" width="140%" height="140%">
  <feGaussianBlur stdDeviation="2.5"/>
</filter>
<filter id="glow" x="-50%" y="-50%" width="200%" height="200%">
  <feGaussianBlur stdDeviation="6"/>
</filter>
"""


def gradient(gid, top, bottom, vertical=True):
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def document(w, h, body, defs="", view=None):
    box = view or f"0 0 {w} {h}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{box}">'
            f"<defs>{COMMON_DEFS}{defs}</defs>{body}</svg>")


def text(x, y, s, size, fill="#ffffff", family=DISPLAY, anchor="middle", weight="bold", spacing=2, extra=""):
    # y is the middle of the capitals; the baseline sits half a cap height below it.
    baseline = y + size * (0.35 if family == DISPLAY else 0.36)
    return (f'<text x="{x}" y="{baseline:.1f}" font-family="{family}" font-size="{size}" font-weight="{weight}" '
            f'letter-spacing="{spacing}" text-anchor="{anchor}" fill="{fill}" {extra}>{s}</text>')


def shadowed_text(x, y, s, size, fill="#ffffff", **kw):
    return text(x + 2, y + 3, s, size, fill="#000000", extra='opacity="0.45"', **kw) + text(x, y, s, size, fill, **kw)


# --- buttons and plates ----------------------------------------------------------------

def plate(w, h, colours, radius=16, inset=4, gid="face"):
    top, bottom, edge = colours
    defs = gradient(gid, top, bottom)
    body = (f'<rect x="{inset}" y="{inset + 4}" width="{w - 2 * inset}" height="{h - 2 * inset - 4}" rx="{radius}" fill="{edge}"/>'
            f'<rect x="{inset}" y="{inset}" width="{w - 2 * inset}" height="{h - 2 * inset - 6}" rx="{radius}" fill="url(#{gid})" '
            f'stroke="{edge}" stroke-width="3"/>'
            f'<rect x="{inset + 8}" y="{inset + 5}" width="{w - 2 * inset - 16}" height="{(h - 2 * inset) * 0.32:.1f}" '
            f'rx="{radius * 0.7:.1f}" fill="#ffffff" opacity="0.18"/>')
    return defs, body


def button(w, h, caption, colours, icon="", size=None):
    defs, body = plate(w, h, colours)
    size = size or int(h * 0.52)
    cx = w / 2 + (h * 0.28 if icon else 0)
    body += icon + (shadowed_text(cx, h / 2 - 3, caption, size) if caption else "")
    return document(w, h, body, defs)


def icon_at(x, y, scale, shape, fill="#ffffff"):
    return f'<g transform="translate({x},{y}) scale({scale})" fill="{fill}">{shape}</g>'


# Icon shapes on a 100x100 box centred at 0,0.
ICONS = {
    "play": '<path d="M-28 -38 L40 0 L-28 38 Z"/>',
    "back": '<path d="M18 -40 L-26 0 L18 40 L30 28 L-0 0 L30 -28 Z"/>',
    "next": '<path d="M-18 -40 L26 0 L-18 40 L-30 28 L0 0 L-30 -28 Z"/>',
    "cross": '<path d="M-30 -40 L0 -10 L30 -40 L40 -30 L10 0 L40 30 L30 40 L0 10 L-30 40 L-40 30 L-10 0 L-40 -30 Z"/>',
    "pause": '<rect x="-30" y="-38" width="20" height="76" rx="4"/><rect x="10" y="-38" width="20" height="76" rx="4"/>',
    "home": '<path d="M0 -42 L46 0 L32 0 L32 40 L10 40 L10 14 L-10 14 L-10 40 L-32 40 L-32 0 L-46 0 Z"/>',
    "restart": ('<path d="M0 -38 A38 38 0 1 1 -36 12 L-22 8 A24 24 0 1 0 0 -24 Z"/>'
                '<path d="M-6 -52 L22 -31 L-6 -10 Z"/>'),
    "star": '<path d="M0 -46 L13 -14 L46 -13 L20 8 L29 42 L0 22 L-29 42 L-20 8 L-46 -13 L-13 -14 Z"/>',
    "grid": ''.join(f'<rect x="{x}" y="{y}" width="24" height="24" rx="5"/>' for x in (-40, -12, 16) for y in (-40, -12, 16)),
    "gear": ('<path d="' + ' '.join(
        f"{'M' if i == 0 else 'L'}{(44 if i % 4 in (1, 2) else 32) * math.cos(i * math.pi / 16):.1f} "
        f"{(44 if i % 4 in (1, 2) else 32) * math.sin(i * math.pi / 16):.1f}" for i in range(32)) + ' Z"/>'
             '<circle r="14" fill="#1c2531"/>'),
    "gift": ('<rect x="-40" y="-14" width="80" height="54" rx="4"/><rect x="-46" y="-30" width="92" height="20" rx="4"/>'
             '<rect x="-7" y="-30" width="14" height="70" fill="#c21d26"/>'
             '<path d="M0 -30 C-30 -60 -44 -30 -6 -30 Z M0 -30 C30 -60 44 -30 6 -30 Z"/>'),
    "cart": ('<path d="M-46 -34 L-30 -34 L-18 16 L34 16 L44 -20 L-24 -20" fill="none" stroke="currentColor" '
             'stroke-width="9" stroke-linejoin="round"/><circle cx="-12" cy="32" r="8"/><circle cx="28" cy="32" r="8"/>'),
    "target": ('<circle r="36" fill="none" stroke="currentColor" stroke-width="8"/><circle r="8"/>'
               '<rect x="-4" y="-50" width="8" height="24"/><rect x="-4" y="26" width="8" height="24"/>'
               '<rect x="-50" y="-4" width="24" height="8"/><rect x="26" y="-4" width="24" height="8"/>'),
    "tick": '<path d="M-40 0 L-14 26 L40 -30 L30 -40 L-14 6 L-30 -10 Z"/>',
    "lock": ('<path d="M-22 -10 L-22 -26 A22 22 0 0 1 22 -26 L22 -10 L12 -10 L12 -26 A12 12 0 0 0 -12 -26 L-12 -10 Z"/>'
             '<rect x="-32" y="-12" width="64" height="52" rx="8"/><circle cy="10" r="7" fill="#1c2531"/>'),
    "up": '<path d="M-40 18 L0 -24 L40 18 L28 30 L0 0 L-28 30 Z"/>',
    "down": '<path d="M-40 -24 L0 18 L40 -24 L28 -36 L0 -6 L-28 -36 Z"/><rect x="-40" y="28" width="80" height="12" rx="4"/>',
}


def icon_button(w, caption_icon, colours, round_shape=True):
    top, bottom, edge = colours
    r = w / 2 - 6
    defs = gradient("face", top, bottom)
    body = (f'<circle cx="{w / 2}" cy="{w / 2 + 4}" r="{r}" fill="{edge}"/>'
            f'<circle cx="{w / 2}" cy="{w / 2}" r="{r}" fill="url(#face)" stroke="{edge}" stroke-width="3"/>'
            f'<ellipse cx="{w / 2}" cy="{w * 0.3}" rx="{r * 0.75}" ry="{r * 0.35}" fill="#ffffff" opacity="0.16"/>'
            + icon_at(w / 2, w / 2, w / 170, ICONS[caption_icon]))
    return document(w, w, body, defs)


# --- weapons ---------------------------------------------------------------------------

def weapon_shapes(number, flat):
    parts = weapons.WEAPONS[number]
    accent = weapons.ACCENTS.get(number, ("#5b6470", "#20252c"))
    out = []
    for kind, shade, g in parts:
        fill = "#ffffff" if flat else f"url(#{shade})"
        stroke = 'stroke="#0b0d10" stroke-width="2.5" stroke-linejoin="round"' if not flat else ""
        if kind == "poly":
            pts = " ".join(f"{x},{y}" for x, y in g)
            out.append(f'<polygon points="{pts}" fill="{fill}" {stroke}/>')
        elif kind == "rect":
            x, y, w, h, r = g
            out.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}" {stroke}/>')
        elif kind == "circle":
            cx, cy, r = g
            out.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" {stroke}/>')
        else:
            out.append(f'<path d="{g[0]}" fill-rule="evenodd" fill="{fill}" {stroke}/>')
    defs = gradient("accent", *accent)
    return defs, "".join(out)


def weapon_picture(number, w, h, flat):
    x0, y0, x1, y1 = weapons.extent(weapons.WEAPONS[number])
    margin = 14
    defs, shapes = weapon_shapes(number, flat)
    view = f"{x0 - margin} {y0 - margin} {x1 - x0 + 2 * margin} {y1 - y0 + 2 * margin + 8}"
    if flat:
        # A dark rim keeps the white silhouette readable on light and dark screens.
        rim = shapes.replace('fill="#ffffff"', 'fill="#000000" stroke="#000000" stroke-width="9" stroke-linejoin="round"')
        body = f'<g filter="url(#soft)" opacity="0.75">{rim}</g><g>{shapes}</g>'
    else:
        body = f'<g filter="url(#shadow)">{shapes}</g>'
    return document(w, h, body, defs, view)


# --- gadgets ---------------------------------------------------------------------------

GRENADE = ('<ellipse cx="0" cy="10" rx="30" ry="36" fill="url(#olive)" stroke="#10140a" stroke-width="3"/>'
           '<path d="M-30 4 H30 M-28 -10 H28 M-26 24 H26 M-12 -24 V44 M12 -24 V44" stroke="#10140a" stroke-width="3" opacity="0.5"/>'
           '<rect x="-12" y="-36" width="24" height="14" rx="3" fill="url(#metal)" stroke="#10140a" stroke-width="3"/>'
           '<path d="M10 -32 L40 -20 L36 12 L28 10 L30 -16 L8 -24 Z" fill="url(#light)" stroke="#10140a" stroke-width="2.5"/>'
           '<circle cx="-20" cy="-36" r="10" fill="none" stroke="#d9dde2" stroke-width="4"/>'
           '<ellipse cx="-10" cy="-4" rx="9" ry="14" fill="#ffffff" opacity="0.22"/>')
SYRINGE = ('<g transform="rotate(-35)">'
           '<rect x="-14" y="-30" width="28" height="62" rx="5" fill="#e8f3f7" stroke="#0b1820" stroke-width="3"/>'
           '<rect x="-10" y="-8" width="20" height="36" rx="3" fill="url(#serum)"/>'
           '<rect x="-4" y="-54" width="8" height="26" fill="url(#light)" stroke="#0b1820" stroke-width="2"/>'
           '<rect x="-18" y="-60" width="36" height="8" rx="3" fill="url(#light)" stroke="#0b1820" stroke-width="2"/>'
           '<rect x="-20" y="-32" width="40" height="7" rx="3" fill="url(#light)" stroke="#0b1820" stroke-width="2"/>'
           '<path d="M-2 32 L2 32 L1 58 L-1 58 Z" fill="#c9d1da" stroke="#0b1820" stroke-width="1.5"/>'
           '<path d="M-10 -2 H0 M-10 8 H0 M-10 18 H0" stroke="#0b1820" stroke-width="2"/></g>')
GADGET_DEFS = gradient("olive", "#7d8a3c", "#323a12") + gradient("serum", "#ff5a7a", "#b8102e")


def gadget_icon(shape, size):
    return document(size, size, f'<g filter="url(#shadow)" transform="translate({size / 2},{size / 2}) scale({size / 130})">{shape}</g>',
                    GADGET_DEFS)


def gadget_card(shape, count, w=420, h=260):
    defs, body = card(w, h, SLATE)
    # The icons keep to the top: the card's labels sit at its middle and near its foot.
    spacing = 84
    start = w / 2 - spacing * (count - 1) / 2
    for i in range(count):
        body += f'<g filter="url(#shadow)" transform="translate({start + i * spacing},{h * 0.25}) scale(0.72)">{shape}</g>'
    return document(w, h, body, defs + GADGET_DEFS)


def card(w, h, colours, accent=ORANGE[1], gid="cardface"):
    top, bottom, edge = colours
    defs = gradient(gid, top, bottom)
    stripes = "".join(f'<path d="M{x} 0 L{x + 40} 0 L{x - h + 40} {h} L{x - h} {h} Z" fill="#ffffff" opacity="0.035"/>'
                      for x in range(0, w + h, 90))
    body = (f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="14" fill="url(#{gid})" stroke="{edge}" stroke-width="3"/>'
            f'<clipPath id="cc"><rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="14"/></clipPath>'
            f'<g clip-path="url(#cc)">{stripes}<path d="M{w - 70} 3 L{w - 3} 3 L{w - 3} 70 Z" fill="{accent}"/></g>'
            f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="14" fill="none" stroke="#ffffff" stroke-opacity="0.12" stroke-width="2"/>')
    return defs, body


# --- the pictures ----------------------------------------------------------------------

def bar(w, h, colours):
    top, bottom, edge = colours
    return document(w, h, f'<rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="{h / 2 - 1}" fill="url(#f)" stroke="{edge}" stroke-width="2"/>'
                          f'<rect x="{h / 2}" y="3" width="{w - h}" height="{h * 0.28:.1f}" rx="2" fill="#ffffff" opacity="0.3"/>',
                    gradient("f", top, bottom))


def banner(w, h, caption, colours):
    top, bottom, edge = colours
    skew = h * 0.35
    body = (f'<path d="M{skew} 4 L{w - 4} 4 L{w - skew} {h - 4} L4 {h - 4} Z" fill="url(#f)" stroke="{edge}" stroke-width="3"/>'
            + shadowed_text(w / 2, h / 2, caption, h * 0.56, spacing=6))
    return document(w, h, body, gradient("f", top, bottom))


def letter_point(letter):
    s = 140
    body = (f'<circle cx="70" cy="70" r="62" fill="#0d1520" opacity="0.7"/>'
            f'<circle cx="70" cy="70" r="58" fill="none" stroke="{BLUE[0]}" stroke-width="8"/>'
            + shadowed_text(70, 72, letter, 84))
    return document(s, s, body)


def crosshair():
    s = 96
    parts = "".join(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="1.5"/>'
                    for x, y, w, h in [(45, 8, 6, 28), (45, 60, 6, 28), (8, 45, 28, 6), (60, 45, 28, 6)])
    body = (f'<g fill="#000000" opacity="0.6" transform="translate(1.5,1.5)">{parts}<circle cx="48" cy="48" r="4"/></g>'
            f'<g fill="#ffffff">{parts}<circle cx="48" cy="48" r="3.5"/></g>')
    return document(s, s, body)


def hit_marker():
    s = 96
    ticks = "".join(f'<path transform="rotate({a} 48 48)" d="M48 10 L48 32" stroke-width="7" stroke-linecap="round"/>'
                    for a in (45, 135, 225, 315))
    return document(s, s, f'<g stroke="#000000" opacity="0.55" transform="translate(1.5,1.5)">{ticks}</g>'
                          f'<g stroke="#ffffff">{ticks}</g>')


def damage_edge(side):
    """A red crescent along one edge of the screen, its bulge toward the middle."""
    w, h = (520, 90) if side in ("Ahead", "Behind") else (90, 520)
    arc = '<path d="M0 0 Q260 170 520 0 Q260 60 0 0 Z" fill="url(#f)"/>'
    turn = {"Ahead": "", "Behind": "rotate(180 260 45)",
            "Left": "translate(0,520) rotate(-90)", "Right": "translate(90,0) rotate(90)"}[side]
    defs = ('<radialGradient id="f" cx="0.5" cy="0" r="0.6"><stop offset="0" stop-color="#ff2a1a" stop-opacity="0.95"/>'
            '<stop offset="1" stop-color="#a00000" stop-opacity="0.6"/></radialGradient>')
    return document(w, h, f'<g transform="{turn}">{arc}</g>', defs)


def scope():
    w, h, r = 1920, 1080, 500
    cx, cy = w / 2, h / 2
    ticks = "".join(f'<rect x="{cx + d - 2}" y="{cy - 10}" width="4" height="20"/><rect x="{cx - 10}" y="{cy + d - 2}" width="20" height="4"/>'
                    for d in range(-400, 401, 80) if d)
    body = (f'<path fill-rule="evenodd" fill="#000000" d="M0 0 H{w} V{h} H0 Z M{cx - r} {cy} a{r} {r} 0 1 0 {2 * r} 0 a{r} {r} 0 1 0 {-2 * r} 0 Z"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#vignette)"/>'
            f'<g fill="#050505"><rect x="{cx - r}" y="{cy - 1.5}" width="{r - 30}" height="3"/><rect x="{cx + 30}" y="{cy - 1.5}" width="{r - 30}" height="3"/>'
            f'<rect x="{cx - 1.5}" y="{cy - r}" width="3" height="{r - 30}"/><rect x="{cx - 1.5}" y="{cy + 30}" width="3" height="{r - 30}"/>'
            f'<rect x="{cx - r}" y="{cy - 5}" width="{r - 300}" height="10"/><rect x="{cx + 300}" y="{cy - 5}" width="{r - 300}" height="10"/>'
            f'<rect x="{cx - 5}" y="{cy + 300}" width="10" height="{r - 300}"/>{ticks}</g>'
            f'<circle cx="{cx}" cy="{cy}" r="3" fill="#e22"/>')
    defs = ('<radialGradient id="vignette" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0.82" stop-color="#000" stop-opacity="0"/><stop offset="1" stop-color="#000" stop-opacity="0.85"/></radialGradient>')
    return document(w, h, body, defs)


def progress_ring():
    s = 200
    return document(s, s, f'<circle cx="100" cy="100" r="84" fill="none" stroke="{ORANGE[0]}" stroke-width="18"/>'
                          f'<circle cx="100" cy="100" r="84" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="4"/>')


def bomb():
    s = 160
    body = ('<g filter="url(#shadow)" transform="translate(80,84)">'
            '<rect x="-56" y="-30" width="112" height="62" rx="8" fill="url(#olive)" stroke="#10140a" stroke-width="3"/>'
            '<rect x="-56" y="-30" width="36" height="62" rx="6" fill="#8a5a2a" stroke="#10140a" stroke-width="3"/>'
            '<rect x="-14" y="-20" width="60" height="30" rx="4" fill="#0b0d10" stroke="#444" stroke-width="2"/>'
            + text(16, -5, "0:45", 26, fill="#ff3b30") +
            '<path d="M-40 -30 C-40 -50 -10 -54 0 -40 M30 32 C40 48 60 40 58 28" fill="none" stroke="#e22" stroke-width="4"/>'
            '<circle cx="36" cy="20" r="5" fill="#ff3b30"/></g>')
    return document(s, s, body, GADGET_DEFS)


def day_card_face(w, h):
    defs, body = card(w, h, ("#3a2f6b", "#171233", "#0a0618"), accent=GOLD[1])
    body += (f'<rect x="16" y="16" width="{w - 32}" height="{h - 32}" rx="12" fill="none" stroke="{GOLD[1]}" stroke-width="2" opacity="0.7"/>'
             + icon_at(w / 2, 128, 0.9, ICONS["gift"], fill=GOLD[0])
             # The amounts are written over this panel by the game.
             + f'<rect x="30" y="196" width="{w - 60}" height="{h - 226}" rx="12" fill="#000000" opacity="0.3"/>')
    return defs, body


def day_card():
    w, h = 320, 436
    defs, body = day_card_face(w, h)
    return document(w, h, body, defs)


def day_card_today():
    """The card of the day on offer: the same face in a gold glow."""
    w, h, m = 320, 436, 40
    defs, body = day_card_face(w, h)
    defs += '<filter id="halo" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="12"/></filter>'
    halo = (f'<rect x="{m - 10}" y="{m - 10}" width="{w + 20}" height="{h + 20}" rx="24" fill="{GOLD[1]}" filter="url(#halo)"/>'
            f'<rect x="{m - 5}" y="{m - 5}" width="{w + 10}" height="{h + 10}" rx="18" fill="none" stroke="{GOLD[0]}" stroke-width="6"/>')
    return document(w + 2 * m, h + 2 * m, halo + f'<g transform="translate({m},{m})">{body}</g>', defs)


def coin(s=64):
    body = (f'<circle cx="{s / 2}" cy="{s / 2 + 2}" r="{s / 2 - 3}" fill="{GOLD[2]}"/>'
            f'<circle cx="{s / 2}" cy="{s / 2}" r="{s / 2 - 3}" fill="url(#f)" stroke="{GOLD[2]}" stroke-width="2"/>'
            f'<circle cx="{s / 2}" cy="{s / 2}" r="{s / 2 - 11}" fill="none" stroke="{GOLD[2]}" stroke-width="2" opacity="0.6"/>'
            + text(s / 2, s / 2 + 1, "G", s * 0.5, fill=GOLD[2]))
    return document(s, s, body, gradient("f", *GOLD[:2]))


def headshot():
    w, h = 520, 150
    body = (f'<path d="M30 30 L{w - 10} 12 L{w - 40} {h - 20} L10 {h - 8} Z" fill="url(#f)" stroke="#3a0004" stroke-width="4"/>'
            + shadowed_text(w / 2, h / 2 - 2, "HEADSHOT", 96, spacing=8))
    return document(w, h, body, gradient("f", RED[0], RED[1]))


def enemy_marker():
    w, h = 48, 40
    return document(w, h, '<path d="M4 4 L24 24 L44 4 L44 14 L24 36 L4 14 Z" fill="#ff3b30" stroke="#3a0004" stroke-width="3" stroke-linejoin="round"/>')


def compass_strip():
    w, h = 900, 56
    ticks = "".join(f'<rect x="{x - 1}" y="{h - 14 if (x - 30) % 140 else h - 22}" width="2" height="{14 if (x - 30) % 140 else 22}" fill="#ffffff" opacity="0.45"/>'
                    for x in range(30, w - 29, 35))
    body = (f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="10" fill="url(#f)" stroke="#ffffff" stroke-opacity="0.25" stroke-width="2"/>'
            + ticks + f'<path d="M{w / 2 - 10} 2 L{w / 2 + 10} 2 L{w / 2} 16 Z" fill="{ORANGE[0]}"/>')
    defs = ('<linearGradient id="f" x1="0" x2="1"><stop offset="0" stop-color="#0d1520" stop-opacity="0.15"/>'
            '<stop offset="0.25" stop-color="#0d1520" stop-opacity="0.7"/><stop offset="0.75" stop-color="#0d1520" stop-opacity="0.7"/>'
            '<stop offset="1" stop-color="#0d1520" stop-opacity="0.15"/></linearGradient>')
    return document(w, h, body, defs)


def compass_mark(kind):
    s = 48
    if kind == "soldier":
        body = '<path d="M24 6 L42 24 L24 42 L6 24 Z" fill="#ff3b30" stroke="#3a0004" stroke-width="3" stroke-linejoin="round"/>'
    elif kind == "lastKnown":
        body = ('<circle cx="24" cy="24" r="17" fill="#ff3b30" fill-opacity="0.18" stroke="#ff8a80" stroke-width="4" stroke-dasharray="6 5"/>'
                '<circle cx="24" cy="24" r="4" fill="#ff8a80"/>')
    else:  # a bomb: a dark case with a red light
        body = ('<rect x="6" y="14" width="36" height="22" rx="4" fill="#4b5a2a" stroke="#10140a" stroke-width="3"/>'
                '<rect x="18" y="19" width="18" height="10" rx="2" fill="#0b0d10"/><circle cx="12" cy="25" r="3.5" fill="#ff3b30"/>')
    return document(s, s, body)


def compass_arrow(left):
    s = 96
    d = "M70 12 L22 48 L70 84 L62 48 Z" if left else "M26 12 L74 48 L26 84 L34 48 Z"
    return document(s, s, f'<circle cx="48" cy="48" r="44" fill="#0d1520" opacity="0.6"/>'
                          f'<path d="{d}" fill="{ORANGE[0]}" stroke="#3a1a00" stroke-width="3" stroke-linejoin="round"/>')


def autofire_status(on):
    s = 120
    ring = GREEN if on else ("#8a939e", "#4a525c", "#1a1e24")
    body = (f'<circle cx="60" cy="60" r="52" fill="#0d1520" opacity="0.75"/>'
            f'<circle cx="60" cy="60" r="50" fill="none" stroke="{ring[0]}" stroke-width="7"/>'
            + shadowed_text(60, 60, "AF", 56, fill=ring[0]))
    if not on:
        body += '<path d="M26 94 L94 26" stroke="#ff3b30" stroke-width="8" stroke-linecap="round"/>'
    return document(s, s, body)


def touch(shape, s=200, scale=1.0, ring_colour="#ffffff"):
    body = (f'<circle cx="{s / 2}" cy="{s / 2}" r="{s / 2 - 6}" fill="#000000" opacity="0.28"/>'
            f'<circle cx="{s / 2}" cy="{s / 2}" r="{s / 2 - 6}" fill="none" stroke="{ring_colour}" stroke-opacity="0.75" stroke-width="5"/>'
            f'<g opacity="0.9" transform="translate({s / 2},{s / 2}) scale({scale * s / 200})" fill="#ffffff" color="#ffffff">{shape}</g>')
    return document(s, s, body, GADGET_DEFS)


def joystick(arrows):
    s = 300
    body = (f'<circle cx="150" cy="150" r="140" fill="#000000" opacity="0.22"/>'
            f'<circle cx="150" cy="150" r="140" fill="none" stroke="#ffffff" stroke-opacity="0.55" stroke-width="5"/>'
            f'<circle cx="150" cy="150" r="54" fill="#ffffff" opacity="0.35"/><circle cx="150" cy="150" r="54" fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="4"/>')
    if arrows:
        for angle in (0, 90, 180, 270):
            body += f'<path transform="rotate({angle} 150 150)" d="M150 22 L170 46 L130 46 Z" fill="#ffffff" opacity="0.75"/>'
    else:
        body += icon_at(150, 150, 0.5, '<ellipse rx="40" ry="24" fill="none" stroke="#ffffff" stroke-width="8"/><circle r="12"/>')
    return document(s, s, body)


def weapon_swap(forward):
    arrow = ICONS["next" if forward else "back"]
    return touch(f'<g transform="translate({14 if forward else -14},0) scale(0.6)">{arrow}</g>'
                 f'<rect x="{-44 if forward else 14}" y="-30" width="30" height="60" rx="6" opacity="0.6"/>', s=140)


def rank_badge(rank):
    s = 128
    tiers = [("#d08a4e", "#7a431c"), ("#e6ebf0", "#8b96a1"), GOLD[:2], ("#a9f0ff", "#3d8fb0"), ("#ff8fe0", "#8a2a9e")]
    if rank == 0:
        shield_colours = ("#56606c", "#2a3038")
    else:
        shield_colours = tiers[min((rank - 1) // 3, 4)]
    body = (f'<path d="M64 6 L116 24 L112 74 C108 100 86 116 64 124 C42 116 20 100 16 74 L12 24 Z" fill="url(#f)" '
            f'stroke="#0b0d10" stroke-width="4" filter="url(#shadow)"/>')
    chevrons = 0 if rank == 0 else (rank - 1) % 3 + 1
    for i in range(chevrons):
        y = 78 - i * 20
        body += f'<path d="M34 {y} L64 {y - 18} L94 {y} L94 {y + 10} L64 {y - 8} L34 {y + 10} Z" fill="#ffffff" stroke="#0b0d10" stroke-width="2"/>'
    if rank >= 7:
        body += icon_at(64, 100, 0.22, ICONS["star"])
    if rank == 15:
        body += icon_at(64, 30, 0.3, ICONS["star"], fill="#fff6c0")
    return document(s, s, body, gradient("f", *shield_colours))


# --- promotion -------------------------------------------------------------------------

PROMOTED = {
    1: {"title": "IRON CONVOY", "tag": "Tanks. Dust. Glory.", "sky": ("#ffb347", "#7a2e0e"), "ground": "#2a1408"},
    2: {"title": "NIGHT DRIFT", "tag": "Own the neon streets", "sky": ("#7a3cff", "#120a3a"), "ground": "#07041a"},
    3: {"title": "DEAD ACRE", "tag": "Hold the farm till dawn", "sky": ("#6fbf73", "#0d2a14"), "ground": "#050f07"},
}

SCENERY = {
    1: ('<g fill="{g}"><rect x="-150" y="-40" width="300" height="70" rx="12"/><rect x="-80" y="-90" width="150" height="60" rx="14"/>'
        '<rect x="40" y="-74" width="230" height="18" rx="6"/>'
        + "".join(f'<circle cx="{x}" cy="40" r="26"/>' for x in (-110, -55, 0, 55, 110)) + '</g>'),
    2: ('<g fill="{g}"><path d="M-220 20 L-180 -30 L-80 -60 L60 -62 L150 -24 L230 -10 L240 30 L-220 30 Z"/>'
        '<circle cx="-120" cy="30" r="36"/><circle cx="140" cy="30" r="36"/></g>'
        '<path d="M-60 -52 L40 -54 L100 -24 L-86 -24 Z" fill="#ff4fd8" opacity="0.55"/>'),
    3: ('<g fill="{g}">' + "".join(
        f'<path transform="translate({x},0) rotate({a})" d="M-14 60 L-16 -20 L-30 -50 L-22 -56 L-10 -34 L-8 -70 L0 -70 L2 -36 '
        f'L8 -74 L16 -72 L12 -32 L22 -60 L30 -56 L18 -16 L16 60 Z"/>'
        for x, a in ((-160, -12), (-40, 6), (90, -4), (200, 14))) + '</g>'),
}


def promo_scene(n, w, h, title_size, with_tag=True, sky_only=False):
    p = PROMOTED[n]
    defs = gradient("sky", *p["sky"]) + '<radialGradient id="sun"><stop offset="0" stop-color="#fff6d0"/><stop offset="1" stop-color="#fff6d0" stop-opacity="0"/></radialGradient>'
    body = (f'<rect width="{w}" height="{h}" fill="url(#sky)"/>'
            f'<circle cx="{w * 0.72}" cy="{h * 0.36}" r="{h * 0.3}" fill="url(#sun)" opacity="0.8"/>'
            f'<path d="M0 {h * 0.78} Q{w * 0.3} {h * 0.7} {w * 0.55} {h * 0.76} T{w} {h * 0.72} V{h} H0 Z" fill="{p["ground"]}"/>'
            f'<g transform="translate({w * 0.68},{h * 0.74}) scale({h / 520})">{SCENERY[n].format(g=p["ground"])}</g>')
    if not sky_only:
        body += shadowed_text(w * 0.06, h * 0.3, p["title"], title_size, anchor="start", spacing=4)
        if with_tag:
            body += text(w * 0.065, h * 0.3 + title_size * 0.7, p["tag"], title_size * 0.28, family=BODY,
                         anchor="start", weight="bold", spacing=1, fill="#ffffffdd")
    return defs, body


def interstitial(n):
    w, h = 1280, 720
    defs, body = promo_scene(n, w, h, 180)
    body += (f'<rect x="{w * 0.06}" y="{h * 0.62}" width="300" height="86" rx="43" fill="{GREEN[1]}" stroke="{GREEN[2]}" stroke-width="4"/>'
             + shadowed_text(w * 0.06 + 150, h * 0.62 + 43, "FREE TO PLAY", 46))
    return document(w, h, body, defs)


def native(n):
    w, h = 600, 320
    defs, body = promo_scene(n, w, h, 84)
    body += (f'<rect x="{w - 190}" y="{h - 74}" width="170" height="54" rx="27" fill="{ORANGE[1]}" stroke="{ORANGE[2]}" stroke-width="3"/>'
             + shadowed_text(w - 105, h - 47, "INSTALL", 34) +
             f'<rect x="10" y="10" width="38" height="24" rx="4" fill="#000" opacity="0.5"/>' + text(29, 22, "AD", 18))
    return document(w, h, body, defs)


def app_icon(n):
    s = 256
    defs, body = promo_scene(n, s, s, 0, sky_only=True)
    initials = "".join(word[0] for word in PROMOTED[n]["title"].split())
    body = (f'<clipPath id="round"><rect width="{s}" height="{s}" rx="52"/></clipPath><g clip-path="url(#round)">{body}</g>'
            + shadowed_text(s * 0.3, s * 0.3, initials, 96))
    return document(s, s, body, defs)


def backdrop():
    w, h = 1920, 1080
    defs = ('<radialGradient id="bg" cx="0.5" cy="0.35" r="0.8"><stop offset="0" stop-color="#2c3a4d"/>'
            '<stop offset="1" stop-color="#0a0f16"/></radialGradient>')
    hexes = ""
    for row in range(0, 14):
        for col in range(0, 26):
            x = col * 80 + (40 if row % 2 else 0)
            y = row * 70
            hexes += f'<path transform="translate({x},{y})" d="M0 -38 L33 -19 L33 19 L0 38 L-33 19 L-33 -19 Z"/>'
    body = (f'<rect width="{w}" height="{h}" fill="url(#bg)"/>'
            f'<g fill="none" stroke="#ffffff" stroke-opacity="0.035" stroke-width="2">{hexes}</g>'
            f'<path d="M-100 {h} L700 0 L820 0 L20 {h} Z" fill="{ORANGE[1]}" opacity="0.035"/>'
            f'<path d="M1300 {h} L2000 200 L2000 320 L1420 {h} Z" fill="{ORANGE[1]}" opacity="0.025"/>')
    return document(w, h, body, defs)


def panel(w, h, title=None):
    defs = gradient("p", "#1f2a38", "#0d131b")
    body = (f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="22" fill="url(#p)" opacity="0.94" stroke="#3b4b60" stroke-width="3"/>'
            f'<rect x="4" y="4" width="{w - 8}" height="8" rx="4" fill="{ORANGE[1]}"/>')
    if title:
        body += shadowed_text(w / 2, 70, title, 72, spacing=6)
    return document(w, h, body, defs)


def stamp(caption, colours):
    w, h = 220, 84
    return document(w, h, f'<g transform="rotate(-8 110 42)"><rect x="12" y="12" width="196" height="60" rx="8" fill="none" '
                          f'stroke="{colours[0]}" stroke-width="6"/>{text(110, 43, caption, 44, fill=colours[0], spacing=4)}</g>')


def glow():
    s = 200
    return document(s, s, f'<circle cx="100" cy="100" r="96" fill="url(#g)"/>',
                    '<radialGradient id="g"><stop offset="0.55" stop-color="#ffb43c" stop-opacity="0"/>'
                    '<stop offset="0.8" stop-color="#ffb43c" stop-opacity="0.9"/><stop offset="1" stop-color="#ffb43c" stop-opacity="0"/></radialGradient>')


def mission_tile(n):
    s = 160
    tints = [("#3d6b45", "#16301b"), ("#8a6a36", "#3a2a12"), ("#3d5f8a", "#142640"),
             ("#7a3d3d", "#341414"), ("#5e4a85", "#241a3d"), ("#4e5a66", "#1b2128")]
    top, bottom = tints[(n - 1) // 10 % len(tints)]
    defs = gradient("t", top, bottom)
    body = (f'<rect x="4" y="8" width="152" height="148" rx="20" fill="#05080c"/>'
            f'<rect x="4" y="4" width="152" height="148" rx="20" fill="url(#t)" stroke="#05080c" stroke-width="3"/>'
            f'<path d="M4 110 L156 70 L156 96 L4 136 Z" fill="#ffffff" opacity="0.06"/>'
            f'<rect x="14" y="12" width="132" height="34" rx="14" fill="#ffffff" opacity="0.12"/>')
    return document(s, s, body, defs)


def pictures():
    """(resource path, width, height, svg) for every picture the game ships."""
    out = []

    def add(path, w, h, svg):
        out.append((path, w, h, svg))

    for n in weapons.WEAPONS:
        add(f"UI/Others/Weapon{n}", 600, 240, weapon_picture(n, 600, 240, flat=False))
        add(f"UI/Others/WeaponIcon{n}", 300, 120, weapon_picture(n, 300, 120, flat=True))
        add(f"UI/Buttons/Weapon{n}", 400, 230, document(400, 230, card(400, 230, SLATE)[1], card(400, 230, SLATE)[0]))

    labelled = {
        "Play": (520, 150, ORANGE, "play"), "Claim": (360, 110, GREEN, ""), "Submit": (360, 110, ORANGE, ""),
        "Buy": (300, 100, ORANGE, "cart"), "Back": (240, 90, SLATE, "back"), "Settings": (340, 100, SLATE, "gear"),
        "Rewards": (340, 100, SLATE, "gift"), "Low": (170, 80, SLATE, ""), "Medium": (170, 80, SLATE, ""),
        "High": (170, 80, SLATE, ""), "Ultra": (170, 80, SLATE, ""), "On": (170, 80, SLATE, ""), "Off": (170, 80, SLATE, ""),
    }
    for name, (w, h, colours, icon) in labelled.items():
        mark = icon_at(h * 0.62, h / 2 - 3, h / 190, ICONS[icon]) if icon else ""
        add(f"UI/Buttons/{name}", w, h, button(w, h, name.upper(), colours, mark))
    # The shop's purchase plate and the weapon cards' footers trade pictures, so they share one size.
    for name in ("WeaponButton", "Purchase"):
        add(f"UI/Buttons/{name}", 380, 76, button(380, 76, "", ORANGE))
    add("UI/Others/Footer3", 380, 76, button(380, 76, "", GREEN, icon_at(42, 35, 0.36, ICONS["tick"])))
    add("UI/Others/Footer1", 380, 76, button(380, 76, "", SLATE))
    for name, colours in (("Weapons", SLATE), ("Gadgets", SLATE), ("InventoryButton1", SLATE), ("InventoryButton2", ORANGE)):
        add(f"UI/Buttons/{name}", 340, 96, button(340, 96, "", colours))
    add("UI/Buttons/Cross", 96, 96, icon_button(96, "cross", RED))
    add("UI/Buttons/LeftArrow", 120, 120, icon_button(120, "back", SLATE))
    add("UI/Buttons/RightArrow", 120, 120, icon_button(120, "next", SLATE))
    add("UI/Buttons/Rate", 110, 110, icon_button(110, "star", GOLD))
    add("UI/Buttons/More", 110, 110, icon_button(110, "grid", BLUE))
    # The native-ad card's and the promotion's buttons.
    add("UI/Buttons/CallToAction", 360, 100, button(360, 100, "", GREEN))
    add("UI/Buttons/PlayNow", 360, 100, button(360, 100, "PLAY NOW", ORANGE, icon_at(62, 47, 0.5, ICONS["play"])))
    add("UI/Buttons/TryLater", 300, 90, button(300, 90, "LATER", SLATE))
    for name, icon, colours in (("Store", "cart", ORANGE), ("Loadout", "target", BLUE)):
        w, h = 300, 380
        defs, body = card(w, h, colours[:2] + (colours[2],), accent="#ffffff", gid="tile")
        body += icon_at(w / 2, h * 0.42, 1.6, ICONS[icon]) + shadowed_text(w / 2, h * 0.82, name.upper(), 76, spacing=4)
        add(f"UI/Buttons/{name}", w, h, document(w, h, body.replace("currentColor", "#ffffff"), defs))
    for n in range(1, 61):
        add(f"UI/Buttons/Level{n}", 160, 160, mission_tile(n))
    for gadget, shape in (("Grenade", GRENADE), ("Adrenaline", SYRINGE)):
        for count in (1, 2, 3):
            add(f"UI/Buttons/{gadget}{count}", 420, 260, gadget_card(shape, count))

    for name, icon, colours in (("Home", "home", SLATE), ("Pause", "pause", SLATE), ("Restart", "restart", SLATE),
                                ("Resume", "play", ORANGE)):
        add(f"UI/Others/{name}", 140, 140, icon_button(140, icon, colours))
    add("UI/Others/AFOn", 120, 120, autofire_status(True))
    add("UI/Others/AFOff", 120, 120, autofire_status(False))
    # The auto-fire button is a ring that its status picture ("AFOn", "AFOff") sits in.
    add("UI/Others/AutoFire", 160, 160, touch("", s=160))
    add("UI/Others/Bar", 300, 20, bar(300, 20, ORANGE))
    add("UI/Others/HealthBar", 400, 28, bar(400, 28, TEAL))
    add("UI/Others/EnemyHealth", 120, 14, bar(120, 14, RED))
    add("UI/Others/EnemyMarker", 48, 40, enemy_marker())
    add("UI/Others/Bomb", 160, 160, bomb())
    add("UI/Others/Captured", 460, 90, banner(460, 90, "CAPTURED", GREEN))
    add("UI/Others/Capturing", 460, 90, banner(460, 90, "CAPTURING", ORANGE))
    add("UI/Others/Defused", 460, 90, banner(460, 90, "DEFUSED", GREEN))
    add("UI/Others/Crosshair", 96, 96, crosshair())
    add("UI/Others/HitMarker", 96, 96, hit_marker())
    for side in ("Ahead", "Right", "Behind", "Left"):
        w, h = (520, 90) if side in ("Ahead", "Behind") else (90, 520)
        add(f"UI/Others/Damage{side}", w, h, damage_edge(side))
    add("UI/Others/Scope", 1920, 1080, scope())
    add("UI/Others/ProgressRing", 200, 200, progress_ring())
    add("UI/Others/DayCard", 320, 436, day_card())
    add("UI/Others/DayCardToday", 400, 516, day_card_today())
    add("UI/Others/Gold", 64, 64, coin())
    add("UI/Others/Grenade", 96, 96, gadget_icon(GRENADE, 96))
    add("UI/Others/Injection", 96, 96, gadget_icon(SYRINGE, 96))
    add("UI/Others/Headshot", 520, 150, headshot())
    add("UI/Others/NotificationBar", 900, 80, document(900, 80, '<path d="M0 4 H900 V76 H0 Z" fill="url(#f)"/><rect x="0" y="4" width="900" height="4" fill="#f06a0c"/>',
                                                        '<linearGradient id="f" x1="0" x2="1"><stop offset="0" stop-color="#0d1520" stop-opacity="0"/>'
                                                        '<stop offset="0.2" stop-color="#0d1520" stop-opacity="0.85"/><stop offset="0.8" stop-color="#0d1520" stop-opacity="0.85"/>'
                                                        '<stop offset="1" stop-color="#0d1520" stop-opacity="0"/></linearGradient>'))
    add("UI/Compass/Strip", 900, 56, compass_strip())
    for kind, name in (("soldier", "Soldier"), ("lastKnown", "LastKnown"), ("bomb", "Bomb")):
        add(f"UI/Compass/{name}", 48, 48, compass_mark(kind))
    add("UI/Compass/ArrowLeft", 96, 96, compass_arrow(True))
    add("UI/Compass/ArrowRight", 96, 96, compass_arrow(False))
    add("UI/Others/PausePanel", 900, 620, panel(900, 620))  # the scene writes its title
    for letter in "ABC":
        add(f"UI/Others/Point{letter}", 140, 140, letter_point(letter))

    # Drawn stretched over the screen: half the resolution of the screen is plenty for soft shapes
    # and decodes in a quarter of the time at start.
    add("UI/Others/Background", 960, 540, backdrop())
    add("UI/Others/Panel", 900, 620, panel(900, 620))
    add("UI/Others/Backdrop", 1920, 1080, document(1920, 1080, '<rect width="1920" height="1080" fill="#05080c" fill-opacity="0.72"/>'))
    add("UI/Others/NativeAdPanel", 640, 420, panel(640, 420))
    # The native-ad card's ad-choices mark.
    add("UI/Others/AdChoices", 48, 48, document(48, 48, '<circle cx="24" cy="24" r="20" fill="#1d6fd6"/>' + text(24, 33, "i", 26)))
    add("UI/Others/Lock", 64, 64, document(64, 64, icon_at(32, 30, 0.62, ICONS["lock"], fill="#d9dde2")))
    add("UI/Others/Tick", 48, 48, document(48, 48, icon_at(24, 24, 0.5, ICONS["tick"], fill=GREEN[0])))
    add("UI/Others/Glow", 200, 200, glow())
    add("UI/Others/Received", 220, 84, stamp("RECEIVED", GREEN))
    for rank in range(0, 16):
        add(f"UI/Ranks/Rank{rank}", 128, 128, rank_badge(rank))

    touch_controls = {
        "Fire": touch(ICONS["target"].replace("currentColor", "#ffffff"), s=220, ring_colour="#ff5a5f"),
        "Jump": touch(ICONS["up"], s=150),
        "Crouch": touch(ICONS["down"], s=150),
        "Zoom": touch('<circle r="30" fill="none" stroke="#ffffff" stroke-width="8"/><rect x="18" y="18" width="12" height="34" rx="5" transform="rotate(-45 24 24)"/>'
                      '<rect x="-14" y="-3" width="28" height="6"/><rect x="-3" y="-14" width="6" height="28"/>', s=150),
        "Throw Grenade": touch(f'<g transform="scale(0.9)">{GRENADE}</g>', s=150),
        "Select Next Weapon": weapon_swap(True),
        "Select Previous Weapon": weapon_swap(False),
        "Joystick Move": joystick(True),
        "Joystick Look": joystick(False),
        "Reload": touch(ICONS["restart"], s=110),
    }
    for name, svg in touch_controls.items():
        size = int(svg.split('width="')[1].split('"')[0])
        add(f"UI/Touch/{name}", size, size, svg)

    for n in (1, 2, 3):
        add(f"UI/GamesPromotion/Interstitials/Interstitial{n}", 1280, 720, interstitial(n))
        add(f"UI/GamesPromotion/Natives/Native{n}", 600, 320, native(n))
    for n in (1, 2):
        add(f"UI/GamesPromotion/Icons/Icon{n}", 256, 256, app_icon(n))
    return out


def rasterise(job, svg_dir):
    path, w, h, svg = job
    source = os.path.join(svg_dir, path + ".svg")
    target = os.path.join(ASSETS, path + ".png")
    os.makedirs(os.path.dirname(source), exist_ok=True)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(source, "w", encoding="utf-8") as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", target, source], check=True)
    return path


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--keep-svg", help="also write the SVG sources into this folder")
    parser.add_argument("only", nargs="?", default="", help="draw only pictures whose path contains this")
    args = parser.parse_args()
    jobs = [j for j in pictures() if args.only in j[0]]
    with tempfile.TemporaryDirectory() as scratch:
        svg_dir = args.keep_svg or scratch
        with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 2)) as pool:
            list(pool.map(lambda j: rasterise(j, svg_dir), jobs))
    print(f"{len(jobs)} pictures written under {ASSETS}")


if __name__ == "__main__":
    sys.exit(main())
