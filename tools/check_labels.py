#!/usr/bin/env python3
"""Every ctest entry says what kind of test it is, so `ctest -L unit` or `ctest -LE slow`
picks what it should: exactly one of unit, scenario and windowed, and slow besides where it
applies; no other label.

    tools/check_labels.py --ctest CTEST --build BUILD_FOLDER
    tools/check_labels.py --listing FILE      (the output of `ctest -N --show-only=json-v1`)

Prints each entry whose labels break the rule as NAME: LABELS; exits with 1 when there is one.
"""

import argparse
import json
import subprocess
import sys

KINDS = {"unit", "scenario", "windowed"}
EXTRA = {"slow"}


def problems(listing):
    for test in listing.get("tests", []):
        labels = set()
        for prop in test.get("properties", []):
            if prop.get("name") == "LABELS":
                labels.update(prop.get("value", []))
        kinds = labels & KINDS
        unknown = labels - KINDS - EXTRA
        if len(kinds) != 1 or unknown:
            shown = ", ".join(sorted(labels)) or "no label"
            yield f"{test['name']}: {shown} (one of unit, scenario, windowed; slow besides)"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ctest")
    parser.add_argument("--build")
    parser.add_argument("--listing")
    args = parser.parse_args()
    if args.listing:
        with open(args.listing, encoding="utf-8") as f:
            listing = json.load(f)
    elif args.ctest and args.build:
        out = subprocess.run([args.ctest, "-N", "--show-only=json-v1"], cwd=args.build, check=True,
                             capture_output=True, text=True).stdout
        listing = json.loads(out)
    else:
        parser.error("give --ctest and --build, or --listing")
    bad = list(problems(listing))
    for line in bad:
        print(line)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
