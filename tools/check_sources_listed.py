#!/usr/bin/env python3
"""Every .cpp of the tree is built: each folder's CMakeLists.txt names its sources one by
one, so a file left out would silently not be compiled (a test file, not run).

    tools/check_sources_listed.py [--root FOLDER]

Prints each source that no CMakeLists.txt names, and each named one that does not exist;
exits with 1 when there is one.
"""

import argparse
import os
import re
import sys

# Built by scripts of their own, not by CMake.
NOT_BUILT_HERE = ("tools/", "build")
WORD = re.compile(r"[\w./+-]+\.cpp\b")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    root = os.path.abspath(parser.parse_args().root)
    listed = set()
    sources = set()
    for dirpath, dirnames, filenames in os.walk(root):
        rel_dir = os.path.relpath(dirpath, root).replace(os.sep, "/")
        rel_dir = "" if rel_dir == "." else rel_dir + "/"
        dirnames[:] = sorted(d for d in dirnames if not d.startswith(".") and not (rel_dir + d).startswith(NOT_BUILT_HERE))
        for name in filenames:
            if name.endswith(".cpp"):
                sources.add(rel_dir + name)
        if "CMakeLists.txt" in filenames:
            with open(os.path.join(dirpath, "CMakeLists.txt"), encoding="utf-8") as f:
                text = re.sub(r"#.*", "", f.read())
            for word in WORD.findall(text):
                listed.add(rel_dir + word.removeprefix("${CMAKE_SOURCE_DIR}/") if not word.startswith("/") else word)
    missing = sorted(sources - listed)
    stale = sorted(s for s in listed - sources if not os.path.exists(os.path.join(root, s)))
    for path in missing:
        print(f"{path}: not named in its folder's CMakeLists.txt")
    for path in stale:
        print(f"{path}: named in a CMakeLists.txt but not there")
    return 1 if missing or stale else 0


if __name__ == "__main__":
    sys.exit(main())
