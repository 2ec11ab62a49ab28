#!/usr/bin/env python3
"""Plays missions of the campaign headless with the bot and prints one line a mission
(won or lost, game time, the player's hit points left), then the wall time.

Each mission runs in a program of its own with a fresh profile: the starter weapons, the
shotgun, the AK-47 and the sniper rifle owned, a few gadgets, and the mission's weapon rule
applied as the missions menu applies it.

    tools/run_campaign.py [--binary build/strikeline] [--jobs 8] [--first 1] [--last 60]
"""

import argparse
import concurrent.futures
import json
import os
import resource
import subprocess
import sys
import tempfile
import time

OWNED = [1, 2, 3, 4, 6]
GRENADES = 3
ADRENALINE = 3
TIME_LIMIT = 1200  # game seconds; longer than any mission clock


def mission_script(mission):
    lines = [f"profile string Weapon{n} Unlocked" for n in OWNED]
    lines += [
        "profile int WeaponId 4",
        # The bot pulls the trigger itself, as a player with auto-fire switched off.
        "profile string AutoFire Off",
        f"profile int Grenade {GRENADES}",
        f"profile int Adrenaline {ADRENALINE}",
        f"mission {mission}",
        "scene 1",
        "autoplay on",
        f"await result {TIME_LIMIT}",
        "dump",
    ]
    return "\n".join(lines) + "\n"


def play(binary, mission, seed):
    with tempfile.TemporaryDirectory(prefix="campaign") as folder:
        script = os.path.join(folder, "mission.script")
        with open(script, "w") as f:
            f.write(mission_script(mission))
        run = subprocess.run(
            [binary, "--headless", "--seed", str(seed), "--data-dir", os.path.join(folder, "data"), "--script", script],
            capture_output=True, text=True)
    dump = None
    for line in run.stdout.splitlines():
        if line.startswith("{"):
            dump = json.loads(line)
    if run.returncode != 0 or dump is None or not dump.get("mission"):
        reason = (run.stderr.strip().splitlines() or ["no dump"])[-1]
        return {"mission": mission, "won": False, "time": 0.0, "hitPoints": 0, "note": reason}
    state = dump["mission"]
    clock = dump.get("labels", {}).get("_GameMenu/Time", "")
    hit_points = state["player"]["hitPoints"]
    won = state["resultShown"] and hit_points > 1 and clock != "0:00"
    return {"mission": mission, "won": won, "time": dump["time"], "hitPoints": hit_points,
            "note": f"kills {state['killsDid']}/{state['killsTarget']} clock {clock} shots {state['shots']}"}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--binary", default=os.path.join(here, "..", "build", "strikeline"))
    parser.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    parser.add_argument("--first", type=int, default=1)
    parser.add_argument("--last", type=int, default=60)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()

    start = time.monotonic()
    missions = range(args.first, args.last + 1)
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        results = list(pool.map(lambda m: play(args.binary, m, args.seed), missions))
    wall = time.monotonic() - start
    cpu = resource.getrusage(resource.RUSAGE_CHILDREN)

    for r in results:
        print(f"mission {r['mission']:2d}  {'won ' if r['won'] else 'lost'}  game {r['time']:6.1f} s  "
              f"hit points {r['hitPoints']:5.1f}  {r['note']}")
    won = sum(r["won"] for r in results)
    print(f"won {won} of {len(results)}; wall time {wall:.2f} s with {args.jobs} jobs "
          f"(processor time {cpu.ru_utime + cpu.ru_stime:.2f} s)")
    return 0 if won == len(results) else 1


if __name__ == "__main__":
    sys.exit(main())
