#!/usr/bin/env python3
"""The README keeps up with the tree and the program: its usage line lists exactly the flags
the program accepts, and its layout section names every top-level folder.

    tools/check_readme.py --root FOLDER (--binary PROGRAM | --help-text FILE)

The flags are read from `PROGRAM --help` (or from FILE, holding what it prints); the folders
are the tracked ones when FOLDER is in a git work tree, else every folder but build ones.
Prints each flag or folder the README misses, and each flag it lists that the program does
not take; exits with 1 when there is one.
"""

import argparse
import os
import re
import subprocess
import sys

HELP_FLAG = re.compile(r"^\s+(?:-\w,)?(--[\w-]+)", re.MULTILINE)
FLAG = re.compile(r"--[\w-]+")


def section(text, title):
    """The text under a `## title` heading, up to the next heading of that level or above."""
    match = re.search(r"^## " + re.escape(title) + r"\s*$(.*?)(?=^#{1,2} |\Z)", text, re.MULTILINE | re.DOTALL)
    return match.group(1) if match else ""


def usage_flags(text):
    block = re.search(r"```\n(strikeline .*?)```", section(text, "The program"), re.DOTALL)
    return set(FLAG.findall(block.group(1))) if block else set()


def top_folders(root):
    try:
        out = subprocess.run(["git", "-C", root, "ls-files"], check=True, capture_output=True, text=True).stdout
        folders = {path.split("/")[0] for path in out.splitlines() if "/" in path}
    except (OSError, subprocess.CalledProcessError):
        folders = {d for d in os.listdir(root) if os.path.isdir(os.path.join(root, d))}
    return {f for f in folders if not f.startswith(".") and not f.startswith("build")}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True)
    parser.add_argument("--binary")
    parser.add_argument("--help-text")
    args = parser.parse_args()
    if args.help_text:
        with open(args.help_text, encoding="utf-8") as f:
            help_text = f.read()
    elif args.binary:
        help_text = subprocess.run([args.binary, "--help"], check=True, capture_output=True, text=True).stdout
    else:
        parser.error("give --binary or --help-text")
    with open(os.path.join(args.root, "README.md"), encoding="utf-8") as f:
        readme = f.read()

    accepted = set(HELP_FLAG.findall(help_text))
    listed = usage_flags(readme)
    layout = section(readme, "Layout")
    bad = [f"README usage line: {flag} missing" for flag in sorted(accepted - listed)]
    bad += [f"README usage line: {flag} is not a flag the program takes" for flag in sorted(listed - accepted)]
    bad += [f"README layout: {folder}/ not named" for folder in sorted(top_folders(args.root))
            if not re.search(r"(?<![\w/])" + re.escape(folder) + r"/", layout)]
    for line in bad:
        print(line)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
