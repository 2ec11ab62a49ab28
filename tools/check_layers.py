#!/usr/bin/env python3
"""Holds every #include of the game's sources to the layers' dependency rule.

Game code sees platform/ and its sibling game folders; the back ends (engine, physics,
kit, services, render, audio, desktop) see platform/ and nothing of the game; only app/
wires them all together. So the engine's side of the world (engine/Engine.h: the frame
loop, the scenes' registration) is app/'s alone; components see platform/World.h. The
libraries behind the interfaces (SDL, GL, Bullet, SQLite, curl, libpng, glm, Recast/Detour)
are included only by the layer they belong to.

    tools/check_layers.py [--root FOLDER]

Prints every wrong include as FILE:LINE: LAYER includes WHAT (LAYER may use ...) and
exits with 1 when there is one; 0 when the tree keeps to the rule.
"""

import argparse
import os
import re
import sys

# The layer of every source, by its path: the first match wins, so single files and
# the GL-free part of the renderer come before their folders.
LAYER_OF_PATH = [
    ("platform/ShooterKit.h", "roles"),
    ("platform/Ballistics.h", "roles"),
    ("platform/", "platform"),
    ("engine/", "engine"),
    ("physics/", "physics"),
    ("kit/", "kit"),
    ("services/", "services"),
    ("profile/", "game"),
    ("mission/", "game"),
    ("menus/", "game"),
    ("ads/", "game"),
    ("promotion/", "game"),
    ("player/", "game"),
    ("content/", "content"),
    ("render/Figure.", "render_scene"),
    ("render/Mesh.", "render_scene"),
    ("render/Model.", "render_scene"),
    ("render/Quality.", "render_scene"),
    ("render/ScenePass.", "render_scene"),
    ("render/WeaponModels.", "render_scene"),
    ("render/WeaponShapes.", "render_scene"),
    ("render/", "render"),
    ("audio/", "audio"),
    ("desktop/", "desktop"),
    ("app/", "app"),
]

# What each layer may include besides itself. "roles" are the shooter kit's roles: part
# of platform/, but for the shooter's own layers only, so the engine and the front end
# stay free of the game's rules.
ALLOWED = {
    "platform": {"platform"},
    "roles": {"platform"},
    "engine": {"platform"},
    "physics": {"platform"},
    "kit": {"platform", "roles"},
    "services": {"platform"},
    "game": {"platform", "roles"},
    "content": {"platform", "roles", "game", "kit"},
    "render_scene": {"platform"},
    "render": {"platform", "render_scene"},
    "audio": {"platform"},
    "desktop": {"platform", "render", "render_scene"},
    "app": {"platform", "roles", "engine", "physics", "kit", "services", "game", "content", "render_scene",
            "render", "audio", "desktop"},
}

# The outside libraries and the only layers that include them.
LIBRARIES = [
    (re.compile(r"^SDL"), "SDL", {"render", "audio", "desktop", "app"}),
    (re.compile(r"^epoxy/"), "OpenGL", {"render", "desktop", "app"}),
    (re.compile(r"^glm/"), "glm", {"render_scene", "render"}),
    (re.compile(r"^(bt|Bullet|LinearMath/|BulletCollision/|BulletDynamics/)"), "Bullet", {"physics"}),
    (re.compile(r"^sqlite3\.h$"), "SQLite", {"services"}),
    (re.compile(r"^curl/"), "curl", {"services"}),
    (re.compile(r"^png\.h$"), "libpng", {"services"}),
    (re.compile(r"^(Detour|Recast)"), "Recast/Detour", {"kit"}),
    (re.compile(r"^CLI/"), "CLI11", {"app"}),
]

SOURCE_FOLDERS = sorted({path.split("/")[0] for path, _ in LAYER_OF_PATH})
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(path):
    for prefix, layer in LAYER_OF_PATH:
        if path.startswith(prefix):
            return layer
    return None


def sources(root):
    for folder in SOURCE_FOLDERS:
        top = os.path.join(root, folder)
        for dirpath, dirnames, filenames in os.walk(top):
            dirnames.sort()
            for name in sorted(filenames):
                if name.endswith((".h", ".hpp", ".cpp")):
                    full = os.path.join(dirpath, name)
                    yield full, os.path.relpath(full, root).replace(os.sep, "/")


def check_file(full, rel, root):
    layer = layer_of(rel)
    faults = []
    with open(full, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            quoted, target = m.group(1) == '"', m.group(2)
            target_layer = layer_of(target) if quoted else None
            if quoted and target_layer is None and "/" not in target:
                continue  # a file beside this one
            if target_layer is not None:
                if target_layer != layer and target_layer not in ALLOWED[layer]:
                    allowed = ", ".join(sorted(ALLOWED[layer])) or "nothing"
                    faults.append(f"{rel}:{number}: {layer} includes {target} ({layer} may use {allowed})")
                continue
            for pattern, library, users in LIBRARIES:
                if pattern.match(target) and layer not in users:
                    faults.append(f"{rel}:{number}: {layer} includes {target}: {library} belongs to "
                                  f"{', '.join(sorted(users))}")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    faults = []
    count = 0
    for full, rel in sources(root):
        count += 1
        faults += check_file(full, rel, root)
    for fault in faults:
        print(fault)
    if count == 0:
        print(f"no sources under {root}")
        return 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
