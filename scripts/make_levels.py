#!/usr/bin/env python3
"""Writes assets/levels/1.json .. 40.json from the design tables below.

Every level shares the course frame (start pole, far pole, rope, camera,
landing, tower); what changes is the pegs, the gates, the ledge, the enemies
and the tower's floors. The `solution` track is computed: the finger takes
the rope end over every peg of the level's route ("over") and down to the
far pole. A careless straight drag from the start to the far pole misses
the pegs that stand above that line, and with them the good gates beside
them, and runs into the bad gates placed on the straight line.

    python3 scripts/make_levels.py [--out DIR]
"""
import argparse
import json
import math
import os

# The course frame, in world units.
CAMERA = (-2.0, 4.0, -43.0)
FOV = 60.0
SCREEN = (540, 960)
ROPE_END = (-7.0, 6.3)
POLE = (10.0, 1.5)
PEG_RADIUS = 0.4
TOWER = (26, -4, 10)
# The army fills rows from the land position toward -x; the enemy roster lines
# the minions up from -LAND.x toward +x on the same rows. The army's rows end at
# ARMY_MIN_X so that the two stay GAP apart until the fight begins.
LAND = (14, -4, 0)
ARMY_MIN_X = -4
ARMY_MAX_X = 8
GAP = 2.5

FOCAL = SCREEN[1] / 2 / math.tan(math.radians(FOV / 2))


def straight(x):
    """Height of the careless line (rope end to far pole) at x."""
    (x0, y0), (x1, y1) = ROPE_END, POLE
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0)


def screen(x, y):
    """Pixel of a point in the rope's plane (z = 0), y up from the bottom edge."""
    d = 0.0 - CAMERA[2]
    return (round(SCREEN[0] / 2 + (x - CAMERA[0]) * FOCAL / d, 1),
            round(SCREEN[1] / 2 + (y - CAMERA[1]) * FOCAL / d, 1))


def drag(waypoints, taps=(), hold=0.5):
    """A finger track through the given world points, paced like a player:
    first a quick tap on each of `taps` (the on/off pegs to switch), then the
    press, a short wait, steady moves of a few pixels every 0.05 s with a
    pause at each waypoint, a hold at the pole and the release."""
    pts = [screen(*p) for p in waypoints]
    events = []
    for i, (x, y) in enumerate(screen(*p) for p in taps):
        events.append({"t": round(0.1 + 0.12 * i, 2), "type": "down", "x": x, "y": y})
        events.append({"t": round(0.14 + 0.12 * i, 2), "type": "up", "x": x, "y": y})
    t = max(0.5, 0.25 + 0.12 * len(taps))
    events.append({"t": t, "type": "down", "x": pts[0][0], "y": pts[0][1]})
    t = 0.85
    for a, b in zip(pts, pts[1:]):
        steps = max(1, int(math.hypot(b[0] - a[0], b[1] - a[1]) / 5.5))
        for i in range(1, steps + 1):
            f = i / steps
            events.append({"t": round(t, 2), "type": "move", "x": round(a[0] + (b[0] - a[0]) * f, 1),
                           "y": round(a[1] + (b[1] - a[1]) * f, 1)})
            t += 0.05
        t += 0.3
    last = pts[-1]
    events.append({"t": round(t + hold, 2), "type": "up", "x": last[0], "y": last[1]})
    return events


def good_track(pegs, props=None):
    """Over every peg of the good route to the pole, after switching on the
    on/off pegs that start off. A puzzle's goal pole slides in once the bulbs
    are lit, so there the finger waits at the pole for it."""
    props = props or {}
    over = sorted((p for p in pegs if p[2]), key=lambda p: p[0])
    taps = [(pegs[i][0], pegs[i][1]) for i, on in props.get("onoff", []) if not on]
    hold = 2.0 if "puzzle" in props else 0.5
    return drag([ROPE_END] + [(x, y + 2.4) for x, y, _ in over] + [POLE], taps, hold)


def careless_track():
    return drag([ROPE_END, POLE])


KINDS = {"+": "adder", "-": "subtractor", "x": "multiplier", "/": "divider"}


def gate(spec):
    """("+", 10, x, y) or with a mover: ("+", 10, x, y, dx, seconds)."""
    kind, value, x, y = spec[:4]
    g = {"kind": KINDS[kind], "value": value, "position": [x, round(y, 2), 0]}
    if len(spec) > 4:
        dx, seconds = spec[4], spec[5]
        g["mover"] = {"from": [x - dx, round(y, 2), 0], "to": [x + dx, round(y, 2), 0], "time": seconds,
                      "line": True}
    return g


def enemies(minions, health, boss=0):
    """Minions in rows of four in front of the roster, the boss beside them."""
    out = []
    for i in range(minions):
        out.append({"position": [round(-15.0 + 1.2 * (i % 4), 1), -4, round(1.2 * (i // 4), 1)], "health": health})
    if boss:
        out.append({"position": [-11, -4, 2], "health": boss, "boss": True})
    return out


def tower(floor_health):
    floors = []
    for i, h in enumerate(floor_health):
        floors.append({"health": h, "position": [0, 2 * i, 0], "door": i / 11,
                       "camera": {"position": [TOWER[0], TOWER[1] + 2 * i + 7, TOWER[2] - 28],
                                  "rotation": [12, 0, 0]}})
    return {"position": list(TOWER), "trigger": {"center": [0, 2, 0], "size": [14, 4, 14]}, "floors": floors,
            "top": {"position": [0, 20, 0], "door": 10 / 11,
                    "camera": {"position": [TOWER[0], TOWER[1] + 27, TOWER[2] - 28], "rotation": [12, 0, 0]}},
            "path": [[0, 0, -6], [6, 8, 0], [0, 16, 6], [0, 22, 0]]}


def level(n, d):
    pose = {"position": [0, 12, -52], "rotation": [12, 0, 0]}
    onoff = dict(d["props"].get("onoff", []))
    out = {
        "name": str(n),
        "theme": d.get("theme", (n - 1) % 6),
        "ledge": {"count": d["ledge"], "position": [-9.5, -8, 0]},
        "landPosition": list(LAND),
        "landRows": {"minX": ARMY_MIN_X, "maxX": ARMY_MAX_X},
        "rope": {"camera": {"position": list(CAMERA), "fieldOfView": FOV}, "startPole": [-8, 6, 0],
                 "pole": [POLE[0], POLE[1], 0],
                 "pegs": [[x, round(y, 2), 0] for i, (x, y, _) in enumerate(d["pegs"]) if i not in onoff],
                 "pegRadius": PEG_RADIUS, "tenser": [-14, 6.3, 0], "tenserStop": [-11, 6.3, 0],
                 "ropeEnd": [ROPE_END[0], ROPE_END[1], 0], "ropeLength": 38, "particles": 100,
                 "hand": [POLE[0], POLE[1] + 2.5, 0]},
        "gates": [gate(g) for g in d["gates"]],
        "battle": {"enemies": enemies(*d["enemies"]),
                   "enemyManager": {"position": [-13, -4, 0], "bubble": [-13, -1, 0], "winPlacement": [-13, -4, 4]},
                   "camera": {"enemiesOnLeft": pose, "enemiesOnRight": pose}, "winConfetti": [0, 5, 0]},
        "tower": tower(d["floors"]),
    }
    if onoff:
        out["rope"]["onOffPegs"] = [{"position": [d["pegs"][i][0], round(d["pegs"][i][1], 2), 0], "on": on}
                                    for i, on in sorted(onoff.items())]
    out.update(props_of(d))
    return out


def point(x, y):
    return [round(x, 2), round(y, 2), 0]


def props_of(d):
    """The level file's props: diamonds, saw blades, circling props, the puzzle."""
    props, pegs, out = d["props"], d["pegs"], {}
    if "diamonds" in props:
        out["diamonds"] = [point(x, rope_line(pegs, x)) for x in props["diamonds"]]
    if "saws" in props:
        # Where the people riding the careless line hang.
        out["saws"] = [point(x, rope_line([], x) - 0.8) for x in props["saws"]]
    if "circling" in props:
        out["circling"] = []
        for kind, x, below in props["circling"]:
            line = rope_line(pegs if kind == "diamond" else [], x)
            out["circling"].append({"kind": kind, "position": point(x, line - below), "radius": CIRCLE_RADIUS,
                                    "speed": 40})
    if "puzzle" in props:
        puzzle = props["puzzle"]
        out["puzzleLevel"] = True
        out["puzzle"] = {
            "bulbs": [{"position": point(x, (rope_line(pegs, x) + rope_line([], x)) / 2),
                       "height": round(rope_line(pegs, x) - rope_line([], x) + 2 * TUBE_REACH, 2)}
                      for x in puzzle["bulbs"]],
            "forbidden": [point(x, rope_line([], x) - FORBIDDEN_BELOW) for x in puzzle.get("forbidden", [])],
            "poleOffset": [0, POLE_WAIT, 0]}
    return out


def write(path, data, solution):
    text = json.dumps(data, indent=2)
    lines = ",\n".join("    " + json.dumps(e) for e in solution)
    text = text[:-2] + ',\n  "solution": [\n' + lines + "\n  ]\n}\n"
    json.loads(text)
    with open(path, "w") as f:
        f.write(text)


def high(x, lift=3.5):
    """A peg standing `lift` above the careless line at x: the good route goes over it."""
    return (x, straight(x) + lift, True)


def on_line(x):
    """A peg on the careless line: both routes rest on it."""
    return (x, straight(x) - PEG_RADIUS, False)


def route(pegs, x):
    """Height of the good route (over its pegs) at x."""
    pts = [ROPE_END] + sorted((p[0], p[1] + PEG_RADIUS) for p in pegs if p[2]) + [POLE]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return pts[-1][1]


def rope_line(pegs, x):
    """Height of the rope itself at x once it is attached: from the start
    pole's top over the tops of the route's pegs to the far pole (no pegs:
    the careless line's rope)."""
    pts = [START_TOP] + sorted((p[0], p[1] + PEG_RADIUS + ROPE_RADIUS) for p in pegs if p[2]) + [POLE]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return pts[-1][1]


START_TOP = (-8.0, 6.1)
ROPE_RADIUS = 0.1
TUBE_REACH = 0.8       # a light tube stands this far beyond each rope it must light
DIAMOND_RADIUS = 0.6
SAW_RADIUS = 0.9
CIRCLE_RADIUS = 2.6
FORBIDDEN_BELOW = 2.4  # under the careless line, where a rope pulled low would go
POLE_WAIT = 6          # a puzzle's goal pole waits this far below its place

POOL = 200
BOSS_LEVELS = (10, 20, 30, 40)
DIAMOND_LEVELS = (5, 15, 25, 35)
BOX_HALF = 2.0    # a gate's trigger is 4 units tall and wide
CLEARANCE = 2.6   # from a gate's centre to the route it must not touch (a rider sits on the rope)


def apply(count, gates):
    """The size of one group (one person from the ledge) after its gates."""
    for kind, value in gates:
        if kind == "+":
            count += value
        elif kind == "-":
            count = max(0, count - value)
        elif kind == "x":
            count *= value
        else:
            count //= value
    return count


def clear_of(line, x, y):
    """True when `line` stays CLEARANCE away from a gate at (x, y) across its width."""
    return all(abs(line(x + dx) - y) >= CLEARANCE for dx in (-BOX_HALF, 0, BOX_HALF))


# Per level: the ledge, the high pegs (x, lift), the good gates beside them
# ((kind, value, x) on the route over the pegs, with an optional horizontal
# mover (dx, seconds)) and the bad gates ((kind, value, x) on the careless line).
TABLE = {
    1: (5, [(1, 3.5)], [("+", 10, -1.5)], []),
    2: (5, [(1, 3.5)], [("+", 10, -1.5)], [("-", 5, 1)]),
    3: (5, [(-2, 3.5), (5, 3.5)], [("+", 5, 0.5), ("+", 5, 3)], [("-", 3, -2)]),
    4: (6, [(1, 4.0)], [("x", 3, -1.5), ("+", 3, 3.5)], [("-", 3, 1)]),
    5: (6, [(-1, 4.0), (5, 3.5)], [("+", 10, 1.5)], [("-", 5, -1), ("/", 2, 4)]),
    6: (6, [(-3, 3.5), (4, 4.0)], [("x", 2, 0.5), ("+", 4, 2)], [("/", 2, -3), ("-", 2, 4)]),
    7: (7, [(0, 4.5)], [("+", 6, -2.5), ("x", 2, 2.5)], [("-", 4, 0)]),
    8: (7, [(-3, 3.5), (3, 4.0)], [("+", 4, -0.5), ("x", 3, 1.0)], [("/", 3, -3), ("-", 6, 3)]),
    9: (7, [(-2, 4.0), (4, 4.0)], [("x", 3, 1), ("+", 2, 6)], [("-", 5, -2), ("/", 2, 4)]),
    10: (8, [(-3, 4.0), (3, 4.0)], [("+", 8, -0.5), ("x", 2, 1)], [("-", 6, -3), ("/", 2, 3)]),
    11: (8, [(0, 4.5)], [("x", 2, -2.5), ("+", 6, 2.5)], [("/", 2, 0)]),
    12: (8, [(-2, 4.0), (5, 3.5)], [("+", 5, 0.5, 1.0, 2.5), ("x", 2, 3)], [("-", 4, -2), ("-", 4, 4)]),
    13: (9, [(1, 4.5)], [("x", 3, -1.5, 0.8, 3), ("+", 2, 3.5)], [("/", 3, 1)]),
    14: (9, [(-3, 3.5), (1, 4.0), (6, 3.5)], [("+", 4, -1), ("x", 2, 3.5)], [("-", 3, -3), ("/", 2, 1), ("-", 3, 5)]),
    15: (9, [(-1, 4.0), (5, 4.0)], [("+", 10, 1.5, 1.0, 2), ("x", 2, 3)], [("-", 8, -1), ("/", 2, 4)]),
    16: (10, [(0, 4.5)], [("+", 3, -2.5), ("x", 3, 2.5, 0.8, 2.5)], [("-", 5, 0)]),
    17: (10, [(-3, 4.0), (3, 4.0)], [("x", 2, -0.5), ("+", 5, 1, 1.0, 3)], [("/", 2, -3), ("-", 6, 3)]),
    18: (10, [(-2, 4.0), (4, 4.0)], [("+", 6, 0.5, 1.0, 2), ("x", 2, 2)], [("-", 4, -2), ("/", 3, 4)]),
    19: (11, [(1, 4.5)], [("x", 2, -1.5, 0.8, 2), ("+", 5, 3.5, 0.8, 2.5)], [("-", 6, 1)]),
    20: (11, [(-3, 3.5), (1, 4.0), (6, 3.5)], [("+", 6, -1), ("x", 2, 3.5, 1.0, 2)], [("-", 5, -3), ("/", 2, 1), ("-", 5, 5)]),
    21: (11, [(0, 4.5)], [("x", 3, -2.5, 0.8, 2), ("+", 2, 2.5)], [("/", 2, 0)]),
    22: (12, [(-2, 4.0), (5, 3.5)], [("+", 4, 0.5, 1.0, 2.5), ("x", 2, 3, 0.8, 2)], [("-", 6, -2), ("-", 6, 4)]),
    23: (12, [(-1, 4.0), (5, 4.0)], [("x", 2, 1.5), ("+", 4, 3, 1.0, 2)], [("/", 3, -1), ("-", 4, 4)]),
    24: (12, [(-3, 3.5), (1, 4.0), (6, 3.5)], [("+", 3, -1, 0.8, 2), ("x", 3, 3.5)], [("-", 4, -3), ("/", 2, 1), ("-", 4, 5)]),
    25: (13, [(-1, 4.0), (5, 4.0)], [("+", 6, 1.5, 1.0, 2), ("x", 2, 3)], [("-", 8, -1), ("/", 2, 4)]),
    26: (13, [(0, 4.5)], [("+", 4, -2.5, 1.0, 2), ("x", 2, 2.5, 1.0, 2.5)], [("-", 6, 0)]),
    27: (13, [(-3, 4.0), (3, 4.0)], [("x", 2, -0.5, 0.8, 2), ("+", 4, 1, 1.0, 2)], [("/", 2, -3), ("-", 8, 3)]),
    28: (14, [(-2, 4.0), (4, 4.0)], [("+", 5, 0.5, 1.0, 2), ("x", 2, 2, 0.8, 2)], [("-", 6, -2), ("/", 3, 4)]),
    29: (14, [(1, 4.5)], [("x", 2, -1.5, 1.0, 2), ("+", 4, 3.5, 1.0, 2)], [("-", 8, 1)]),
    30: (14, [(-3, 3.5), (1, 4.0), (6, 3.5)], [("+", 5, -1, 1.0, 2), ("x", 2, 3.5, 1.0, 2)], [("-", 6, -3), ("/", 2, 1), ("-", 6, 5)]),
    31: (14, [(0, 4.5)], [("x", 3, -2.5, 0.8, 2), ("+", 3, 2.5)], [("/", 2, 0)]),
    32: (14, [(1, 4.0)], [("+", 6, -1.5), ("x", 2, 3.5)], [("-", 8, 1)]),
    33: (14, [(-2, 4.0), (5, 3.5)], [("+", 4, 0.5), ("x", 3, 3)], [("-", 6, -2)]),
    34: (15, [(-2, 4.0), (4, 4.0)], [("+", 5, -0.5), ("x", 2, 2.5)], [("-", 7, -3)]),
    35: (15, [(-1, 4.0), (5, 4.0)], [("+", 10, 1.5, 1.0, 2), ("x", 2, 3)], [("-", 9, -1), ("/", 2, 4)]),
    36: (15, [(-3, 4.0), (3, 4.0)], [("x", 2, -0.5, 0.8, 2), ("+", 5, 1, 1.0, 2)], [("/", 2, -3), ("-", 9, 3)]),
    37: (16, [(0, 4.5)], [("+", 4, -2.5, 1.0, 2), ("x", 2, 2.5, 1.0, 2.5)], [("-", 8, 0)]),
    38: (16, [(-2, 4.0), (4, 4.0)], [("+", 6, 0.5, 1.0, 2), ("x", 2, 2, 0.8, 2)], [("-", 8, -2), ("/", 3, 4)]),
    39: (16, [(-3, 3.5), (1, 4.0), (6, 3.5)], [("+", 5, -1), ("x", 2, 3.5)], [("-", 7, -3), ("/", 2, 1), ("-", 7, 5)]),
    40: (16, [(-3, 3.5), (1, 4.0), (6, 3.5)], [("+", 6, -1, 1.0, 2), ("x", 2, 3.5, 1.0, 2)], [("-", 7, -3), ("/", 2, 1), ("-", 7, 5)]),
}

# Per level, what stands on the course besides pegs and gates:
# - "diamonds": x of diamond pickups on the good route's rope;
# - "onoff": (index of a high peg, whether it starts on): on/off pegs the
#   solution switches on with a tap before it draws;
# - "saws": x of saw blades where the careless line's riders hang;
# - "circling": (kind, x, how far below the rope) of a saw circling under the
#   careless line, or a diamond circling about the good route;
# - "puzzle": a light-up puzzle: x of light tubes standing from under the
#   careless line's rope to over the good route's (a rope above or below
#   both misses them; the careless line lights them too, and loses by its
#   gates), and x of forbidden objects under the careless line.
PROPS = {
    5: {"diamonds": [-3.5, 7.0]},
    7: {"diamonds": [-5.5, 6.0]},
    12: {"diamonds": [-4.5]},
    15: {"diamonds": [-3.5, 7.0]},
    22: {"diamonds": [-4.5, 7.2]},
    25: {"diamonds": [-3.5, 7.0]},
    31: {"puzzle": {"bulbs": [-5.5, 6]}, "diamonds": [8.5]},
    32: {"onoff": [(0, False)], "diamonds": [-4.5]},
    33: {"saws": [3, 7]},
    34: {"circling": [("saw", 4.5, 2.2)], "diamonds": [6.5]},
    35: {"puzzle": {"bulbs": [-4.5, 7.5], "forbidden": [-6.5]}, "diamonds": [-3.0, 6.0]},
    36: {"onoff": [(0, True), (1, False)], "diamonds": [6.5]},
    37: {"circling": [("diamond", 6.0, 0)], "saws": [-4]},
    38: {"saws": [1, 7], "diamonds": [-4.5]},
    39: {"puzzle": {"bulbs": [-6.5, 8.8], "forbidden": [3]}},
    40: {"onoff": [(1, False)], "diamonds": [-4.5, 8]},
}


def designs():
    out = {}
    for n, (ledge, highs, goods, bads) in TABLE.items():
        pegs = [high(x, lift) for x, lift in highs]
        gates = []
        for g in goods:
            kind, value, x = g[:3]
            y = route(pegs, x) + 0.5
            assert clear_of(straight, x, y), f"level {n}: good gate at x={x} reaches the careless line"
            gates.append((kind, value, x, y) + tuple(g[3:]))
        for kind, value, x in bads:
            y = straight(x) - 0.6
            assert clear_of(lambda v: route(pegs, v), x, y), f"level {n}: bad gate at x={x} reaches the route"
            gates.append((kind, value, x, y))
        order = lambda gs: [(k, v) for k, v, *_ in sorted(gs, key=lambda g: g[2])]
        good = min(POOL, ledge * apply(1, order(goods)))
        careless = min(POOL, ledge * apply(1, order(bads)))
        # The enemies stand between the two crowds, nearer the careless one so
        # that a good line leaves people for the tower.
        strength = max(careless + 4, round(careless + 0.45 * (good - careless)))
        boss = round(strength * 0.3) if n in BOSS_LEVELS else 0
        minions = min(8, 2 + n // 4)
        assert -LAND[0] + minions - 1 + GAP <= ARMY_MIN_X, f"level {n}: the minions' row reaches the army's"
        health = max(1, math.ceil((strength - boss) / minions))
        survivors = max(1, good - minions * health - boss)
        if n <= 4 or n in DIAMOND_LEVELS:
            floor = max(1, survivors // 12)   # the whole tower and its chest
        else:
            floor = max(1, math.ceil(survivors / 7))  # about seven floors of ten
        floors = [floor + i // 5 for i in range(10)] if n > 4 and n not in DIAMOND_LEVELS else [floor] * 10
        props = PROPS.get(n, {})
        check_props(n, pegs, gates, props)
        out[n] = {"ledge": ledge, "pegs": pegs, "gates": gates, "enemies": (minions, health, boss),
                  "floors": floors, "good": good, "careless": careless, "props": props}
    return out


def check_props(n, pegs, gates, props):
    """Props stand where they do their part and nowhere else: diamonds off the
    gates, bulbs within reach of both lines' ropes, hazards clear of the good
    route's riders."""
    good = lambda x: rope_line(pegs, x)
    careless = lambda x: rope_line([], x)
    for x in props.get("diamonds", []):
        for g in gates:
            assert not (abs(g[2] - x) < BOX_HALF + DIAMOND_RADIUS and abs(g[3] - good(x)) < BOX_HALF + DIAMOND_RADIUS), \
                f"level {n}: the diamond at x={x} stands in a gate"
    for x in props.get("saws", []):
        assert good(x) - 1.1 - (careless(x) - 0.8 + SAW_RADIUS) > 0.5, f"level {n}: the saw at x={x} reaches the route"
    for kind, x, below in props.get("circling", []):
        if kind == "saw":
            top = careless(x) - below + CIRCLE_RADIUS + SAW_RADIUS
            for dx in (-CIRCLE_RADIUS, 0, CIRCLE_RADIUS):
                assert good(x + dx) - 1.1 > top - abs(dx) * 0.5, f"level {n}: the circling saw reaches the route"
    for i, _ in props.get("onoff", []):
        assert pegs[i][2], f"level {n}: on/off peg {i} is not on the good route"
    puzzle = props.get("puzzle")
    if puzzle:
        for x in puzzle["bulbs"]:
            for g in gates:
                assert abs(g[2] - x) >= BOX_HALF + 0.8, f"level {n}: the light tube at x={x} stands in a gate"
        for x in puzzle.get("forbidden", []):
            assert FORBIDDEN_BELOW - 0.8 > 1.0, f"level {n}: the forbidden object at x={x} touches the careless rope"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "levels"))
    parser.add_argument("--careless", help="also write the careless straight drag to this file")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for n, d in sorted(designs().items()):
        write(os.path.join(args.out, f"{n}.json"), level(n, d), good_track(d["pegs"], d["props"]))
        print(f"level {n}: good line {d['good']} people, careless {d['careless']}, enemies {d['enemies']}, "
              f"floors {d['floors'][0]}..{d['floors'][-1]}")
    if args.careless:
        with open(args.careless, "w") as f:
            json.dump(careless_track(), f)


if __name__ == "__main__":
    main()
