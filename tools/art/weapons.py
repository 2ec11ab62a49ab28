"""Side views of the twelve weapons, muzzle to the right, as lists of parts.

A part is (kind, shade, geometry):
  ("poly", shade, [(x, y), ...])
  ("rect", shade, (x, y, w, h, corner))
  ("circle", shade, (cx, cy, r))
  ("path", shade, (d, [(x, y), ...]))   # raw path with even-odd holes; points give its extent
Shades: metal, dark, light, wood, accent (the weapon's own colour), glass.
Parts are drawn in order, so later parts sit on top.
"""


def rifle_stock_wood(shade="wood"):
    return ("poly", shade, [(0, 70), (120, 62), (150, 70), (150, 100), (120, 105), (14, 142), (0, 142)])


def ak(furniture):
    return [
        rifle_stock_wood(furniture),
        ("rect", "metal", (150, 58, 175, 46, 4)),
        ("rect", "dark", (300, 48, 24, 10, 2)),
        ("poly", "dark", [(232, 104), (266, 104), (254, 168), (222, 162)]),
        ("poly", "metal", [(298, 104), (342, 104), (372, 184), (334, 198), (300, 124)]),
        ("rect", "metal", (322, 50, 150, 10, 3)),
        ("rect", furniture, (322, 62, 112, 36, 7)),
        ("rect", "dark", (432, 70, 128, 11, 2)),
        ("poly", "dark", [(516, 72), (524, 50), (534, 50), (540, 72)]),
        ("rect", "dark", (552, 66, 24, 19, 3)),
        ("path", "dark", ("M268 104 h28 v8 q-2 22 -22 22 h-10 z", [(264, 104), (298, 134)])),
    ]


def m4(furniture, red_dot=False):
    parts = [
        ("poly", furniture, [(0, 66), (84, 62), (104, 68), (104, 112), (84, 118), (0, 132)]),
        ("rect", "dark", (100, 74, 64, 18, 4)),
        ("rect", "metal", (160, 80, 142, 32, 4)),
        ("rect", "light", (160, 56, 172, 28, 4)),
        ("rect", "dark", (176, 42, 150, 14, 2)),
        ("poly", "dark", [(214, 112), (246, 112), (236, 174), (204, 168)]),
        ("poly", "metal", [(272, 112), (310, 112), (320, 184), (282, 188)]),
        ("rect", furniture, (330, 56, 146, 40, 9)),
        ("rect", "dark", (474, 69, 88, 10, 2)),
        ("poly", "dark", [(468, 58), (478, 34), (490, 34), (496, 58)]),
        ("rect", "dark", (556, 64, 22, 19, 3)),
    ]
    parts += [("rect", "dark", (346 + 22 * i, 66, 12, 20, 3)) for i in range(5)]
    if red_dot:
        parts += [
            ("rect", "dark", (222, 18, 64, 26, 8)),
            ("circle", "glass", (278, 31, 9)),
        ]
    return parts


def bolt_sniper(furniture, heavy):
    scope_y, bell = (22, 58) if heavy else (28, 50)
    parts = []
    if heavy:
        parts.append(("path", furniture, (
            "M0 70 L60 64 L150 72 L244 80 L244 112 L160 126 L132 152 L88 152 L92 122 L20 138 L0 142 Z "
            "M104 100 a20 13 0 1 0 40 0 a20 13 0 1 0 -40 0 Z", [(0, 64), (244, 152)])))
    else:
        parts.append(("poly", furniture, [(0, 80), (80, 72), (160, 78), (250, 84), (250, 110), (200, 120),
                                          (160, 140), (120, 118), (20, 140), (0, 140)]))
    parts += [
        ("rect", "metal", (220, 68, 124, 28, 4)),
        ("rect", "dark", (340, 75, 220, 11 if heavy else 9, 2)),
        ("rect", "dark", (552, 69, 28, 22 if heavy else 18, 3)),
        ("rect", "dark", (264, 96, 34, 24 if heavy else 18, 2)),
        ("circle", "light", (234, 104, 8)),
        ("rect", "dark", (244, 48, 12, 22, 2)),
        ("rect", "dark", (318, 48, 12, 22, 2)),
        ("rect", "metal", (196, scope_y, 170, 22, 9)),
        ("poly", "metal", [(364, scope_y - 2), (410 if heavy else 398, scope_y - 8), (410 if heavy else 398, bell),
                           (364, scope_y + 24)]),
        ("poly", "metal", [(198, scope_y), (176, scope_y - 5), (176, scope_y + 27), (198, scope_y + 22)]),
        ("rect", "glass", (404 if heavy else 392, scope_y - 6, 6, bell - scope_y + 4, 2)),
    ]
    if heavy:
        parts += [
            ("poly", "dark", [(468, 86), (476, 86), (452, 166), (444, 164)]),
            ("poly", "dark", [(476, 86), (484, 86), (506, 164), (498, 166)]),
        ]
    return parts


WEAPONS = {
    # 1 M1911: slab-sided pistol
    1: [
        ("poly", "wood", [(52, 102), (118, 102), (108, 200), (42, 200), (38, 160)]),
        ("poly", "metal", [(40, 92), (284, 92), (284, 110), (152, 112), (132, 122), (100, 110), (40, 110)]),
        ("path", "metal", ("M120 110 h40 q0 34 -30 34 h-8 z M128 114 h24 q-2 22 -20 24 h-4 z", [(120, 110), (160, 144)])),
        ("rect", "light", (40, 48, 262, 46, 5)),
        ("rect", "dark", (296, 58, 12, 28, 2)),
        ("poly", "dark", [(38, 48), (24, 36), (36, 30), (52, 48)]),
        ("rect", "dark", (270, 40, 14, 10, 2)),
    ] + [("rect", "dark", (60 + 10 * i, 54, 4, 34, 1)) for i in range(5)],
    # 2 pump shotgun
    2: [
        rifle_stock_wood(),
        ("rect", "metal", (150, 62, 112, 42, 4)),
        ("path", "dark", ("M200 104 h30 v6 q-2 24 -24 24 h-6 z", [(200, 104), (230, 134)])),
        ("rect", "dark", (260, 88, 204, 15, 6)),
        ("rect", "metal", (260, 68, 292, 16, 4)),
        ("rect", "wood", (326, 84, 118, 26, 8)),
        ("circle", "light", (546, 66, 4)),
    ] + [("rect", "dark", (340 + 16 * i, 88, 6, 18, 2)) for i in range(6)],
    # 3 MP5: drum sight, curved thin magazine
    3: [
        ("rect", "dark", (0, 62, 22, 60, 5)),
        ("rect", "dark", (20, 72, 100, 9, 2)),
        ("rect", "dark", (20, 104, 100, 9, 2)),
        ("rect", "metal", (110, 58, 206, 42, 14)),
        ("circle", "dark", (136, 52, 11)),
        ("poly", "dark", [(168, 100), (200, 100), (190, 164), (158, 158)]),
        ("poly", "metal", [(238, 100), (262, 100), (292, 178), (266, 186), (238, 112)]),
        ("poly", "dark", [(312, 60), (404, 66), (404, 96), (312, 100)]),
        ("rect", "dark", (402, 72, 46, 12, 2)),
        ("path", "dark", ("M384 60 a13 13 0 1 0 26 0 a13 13 0 1 0 -26 0 Z M390 60 a7 7 0 1 0 14 0 a7 7 0 1 0 -14 0 Z",
                          [(384, 47), (410, 73)])),
    ],
    # 4 AK-47: wood furniture, curved magazine
    4: ak("wood"),
    # 5 M4: carry rail, vented handguard
    5: m4("dark"),
    # 6 sniper: bolt action, wood stock, scope
    6: bolt_sniper("wood", heavy=False),
    # 7 SW-36: snub revolver
    7: [
        ("poly", "wood", [(40, 100), (88, 96), (94, 112), (78, 192), (30, 196), (34, 132)]),
        ("poly", "metal", [(58, 58), (182, 58), (186, 100), (150, 112), (84, 112), (58, 100)]),
        ("path", "metal", ("M106 108 h36 q0 32 -26 32 h-10 z M112 112 h22 q-2 20 -16 22 h-6 z", [(106, 108), (142, 140)])),
        ("rect", "light", (104, 52, 78, 54, 12)),
        ("rect", "metal", (180, 60, 112, 26, 4)),
        ("poly", "dark", [(280, 60), (284, 46), (292, 46), (294, 60)]),
        ("poly", "dark", [(70, 58), (56, 36), (70, 32), (88, 58)]),
    ] + [("rect", "dark", (112 + 18 * i, 58, 6, 42, 3)) for i in range(4)],
    # 8 MP7: compact, grip magazine, fore grip
    8: [
        ("rect", "dark", (20, 58, 16, 50, 4)),
        ("rect", "dark", (34, 72, 52, 10, 2)),
        ("poly", "metal", [(80, 58), (298, 58), (312, 86), (300, 112), (80, 112), (70, 86)]),
        ("rect", "dark", (98, 44, 194, 14, 2)),
        ("poly", "dark", [(198, 112), (236, 112), (228, 204), (190, 204)]),
        ("poly", "dark", [(268, 112), (290, 112), (288, 168), (270, 168)]),
        ("rect", "dark", (310, 76, 48, 12, 2)),
    ],
    # 9 AK-47 deep venture: ocean-coloured furniture
    9: ak("accent"),
    # 10 AWP: heavy sniper, thumbhole stock, bipod
    10: bolt_sniper("accent", heavy=True),
    # 11 sawed-off: double barrel, pistol grip
    11: [
        ("poly", "wood", [(0, 92), (40, 70), (132, 66), (162, 74), (162, 100), (122, 104), (62, 152), (18, 150), (40, 112)]),
        ("rect", "light", (160, 62, 64, 42, 5)),
        ("rect", "dark", (222, 64, 204, 16, 4)),
        ("rect", "dark", (222, 82, 204, 16, 4)),
        ("rect", "wood", (222, 98, 96, 16, 6)),
        ("poly", "dark", [(170, 62), (160, 46), (172, 42), (186, 62)]),
        ("path", "dark", ("M168 104 h30 v6 q-2 24 -24 24 h-6 z", [(168, 104), (198, 134)])),
    ],
    # 12 M4 bloodshed: red furniture, red dot sight
    12: m4("accent", red_dot=True),
}

# The weapon's own colour for the "accent" shade (top, bottom of its gradient).
ACCENTS = {
    9: ("#2fb7c9", "#0f5363"),
    10: ("#7b8a4a", "#3b4420"),
    12: ("#e23a3f", "#6e0d12"),
}


def extent(parts):
    xs, ys = [], []
    for kind, _, g in parts:
        if kind == "poly":
            xs += [p[0] for p in g]
            ys += [p[1] for p in g]
        elif kind == "rect":
            x, y, w, h, _ = g
            xs += [x, x + w]
            ys += [y, y + h]
        elif kind == "circle":
            cx, cy, r = g
            xs += [cx - r, cx + r]
            ys += [cy - r, cy + r]
        else:
            xs += [p[0] for p in g[1]]
            ys += [p[1] for p in g[1]]
    return min(xs), min(ys), max(xs), max(ys)
