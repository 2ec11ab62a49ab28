#!/usr/bin/env python3
"""Draws the gamepad's button pictures the prompts show: assets/UI/Pad/NAME.png, 96x96, with
rsvg-convert (librsvg2-bin). Letters are drawn as strokes, not with a font, so a rerun makes
the same files byte for byte. Rerun after a change and commit the results."""
import pathlib
import subprocess
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "UI" / "Pad"
SIZE = 96

# Letters on a 32-unit cell centred on 0,0 (y down), as stroked paths.
LETTERS = {
    "A": "M-12,16 L0,-16 L12,16 M-7,5 L7,5",
    "B": "M-10,16 L-10,-16 L2,-16 Q11,-16 11,-8 Q11,0 2,0 L-10,0 M2,0 Q13,0 13,8 Q13,16 2,16 L-10,16",
    "X": "M-11,-15 L11,15 M11,-15 L-11,15",
    "Y": "M-12,-15 L0,1 L12,-15 M0,1 L0,16",
    "L": "M-8,-16 L-8,16 L10,16",
    "R": "M-10,16 L-10,-16 L2,-16 Q12,-16 12,-7 Q12,2 2,2 L-10,2 M2,2 L12,16",
    "T": "M-12,-16 L12,-16 M0,-16 L0,16",
}
FACE = {"A": "#3fae49", "B": "#d8413a", "X": "#3b7fd9", "Y": "#e3b21f"}
DARK = "#2b3340"
EDGE = "#10151d"
INK = "#ffffff"


def letters(text, cx, cy, scale=1.0, width=7):
    """The letters of `text` side by side, centred on cx, cy."""
    step = 30 * scale
    x0 = cx - step * (len(text) - 1) / 2
    parts = []
    for i, ch in enumerate(text):
        parts.append(
            f'<path transform="translate({x0 + i * step:.1f},{cy}) scale({scale})" d="{LETTERS[ch]}" '
            f'fill="none" stroke="{INK}" stroke-width="{width / scale:.2f}" stroke-linecap="round" '
            f'stroke-linejoin="round"/>'
        )
    return "".join(parts)


def face(letter):
    return (f'<circle cx="48" cy="48" r="42" fill="{EDGE}"/><circle cx="48" cy="48" r="37" fill="{FACE[letter]}"/>'
            + letters(letter, 48, 48))


def shoulder(text):
    return (f'<rect x="4" y="22" width="88" height="52" rx="18" fill="{EDGE}"/>'
            f'<rect x="9" y="27" width="78" height="42" rx="14" fill="{DARK}"/>' + letters(text, 48, 48, 0.75, 6))


def trigger(text):
    return (f'<path d="M14,88 L14,30 Q14,6 48,6 Q82,6 82,30 L82,88 Z" fill="{EDGE}"/>'
            f'<path d="M19,83 L19,31 Q19,11 48,11 Q77,11 77,31 L77,83 Z" fill="{DARK}"/>' + letters(text, 48, 52, 0.75, 6))


def pill(inner):
    return (f'<rect x="6" y="26" width="84" height="44" rx="22" fill="{EDGE}"/>'
            f'<rect x="11" y="31" width="74" height="34" rx="17" fill="{DARK}"/>' + inner)


def dpad(arm):
    base = (f'<path d="M34,6 H62 V34 H90 V62 H62 V90 H34 V62 H6 V34 H34 Z" fill="{EDGE}"/>'
            f'<path d="M38,10 H58 V38 H86 V58 H58 V86 H38 V58 H10 V38 H38 Z" fill="{DARK}"/>')
    arms = {"Up": "M38,10 H58 V38 H38 Z", "Down": "M38,58 H58 V86 H38 Z",
            "Left": "M10,38 H38 V58 H10 Z", "Right": "M58,38 H86 V58 H58 Z"}
    return base + f'<path d="{arms[arm]}" fill="{INK}"/>'


def stick(letter, pressed):
    ring = (f'<circle cx="48" cy="48" r="42" fill="{EDGE}"/><circle cx="48" cy="48" r="37" fill="{DARK}"/>'
            f'<circle cx="48" cy="48" r="26" fill="none" stroke="#55606f" stroke-width="4"/>')
    if pressed:
        mark = f'<path d="M40,78 L48,86 L56,78" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
    else:
        mark = "".join(
            f'<path transform="rotate({a} 48 48)" d="M42,14 L48,8 L54,14" fill="none" stroke="{INK}" '
            f'stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>' for a in (0, 90, 180, 270))
    return ring + mark + letters(letter, 48, 46, 0.7, 6)


GLYPHS = {
    "A": face("A"), "B": face("B"), "X": face("X"), "Y": face("Y"),
    "LB": shoulder("LB"), "RB": shoulder("RB"),
    "LT": trigger("LT"), "RT": trigger("RT"),
    "Start": pill("".join(f'<rect x="34" y="{y}" width="28" height="5" rx="2" fill="{INK}"/>' for y in (37, 46, 55))),
    "Back": pill(f'<rect x="31" y="37" width="20" height="16" rx="3" fill="none" stroke="{INK}" stroke-width="4"/>'
                 f'<rect x="45" y="44" width="20" height="16" rx="3" fill="{DARK}" stroke="{INK}" stroke-width="4"/>'),
    "Up": dpad("Up"), "Down": dpad("Down"), "Left": dpad("Left"), "Right": dpad("Right"),
    "LS": stick("L", True), "RS": stick("R", True),
    "LeftStick": stick("L", False), "RightStick": stick("R", False),
}


def main():
    ROOT.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        for name, body in GLYPHS.items():
            svg = pathlib.Path(folder) / f"{name}.svg"
            svg.write_text(f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
                           f'viewBox="0 0 96 96">{body}</svg>\n')
            out = ROOT / f"{name}.png"
            subprocess.run(["rsvg-convert", "-w", str(SIZE), "-h", str(SIZE), "-o", str(out), str(svg)], check=True)
            print(out.relative_to(ROOT.parent.parent.parent))


if __name__ == "__main__":
    main()
