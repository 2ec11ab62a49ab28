#!/usr/bin/env python3
"""Kill test: the program is run again and again on one data folder, playing real mission
flows with profile writes in between, and each run is killed (SIGKILL) at a random moment:
during start-up, play, heavy writing or shut-down. After each kill the profile is read back
by a fresh run and every value the killed run had acknowledged (printed in a dump before it
died) must be there, or a value the same run would have set after it; no file may be moved
aside as damaged.

Each run is first played to its end on a copy of the folder, which gives the values the
killed run may legitimately have reached (the runs are deterministic for a seed and date).
"""

import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

DATE = "2026-12-01"


def run_script(binary, data_dir, script_path, seed):
    return subprocess.run(
        [binary, "--headless", "--data-dir", data_dir, "--script", script_path, "--seed", str(seed), "--date", DATE],
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, errors="replace")


def dumps_of(text):
    """The profile of every complete dump line, in order."""
    profiles = []
    for line in text.split("\n")[:-1] if not text.endswith("\n") else text.split("\n"):
        if line.startswith("{"):
            try:
                profiles.append(json.loads(line)["profile"])
            except (ValueError, KeyError):
                pass  # a line cut by the kill
    return profiles


def script_for(round_number, flow):
    """A round: its own marks, heavy writing, then a whole mission, each step acknowledged by a dump."""
    steps = [f"profile int KillTestRound {round_number}", f"profile string KillTestNote round-{round_number}"]
    for i in range(40):
        steps.append(f"profile int Heavy{i % 8} {round_number * 1000 + i}")
        if i % 5 == 0:
            steps.append(f"profile float HeavyFloat {round_number + i / 100}")
    steps += flow
    steps += ["scene 0", "frames 5", f"profile int KillTestDone {round_number}"]
    lines = []
    for step in steps:
        lines += [step, "dump"]
    return "\n".join(lines) + "\n"


def read_back(binary, data_dir, work):
    path = os.path.join(work, "read.script")
    with open(path, "w") as f:
        f.write("dump\n")
    result = run_script(binary, data_dir, path, 1)
    profiles = dumps_of(result.stdout)
    if result.returncode != 0 or not profiles:
        raise RuntimeError(f"read-back failed ({result.returncode}): {result.stderr.strip()}")
    if "damaged" in result.stderr:
        raise RuntimeError(f"read-back found a damaged profile: {result.stderr.strip()}")
    return profiles[0]


def check(before, acked, reference, after, round_number):
    """Every key of the last acknowledged dump reads back as that value or one reached after it."""
    problems = []
    allowed = reference[acked - 1:] if acked > 0 else [before] + reference
    for key in set().union(*[set(p) for p in allowed]):
        possible = [p.get(key) for p in allowed]
        if after.get(key) not in possible:
            problems.append(f"round {round_number}: {key} reads {after.get(key)!r} after {acked} acknowledged "
                            f"dumps; it may only be one of {sorted(set(map(repr, possible)))[:6]}")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--flow", required=True, help="a scenario script whose steps each round plays")
    parser.add_argument("--runs", type=int, default=30)
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()

    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    with open(args.flow) as f:
        flow = [line.strip() for line in f if line.strip() and not line.startswith("#")]

    work = tempfile.mkdtemp(prefix="strikeline-killtest-")
    data = os.path.join(work, "data")
    os.makedirs(data)
    started = time.monotonic()
    problems, acked_total, moments = [], 0, {"start-up": 0, "play": 0, "finished": 0}
    try:
        before = {}
        for round_number in range(1, args.runs + 1):
            script = os.path.join(work, "round.script")
            with open(script, "w") as f:
                f.write(script_for(round_number, flow))

            # The whole round on a copy: what the killed run may reach, and how long it takes.
            copy = os.path.join(work, "copy")
            shutil.rmtree(copy, ignore_errors=True)
            shutil.copytree(data, copy)
            t0 = time.monotonic()
            full = run_script(args.binary, copy, script, round_number)
            length = time.monotonic() - t0
            if full.returncode != 0:
                raise RuntimeError(f"round {round_number} fails even unkilled: {full.stderr.strip()}")
            reference = dumps_of(full.stdout)

            child = subprocess.Popen(
                [args.binary, "--headless", "--data-dir", data, "--script", script, "--seed", str(round_number),
                 "--date", DATE], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            time.sleep(rng.uniform(0.0, length * 1.1))
            child.send_signal(signal.SIGKILL)
            out, _ = child.communicate()
            acked = len(dumps_of(out.decode("utf-8", "replace")))
            moments["start-up" if acked == 0 else "finished" if child.returncode == 0 else "play"] += 1
            acked_total += acked

            after = read_back(args.binary, data, work)
            problems += check(before, acked, reference, after, round_number)
            for name in os.listdir(data):
                if "damaged" in name:
                    problems.append(f"round {round_number}: {name} was moved aside")
            if problems:
                break
            before = after
    finally:
        shutil.rmtree(work, ignore_errors=True)

    seconds = time.monotonic() - started
    print(f"kill test: seed {seed}, {args.runs} runs killed ({moments['start-up']} before the first dump, "
          f"{moments['play']} in play, {moments['finished']} after the end), {acked_total} acknowledged dumps "
          f"checked, {seconds:.1f} s")
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
