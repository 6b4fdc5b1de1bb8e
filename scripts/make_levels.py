#!/usr/bin/env python3
"""Writes assets/levels/1.json .. 30.json from the design table below.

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


def drag(waypoints):
    """A finger track through the given world points, paced like a player:
    press, a short wait, steady moves of a few pixels every 0.05 s with a
    pause at each waypoint, a hold at the pole and the release."""
    pts = [screen(*p) for p in waypoints]
    t = 0.5
    events = [{"t": t, "type": "down", "x": pts[0][0], "y": pts[0][1]}]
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
    events.append({"t": round(t + 0.5, 2), "type": "up", "x": last[0], "y": last[1]})
    return events


def good_track(pegs):
    over = sorted((p for p in pegs if p[2]), key=lambda p: p[0])
    return drag([ROPE_END] + [(x, y + 2.4) for x, y, _ in over] + [POLE])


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
    return {
        "name": str(n),
        "theme": d.get("theme", (n - 1) % 6),
        "ledge": {"count": d["ledge"], "position": [-9.5, -8, 0]},
        "landPosition": list(LAND),
        "landRows": {"minX": ARMY_MIN_X, "maxX": ARMY_MAX_X},
        "rope": {"camera": {"position": list(CAMERA), "fieldOfView": FOV}, "startPole": [-8, 6, 0],
                 "pole": [POLE[0], POLE[1], 0], "pegs": [[x, round(y, 2), 0] for x, y, _ in d["pegs"]],
                 "pegRadius": PEG_RADIUS, "tenser": [-14, 6.3, 0], "tenserStop": [-11, 6.3, 0],
                 "ropeEnd": [ROPE_END[0], ROPE_END[1], 0], "ropeLength": 38, "particles": 100,
                 "hand": [POLE[0], POLE[1] + 2.5, 0]},
        "gates": [gate(g) for g in d["gates"]],
        "battle": {"enemies": enemies(*d["enemies"]),
                   "enemyManager": {"position": [-13, -4, 0], "bubble": [-13, -1, 0], "winPlacement": [-13, -4, 4]},
                   "camera": {"enemiesOnLeft": pose, "enemiesOnRight": pose}, "winConfetti": [0, 5, 0]},
        "tower": tower(d["floors"]),
    }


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


POOL = 200
BOSS_LEVELS = (10, 20, 30)
DIAMOND_LEVELS = (5, 15, 25)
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
        out[n] = {"ledge": ledge, "pegs": pegs, "gates": gates, "enemies": (minions, health, boss),
                  "floors": floors, "good": good, "careless": careless}
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "levels"))
    parser.add_argument("--careless", help="also write the careless straight drag to this file")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for n, d in sorted(designs().items()):
        write(os.path.join(args.out, f"{n}.json"), level(n, d), good_track(d["pegs"]))
        print(f"level {n}: good line {d['good']} people, careless {d['careless']}, enemies {d['enemies']}, "
              f"floors {d['floors'][0]}..{d['floors'][-1]}")
    if args.careless:
        with open(args.careless, "w") as f:
            json.dump(careless_track(), f)


if __name__ == "__main__":
    main()
