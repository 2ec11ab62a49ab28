#!/usr/bin/env python3
"""Plays missions of the campaign headless with the bot and prints one line a mission
(won or lost, game time, the player's hit points left), then the wall time.

Each mission runs in a program of its own on the profile of a player late in the campaign:
every weapon owned, the loadout, gadgets and auto-fire left as a new game has them. The bot
goes through the menus to the mission as a person does, then plays it.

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

OWNED = range(1, 13)
TIME_LIMIT = 1200  # game seconds; longer than any mission clock


def mission_script(mission):
    # A late player: past the first run, every mission open, every weapon bought; the
    # loadout, the gadgets and auto-fire as the game starts them.
    lines = [
        "profile string UserName Player",
        "profile string WelcomeMenu Showed",
        "profile string RewardsMenu Showed",
        "profile int UnlockedMissions 61",
    ]
    lines += [f"profile string Weapon{n} Unlocked" for n in OWNED]
    # Through the menus as a person goes: the missions menu, the mission, its "PLAY".
    lines += [
        "scene 0",
        "until button Play 10",
        "click Play",
        f"until button Level{mission} 10",
        f"click Level{mission}",
        "click Play",
        "until active MissionManager 10",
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
