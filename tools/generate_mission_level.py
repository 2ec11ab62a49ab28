#!/usr/bin/env python3
"""Writes assets/level/mission_level.json: the one map every mission is played on.

A walled square with a grid of streets between blocks of buildings; crates stand at the
street edges as cover. Everything that moves or is walked to (spawn points, patrol
routes, objective zones) lies on the street centre lines, which stay clear by
construction; the script checks that before it writes.
"""
import json
import pathlib

HALF = 100.0                  # the walls stand at +-HALF
STREETS = [-80.0, -40.0, 0.0, 40.0, 80.0]
STREET_HALF_WIDTH = 8.0
BLOCKS = [-60.0, -20.0, 20.0, 60.0]
BUILDING = 24.0               # footprint; its edges meet the street edges
CRATE = 2.0
CRATE_OFFSET = 6.5            # from the street's centre line
GROUPS = 60
MISSIONS = 60
SITES_PER_MISSION = 7         # more than any mission names; the level takes what it needs
ZONE_HALF = 2.0


def box(name, center, size):
    return {"name": name, "center": [round(v, 3) for v in center], "size": [round(v, 3) for v in size]}


def line_point(line, t):
    """Point t along street line 0..9: 0-4 run along x at z = STREETS[line], 5-9 along z."""
    if line < 5:
        return [t, 0.0, STREETS[line]]
    return [STREETS[line - 5], 0.0, t]


def geometry():
    ground = box("Ground", [0, -0.5, 0], [2 * HALF + 4, 1, 2 * HALF + 4])
    walls = [
        box("WallNorth", [0, 2, HALF + 1], [2 * HALF + 4, 4, 2]),
        box("WallSouth", [0, 2, -HALF - 1], [2 * HALF + 4, 4, 2]),
        box("WallEast", [HALF + 1, 2, 0], [2, 4, 2 * HALF + 4]),
        box("WallWest", [-HALF - 1, 2, 0], [2, 4, 2 * HALF + 4]),
    ]
    buildings = []
    for i, x in enumerate(BLOCKS):
        for j, z in enumerate(BLOCKS):
            height = 8.0 + 4.0 * ((i + 2 * j) % 3)
            buildings.append(box(f"Building{i * 4 + j + 1}", [x, height / 2, z], [BUILDING, height, BUILDING]))
    cover = []
    for line in range(10):
        for k, middle in enumerate(BLOCKS):
            side = CRATE_OFFSET if (line + k) % 2 == 0 else -CRATE_OFFSET
            p = line_point(line, middle + 5.0)
            if line < 5:
                p[2] += side
            else:
                p[0] += side
            p[1] = CRATE / 2 * 0.6
            cover.append(box(f"Crate{len(cover) + 1}", p, [CRATE, CRATE * 0.6, CRATE]))
    return ground, walls, buildings, cover


def waypoint_groups():
    groups = []
    for g in range(1, GROUPS + 1):
        line = (g - 1) % 10
        start = -84.0 + ((g - 1) // 10) * 30.0
        groups.append([line_point(line, start + step) for step in (0.0, 10.0, 20.0)])
    return groups


def spawn_points():
    points = []
    for n in range(1, MISSIONS + 1):
        line = ((n - 1) % 10 + 3) % 10
        t = -80.0 + (n * 37) % 160
        points.append({"position": line_point(line, t), "yaw": float((n * 45) % 360)})
    return points


def distance(a, b):
    return sum((x - y) ** 2 for x, y in zip(a, b)) ** 0.5


def objective_sites(spawns):
    sites = []
    for n in range(1, MISSIONS + 1):
        spawn = spawns[n - 1]["position"]
        chosen = []
        for k in range(SITES_PER_MISSION):
            line = (n + 2 * k) % 10
            t = -70.0 + (n * 13 + k * 29) % 140
            p = line_point(line, t)
            # A zone around the spawn point would fire the moment it appears.
            while distance(p, spawn) < 8.0 or any(distance(p, q) < 2 * ZONE_HALF + 1 for q in chosen):
                t = -70.0 + (t + 70.0 + 15.0) % 140
                p = line_point(line, t)
            chosen.append(p)
        sites.append(chosen)
    return sites


def inside(p, b, margin):
    return all(abs(p[i] - b["center"][i]) < b["size"][i] / 2 + margin for i in (0, 2))


def check(solids, groups, spawns, sites):
    def clear(p, margin):
        assert abs(p[0]) < HALF - margin and abs(p[2]) < HALF - margin, p
        for b in solids:
            assert not inside(p, b, margin), (p, b["name"])

    for group in groups:
        for a, b in zip(group, group[1:] + group[:1]):
            for s in range(21):
                clear([a[i] + (b[i] - a[i]) * s / 20 for i in range(3)], 0.5)
    for spawn in spawns:
        clear(spawn["position"], 0.5)
    for mission in sites:
        for p in mission:
            for dx in (-ZONE_HALF, ZONE_HALF):
                for dz in (-ZONE_HALF, ZONE_HALF):
                    clear([p[0] + dx, 0.0, p[2] + dz], 0.0)


def main():
    ground, walls, buildings, cover = geometry()
    groups = waypoint_groups()
    spawns = spawn_points()
    sites = objective_sites(spawns)
    check(walls + buildings + cover, groups, spawns, sites)
    level = {
        "ground": ground,
        "walls": walls,
        "buildings": buildings,
        "cover": cover,
        "spawnPoints": spawns,
        "waypointGroups": groups,
        "objectiveSites": sites,
    }
    out = pathlib.Path(__file__).resolve().parent.parent / "assets" / "level" / "mission_level.json"
    # One item a line: small diffs when the layout changes.
    parts = []
    for key, value in level.items():
        if isinstance(value, list):
            items = ",\n  ".join(json.dumps(item) for item in value)
            parts.append(f' "{key}": [\n  {items}\n ]')
        else:
            parts.append(f' "{key}": {json.dumps(value)}')
    out.write_text("{\n" + ",\n".join(parts) + "\n}\n")


if __name__ == "__main__":
    main()
