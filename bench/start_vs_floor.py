#!/usr/bin/env python3
"""The game's whole-process start and memory beside the bare SDL2 + GL floor, in one run.

Both programs are started the same way, several times each, alternating: the time is from
launching the process to the line it prints once its frames are presented (dynamic loading
included), the memory is the peak resident size it reports then. The game starts on the main
menu of a profile that has been through the first run, and a headless `--frames 1` start is
timed beside them.

    bench/start_vs_floor.py [--build build] [--runs 7]

Run it under a display, as the windowed checks do:

    xvfb-run -a -s "-screen 0 1280x720x24" env LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 bench/start_vs_floor.py
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

PRIME = """scene 0
type UserNameInput BENCH
frames 1
click Submit
wait 0.5
click Claim
wait 1.0
click Claim
wait 0.5
click Claim
click Back
wait 1.0
"""


def timed(command):
    """Seconds from launch to the stats line, and the peak RSS it reports, in MiB."""
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    seen = None
    for line in process.stdout:
        if "peak-rss-mib" in line:
            seen = time.monotonic() - start, float(re.search(r"peak-rss-mib ([0-9.]+)", line).group(1))
            break
    process.stdout.close()
    process.wait()
    if seen is None:
        sys.exit(f"start_vs_floor: {command[0]} printed no stats (exit {process.returncode})")
    return seen


def headless(command):
    start = time.monotonic()
    run = subprocess.run(command, capture_output=True)
    if run.returncode != 0:
        sys.exit(f"start_vs_floor: {' '.join(command)} failed: {run.stderr.decode(errors='replace')}")
    return time.monotonic() - start


def spread(values, unit, scale=1.0):
    v = sorted(x * scale for x in values)
    return f"median {statistics.median(v):7.1f} {unit} (min {v[0]:.1f}, max {v[-1]:.1f})"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--build", default=os.path.join(here, "..", "build"))
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()
    game = os.path.join(args.build, "strikeline")
    floor = os.path.join(args.build, "bench", "strikeline_start_floor")

    with tempfile.TemporaryDirectory(prefix="startbench") as folder:
        data = os.path.join(folder, "data")
        script = os.path.join(folder, "prime.script")
        with open(script, "w") as f:
            f.write(PRIME)
        headless([game, "--headless", "--data-dir", data, "--script", script])
        # One windowed start first, not counted: a machine met for the first time measures its
        # graphics once, which is no start a player sees again.
        timed([game, "--data-dir", data, "--frames", "2", "--stats"])

        load_before = os.getloadavg()[0]
        floors, games, quick = [], [], []
        for _ in range(args.runs):
            floors.append(timed([floor]))
            games.append(timed([game, "--data-dir", data, "--frames", "2", "--stats"]))
            quick.append(headless([game, "--headless", "--data-dir", data, "--frames", "1"]))

    load_after = os.getloadavg()[0]
    floor_ms = statistics.median(t for t, _ in floors) * 1000
    game_ms = statistics.median(t for t, _ in games) * 1000
    floor_rss = statistics.median(m for _, m in floors)
    game_rss = statistics.median(m for _, m in games)
    print(f"whole-process start (launch to the first presented frames) and peak RSS, the game on its main menu "
          f"beside the bare SDL2 + GL floor, {args.runs} runs each, alternating; load {load_before:.1f} to {load_after:.1f}")
    print(f"floor    start {spread([t for t, _ in floors], 'ms', 1000)}   peak RSS {spread([m for _, m in floors], 'MiB')}")
    print(f"game     start {spread([t for t, _ in games], 'ms', 1000)}   peak RSS {spread([m for _, m in games], 'MiB')}")
    print(f"headless start {spread(quick, 'ms', 1000)}  (--frames 1, launch to exit)")
    print(f"start {game_ms / floor_ms:.2f}x the floor (budget 1.30x); "
          f"memory floor + {game_rss - floor_rss:.1f} MiB (budget + 40 MiB)")


if __name__ == "__main__":
    main()
