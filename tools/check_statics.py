#!/usr/bin/env python3
"""Keeps mutable statics out of the game code.

What outlives a scene lives in the session (profile/Session.h), reached through the
services; a class-level or function-level static that changes would carry state past a
scene's end and between tests. Constants (const, constexpr) and static functions are fine.

    tools/check_statics.py [--root FOLDER]

Prints every mutable static as FILE:LINE: mutable static: TEXT and exits with 1 when
there is one; 0 when there is none.
"""

import argparse
import os
import re
import sys

GAME_FOLDERS = ["profile", "mission", "menus", "ads", "promotion", "player", "content"]

STATIC = re.compile(r"\bstatic\b(?!_)")
CONSTANT = re.compile(r"\b(constexpr|const|consteval)\b")
# A declaration or definition of a function: a parameter list before any initialiser.
FUNCTION = re.compile(r"\bstatic\b[^=;{]*\(")


def code_of(line):
    """The line without its comment and string contents."""
    line = re.sub(r'"(\\.|[^"\\])*"', '""', line)
    return line.split("//", 1)[0]


def mutable_statics(path):
    found = []
    in_comment = False
    with open(path, encoding="utf-8") as source:
        for number, raw in enumerate(source, 1):
            line = raw
            if in_comment:
                if "*/" not in line:
                    continue
                line = line.split("*/", 1)[1]
                in_comment = False
            if "/*" in line and "*/" not in line.split("/*", 1)[1]:
                line = line.split("/*", 1)[0]
                in_comment = True
            code = code_of(line)
            if not STATIC.search(code) or CONSTANT.search(code) or FUNCTION.search(code):
                continue
            found.append((number, raw.strip()))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    root = parser.parse_args().root
    problems = 0
    for folder in GAME_FOLDERS:
        for base, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(base, name)
                for number, text in mutable_statics(path):
                    print(f"{os.path.relpath(path, root)}:{number}: mutable static: {text}")
                    problems += 1
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
