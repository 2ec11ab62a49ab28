#!/usr/bin/env python3
"""Draws the game's application icon: packaging/strikeline.svg, and the PNG sizes the
desktop's icon theme wants (packaging/icons/SIZE/strikeline.png) with rsvg-convert
(librsvg2-bin). Rerun after a change and commit the results."""
import pathlib
import subprocess

ROOT = pathlib.Path(__file__).resolve().parent.parent / "packaging"
SIZES = (64, 128, 256)


def icon_svg():
    # A dark slate tile with the game's gold edge, a crosshair over a target ring.
    return """<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <defs>
    <linearGradient id="tile" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#222b3a"/>
      <stop offset="1" stop-color="#121721"/>
    </linearGradient>
    <linearGradient id="gold" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#ffbd38"/>
      <stop offset="1" stop-color="#ed781a"/>
    </linearGradient>
  </defs>
  <rect x="12" y="12" width="232" height="232" rx="44" fill="url(#tile)" stroke="url(#gold)" stroke-width="8"/>
  <circle cx="128" cy="128" r="70" fill="none" stroke="url(#gold)" stroke-width="14"/>
  <circle cx="128" cy="128" r="30" fill="none" stroke="#ffffff" stroke-width="8" opacity="0.85"/>
  <g stroke="#ffffff" stroke-width="12" stroke-linecap="round">
    <line x1="128" y1="34" x2="128" y2="86"/>
    <line x1="128" y1="170" x2="128" y2="222"/>
    <line x1="34" y1="128" x2="86" y2="128"/>
    <line x1="170" y1="128" x2="222" y2="128"/>
  </g>
  <circle cx="128" cy="128" r="9" fill="#ff4b3a"/>
</svg>
"""


def main():
    ROOT.mkdir(parents=True, exist_ok=True)
    svg = ROOT / "strikeline.svg"
    svg.write_text(icon_svg())
    for size in SIZES:
        out = ROOT / "icons" / str(size) / "strikeline.png"
        out.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", str(out), str(svg)], check=True)
        print(out.relative_to(ROOT.parent))


if __name__ == "__main__":
    main()
