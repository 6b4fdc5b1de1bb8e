#!/usr/bin/env python3
"""Writes assets/levels/1.json .. 40.json from the design tables below.

Every level shares the course frame (start pole, far pole, rope, camera,
landing, tower); what changes is the pegs, the gates, the ledge, the enemies
and the tower's floors. The `solution` track is computed: the finger takes
the rope end over every peg of the level's route ("over") and down to the
far pole. A careless straight drag from the start to the far pole misses
the pegs that stand above that line, and with them the good gates beside
them, and runs into the bad gates placed on the straight line.

In the shooting levels the landed army meets the enemies on a stage beside
the landing area, where the player steers the giant (or the army) with the
stick; the solution then goes on pushing the stick up and left, toward the
enemies' side, as long as the stage may take to begin.

    python3 scripts/make_levels.py [--out DIR]
"""
import argparse
import json
import math
import os
import random

# The course frame, in world units.
CAMERA = (0.5, 3.0, -36.0)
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
# The roster's rows hold four minions (x -14..-11), so that their count bubble,
# over their middle, stays left of the drawing camera's view instead of
# standing half in it.
ENEMY_ROWS_MAX_X = -LAND[0] + 3

# The shooting levels' stage: the ground the stick may take the giant or the
# army over (x -26..4, z -10..32: the landing rows, the enemies' rows and room
# round them; the stage's camera stands 20 units to +x of what it follows, so
# past x 4 the tower, on that side, came between the camera and the giant),
# where the giant stands (behind the army, toward the camera, with the camera
# above it short of the tower), the
# point by the enemies' flank the solution takes it to, and the boss's place.
SHOOTING_LEVELS = (9, 19, 20, 29)
STAGE = {"center": [-11, -4.0, 11], "width": 30, "depth": 42}
STAGE_START = (-1, -4.0, 14)
SHOOTING_BOSS = [-18, -4, 4]
# Where the solution presses the stick (pixels, y up; the stick's area is the
# lower part of the screen) and when the stage begins on the solution's clock,
# as measured with the course as it is: the landing ends about seven seconds
# after the release and the stage four seconds later.
STICK = (270, 250)
STAGE_BEGINS = {9: 12.3, 19: 12.3, 20: 13.2, 29: 12.4}

FOCAL = SCREEN[1] / 2 / math.tan(math.radians(FOV / 2))
STEP_WORLD = 0.28  # how far the finger takes the rope end every 0.05 s, in world units
GROUND_Y = -4.0
HUD_BOTTOM = 250   # pixels from the top: the level title and the progress strip sit above
LEDGE = (-9.5, GROUND_Y + 1, 0)  # on its pedestal by the start pole


def project(pose, point):
    """Pixel (x, y from the top) of a world point seen from a camera pose
    {"position", "rotation" (pitch, yaw, roll in degrees)}; None behind the camera."""
    (cx, cy, cz), (pitch, yaw, _) = pose["position"], pose["rotation"]
    vx, vy, vz = point[0] - cx, point[1] - cy, point[2] - cz
    a = math.radians(-yaw)
    vx, vz = vx * math.cos(a) + vz * math.sin(a), -vx * math.sin(a) + vz * math.cos(a)
    b = math.radians(-pitch)
    vy, vz = vy * math.cos(b) - vz * math.sin(b), vy * math.sin(b) + vz * math.cos(b)
    if vz <= 0.1:
        return None
    return (SCREEN[0] / 2 + FOCAL * vx / vz, SCREEN[1] / 2 - FOCAL * vy / vz)


def box(lo, hi):
    return [(x, y, z) for x in (lo[0], hi[0]) for y in (lo[1], hi[1]) for z in (lo[2], hi[2])]


def framed(pose, points, margin=12, top=HUD_BOTTOM, bottom=None):
    """True when every point shows inside the screen and below the HUD."""
    bottom = SCREEN[1] - margin if bottom is None else bottom
    for p in points:
        s = project(pose, p)
        if s is None or not (margin <= s[0] <= SCREEN[0] - margin and top <= s[1] <= bottom):
            return False
    return True


def closest_pose(points, candidates):
    """Of the candidate poses that frame every point, the one that shows them
    largest (the widest and tallest spread of their pixels) and nearest the
    middle of the room below the HUD."""
    best, best_size = None, -1
    for pose in candidates:
        if not framed(pose, points):
            continue
        px = [project(pose, p) for p in points]
        top, bottom = min(p[1] for p in px), max(p[1] for p in px)
        size = (max(p[0] for p in px) - min(p[0] for p in px)) * (bottom - top)
        # Centred in the room below the HUD rather than pressed against one edge of it.
        room = (SCREEN[1] - HUD_BOTTOM) / 2
        off_centre = abs((top + bottom) / 2 - (HUD_BOTTOM + SCREEN[1]) / 2) / room
        size *= 1 - 0.6 * min(1.0, off_centre)
        if size > best_size:
            best, best_size = pose, size
    assert best, "no camera pose frames the points"
    return best


def pose(position, rotation):
    return {"position": [round(v, 2) for v in position], "rotation": [round(v, 2) for v in rotation]}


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
        steps = max(1, int(math.hypot(b[0] - a[0], b[1] - a[1]) / (STEP_WORLD * FOCAL / -CAMERA[2])))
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


def push(t, dx, dy, hold=0.55):
    """The finger on the stick at `t`, pushed (dx, dy) pixels (y up) over a tenth of a
    second and held, then lifted: a push of the full ring's radius (75 pixels) moves
    20 units a second, a push of 0.6 of it a third of that."""
    x0, y0 = STICK
    events = [{"t": round(t, 2), "type": "down", "x": x0, "y": y0}]
    for i in range(1, 5):
        events.append({"t": round(t + 0.03 * i, 2), "type": "move", "x": round(x0 + dx * i / 4, 1),
                       "y": round(y0 + dy * i / 4, 1)})
    events.append({"t": round(t + hold, 2), "type": "up", "x": round(x0 + dx, 1), "y": round(y0 + dy, 1)})
    return events


def steer_track(begins, strafes=8):
    """Once the stage has begun, a full push to the left and a little up takes the
    giant from behind the army to the enemies' flank (away from the camera is up,
    toward -z is left), close enough for its shots to land; then it steps from
    side to side there while the fight lasts."""
    t = begins + 0.25
    events = push(t, -69, 30, 0.85)
    for i in range(strafes):
        events += push(t + 1.1 + 0.7 * i, 45 if i % 2 else -45, 0, 0.45)
    return events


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


def enemies(minions, health, boss=0, boss_at=(-11, -4, 2)):
    """Minions in rows of four in front of the roster, the boss beside them."""
    out = []
    for i in range(minions):
        out.append({"position": [round(-15.0 + 1.2 * (i % 4), 1), -4, round(1.2 * (i // 4), 1)], "health": health})
    if boss:
        out.append({"position": list(boss_at), "health": boss, "boss": True})
    return out


def army_depth(people):
    """How far (z) the landed rows reach for a crowd of that size."""
    per_row = ARMY_MAX_X - ARMY_MIN_X + 1
    return min(16, math.ceil(max(1, people) / per_row))


def apart_on_screen(pose, points, others, margin=20):
    """True when none of `others` shows inside the screen rectangle that `points` cover."""
    px = [project(pose, p) for p in points]
    x0, x1 = min(p[0] for p in px) - margin, max(p[0] for p in px) + margin
    y0, y1 = min(p[1] for p in px) - margin, max(p[1] for p in px) + margin
    for q in others:
        sq = project(pose, q)
        if sq is not None and x0 <= sq[0] <= x1 and y0 <= sq[1] <= y1:
            return False
    return True


def fight_pose(minions, boss, gates):
    """In front of the fight, a little above it: the enemies and the ground the
    army runs over to reach them, large and in the middle of the room below the
    HUD, with no gate of the course over the fight. The camera then follows the
    army sideways (see fight_follow)."""
    rows = math.ceil(minions / 4)
    points = box((-16.5, GROUND_Y, -0.5), (-3, GROUND_Y + (3.2 if boss else 1.6), max(3, 1.2 * rows + 0.5)))
    avoid = [(g[2] + dx, g[3] + dy, 0) for g in gates for dx in (-1.6, 0, 1.6) for dy in (-1.6, 0, 1.6)]
    candidates = (pose((x, y, -dist), (pitch, 0, 0)) for dist in range(12, 50, 2) for pitch in range(4, 30, 2)
                  for y in range(-1, 17, 2) for x in range(-11, -4, 2))
    framing = (c for c in candidates if framed(c, points) and apart_on_screen(c, points, avoid))
    return closest_pose(points, framing)


def fight_follow(fight, people):
    """How far the fight camera may follow the army sideways: from the fight
    pose (the enemies' side) to where the landing rows' far end is at the
    screen's right edge."""
    depth = army_depth(people)
    x0 = fight["position"][0]
    half = 0
    while project(fight, (x0 + half, GROUND_Y, depth / 2))[0] < SCREEN[0] - 12:
        half += 0.25
    return {"minX": x0, "maxX": round(max(x0, LAND[0] - half), 2)}


def tower_poses(floors):
    """One pose per floor and one for the top: the whole tower below the HUD and
    inside the screen, rising a little with each floor filled."""
    tx, ty, tz = TOWER
    points = box((tx - 6, ty, tz - 6), (tx + 6, ty + 2 * (floors + 1) + 2, tz + 6))
    candidates = (pose((tx, ty + y, tz - dist), (pitch, 0, 0)) for dist in range(20, 90, 2)
                  for pitch in range(0, 20, 2) for y in range(0, 40, 2))
    base = closest_pose(points, candidates)
    poses = []
    for i in range(floors + 1):
        for rise in (0.35 * i, 0):
            (x, y, z), rot = base["position"], base["rotation"]
            p = pose((x, y + rise, z - 0.2 * rise), rot)
            if framed(p, points):
                poses.append(p)
                break
    return poses


def slide_pose(pegs, people):
    """While people slide: the whole rope from the ledge to the far pole and the
    landing rows behind it, seen a little from above."""
    depth = army_depth(people)
    points = box((LEDGE[0] - 1.3, GROUND_Y, -1.3), (LEDGE[0] + 1.3, LEDGE[1], 1.3))
    points += [(-8, 6.5, 0), (POLE[0], POLE[1] + 1, 0)] + [(x, y + 2, 0) for x, y, _ in pegs]
    points += box((ARMY_MIN_X, GROUND_Y, 0), (LAND[0], GROUND_Y + 1, depth))
    candidates = (pose((x, y, -dist), (pitch, 0, 0)) for dist in range(26, 80, 2) for pitch in range(4, 16, 2)
                  for x in (1, 2, 3) for y in range(0, 24, 2))
    return closest_pose(points, candidates)


def tower(floor_health):
    floors = []
    cams = tower_poses(len(floor_health))
    for i, h in enumerate(floor_health):
        floors.append({"health": h, "position": [0, 2 * i, 0], "door": i / 11, "camera": cams[i]})
    return {"position": list(TOWER), "trigger": {"center": [0, 2, 0], "size": [14, 4, 14]}, "floors": floors,
            "top": {"position": [0, 20, 0], "door": 10 / 11, "camera": cams[-1]},
            "path": [[0, 0, -6], [6, 8, 0], [0, 16, 6], [0, 22, 0]]}


def outside_play(x, z, shooting=False):
    """Away from where the course, the landing rows, the fight, the tower and, in
    a shooting level, its stage are."""
    if -20 <= x <= 36 and -4 <= z <= 21:
        return False
    if shooting:
        cx, _, cz = STAGE["center"]
        if abs(x - cx) <= STAGE["width"] / 2 + 4 and abs(z - cz) <= STAGE["depth"] / 2 + 4:
            return False
    return math.hypot(x - TOWER[0], z - TOWER[2]) > 10


def scenery(n, shooting=False):
    """The level's world, each object naming its theme kind: the ground, the sky,
    ground details near the course, hills and mountains far off, and clouds.
    Seeded by the level number, so every level has its own arrangement."""
    rng = random.Random(1000 + n)
    objects = []

    def put(kind, shape, x, z, sx, sy, sink=0.15):
        objects.append({"kind": kind, "shape": shape, "position": [round(x, 2), round(GROUND_Y - sink * sy, 2), round(z, 2)],
                        "scale": [round(sx, 2), round(sy, 2), round(sx * rng.uniform(0.8, 1.2), 2)],
                        "yaw": round(rng.uniform(0, 360), 1)})

    # In front of the course, low enough not to hide the landing rows.
    for i in range(9):
        x, z = rng.uniform(-16, 18), rng.uniform(-16, -9)
        shape = "tuft" if i % 3 == 2 else rng.choice(["bush", "bush", "stone"])
        kind = "GroundDetail_2" if shape == "tuft" else "GroundDetail"
        size = rng.uniform(0.8, 1.6)
        put(kind, shape, x, z, size * 1.4, size * (0.8 if shape == "tuft" else 0.7), 0.3 if shape != "tuft" else 0)
    # Flat patches on the ground all about.
    for _ in range(14):
        x, z = rng.uniform(-40, 60), rng.uniform(-20, 60)
        if outside_play(x, z, shooting):
            put("GroundDetail", "patch", x, z, rng.uniform(3, 8), 1, 0)
    # Behind the course and around the tower.
    placed = 0
    while placed < 16:
        x, z = rng.uniform(-45, 70), rng.uniform(22, 70)
        if not outside_play(x, z, shooting):
            continue
        shape = rng.choice(["bush", "pine", "pine", "stone"])
        kind = "GroundDetail"
        size = rng.uniform(1.5, 3.5)
        put(kind, shape, x, z, size, size * (2.2 if shape == "pine" else 0.8), 0 if shape == "pine" else 0.3)
        placed += 1
    # Hills on the horizon beyond the course and the tower, mountains beyond the enemies.
    for _ in range(10):
        put("BackgroundObject", "hill", rng.uniform(-170, 190), rng.uniform(100, 230), rng.uniform(35, 80),
            rng.uniform(18, 40), 0.25)
    for _ in range(8):
        put("BackgroundObject", "mountain", rng.uniform(-240, -110), rng.uniform(-80, 130), rng.uniform(40, 90),
            rng.uniform(40, 85), 0)
    clouds = [{"position": [round(rng.uniform(-45, 45), 1), round(rng.uniform(26, 46), 1), round(rng.uniform(70, 130), 1)],
               "scale": [round(s, 1)] * 3} for s in (rng.uniform(4, 8) for _ in range(7))]
    return {"ground": {"position": [8, GROUND_Y, 80], "width": 700, "depth": 700},
            "sky": {"position": [8, 0, 40], "radius": 520, "height": 600, "hazeRadius": 300, "hazeHeight": 45},
            "objects": objects, "clouds": clouds}


def level(n, d):
    minions, _, boss = d["enemies"]
    fight = fight_pose(minions, boss, d["gates"])
    onoff = dict(d["props"].get("onoff", []))
    out = {
        "name": str(n),
        # The theme of the level's block of five, for play with the choice by stored level off.
        "theme": d.get("theme", (n // 5) % 3),
        "ledge": {"count": d["ledge"], "position": list(LEDGE)},
        "landPosition": list(LAND),
        "landRows": {"minX": ARMY_MIN_X, "maxX": ARMY_MAX_X},
        "rope": {"camera": {"position": list(CAMERA), "fieldOfView": FOV}, "startPole": [-8, 6, 0],
                 "pole": [POLE[0], POLE[1], 0],
                 "pegs": [[x, round(y, 2), 0] for i, (x, y, _) in enumerate(d["pegs"]) if i not in onoff],
                 "pegRadius": PEG_RADIUS, "tenser": [-14, 6.3, 0], "tenserStop": [-11, 6.3, 0],
                 "ropeEnd": [ROPE_END[0], ROPE_END[1], 0], "ropeLength": 38, "particles": 100,
                 "hand": [POLE[0], POLE[1] + 2.5, 0], "slideCamera": slide_pose(d["pegs"], d["good"])},
        "gates": [gate(g) for g in d["gates"]],
        "battle": {"enemies": enemies(*d["enemies"], boss_at=SHOOTING_BOSS if n in SHOOTING_LEVELS else (-11, -4, 2)),
                   "enemyManager": {"position": [-13, -4, 0], "bubble": [-13, GROUND_Y + (5.2 if boss else 3.4), 0],
                                    "winPlacement": [-13, -4, 4], "rowsMaxX": ENEMY_ROWS_MAX_X},
                   "playerBubble": [LAND[0], GROUND_Y + 3.4, 1],
                   "camera": {"enemiesOnLeft": fight, "enemiesOnRight": fight,
                              "follow": fight_follow(fight, d["good"])},
                   "winConfetti": [TOWER[0], TOWER[1] + 2 * len(d["floors"]) + 6, TOWER[2] - 4]},
        "tower": tower(d["floors"]),
        "scenery": scenery(n, n in SHOOTING_LEVELS),
    }
    if n in SHOOTING_LEVELS:
        out["gameManager"] = {"marchfireLevel": True}
        out["marchfire"] = {"ground": STAGE, "start": list(STAGE_START)}
    if onoff:
        out["rope"]["onOffPegs"] = [{"position": [d["pegs"][i][0], round(d["pegs"][i][1], 2), 0], "on": on}
                                    for i, on in sorted(onoff.items())]
    out.update(props_of(d))
    if n <= 4:
        # The teaching levels show the way: a hand along the line over the pegs to the far pole.
        over = sorted((p for p in d["pegs"] if p[2]), key=lambda p: p[0])
        path = [ROPE_END] + [(x, y + 2.4) for x, y, _ in over] + [POLE]
        out["tutorial"] = {"path": [[round(x, 2), round(y, 2), 0] for x, y in path]}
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


SHAPE_GAP = 3.6  # centre to centre of two gates, so that their shapes and labels stand apart


def spread(goods, keep_off=()):
    """The good gates in x order, pushed apart where two would overlap, until they
    stand SHAPE_GAP apart plus the reach of any mover: the earlier of a pair moves
    back, unless that puts a gate on a prop of `keep_off` ((x, room) pairs); then
    the pair shifts as little as it can from there until both stand clear, and
    where props leave no room for the movers' reach, the shapes at rest stand apart."""
    goods = sorted(goods, key=lambda g: g[2])
    reach = lambda g: g[3] if len(g) > 3 else 0
    clear = lambda x: all(abs(x - k) >= room for k, room in keep_off)
    shifts = sorted((k / 10 for k in range(-40, 41)), key=abs)
    for _ in range(len(goods)):
        for i in range(len(goods) - 1):
            a, b = goods[i], goods[i + 1]
            full = SHAPE_GAP + reach(a) + reach(b)
            if b[2] - a[2] >= full:
                continue
            for need in (full, SHAPE_GAP):
                shift = next((t for t in shifts if clear(b[2] - need + t) and clear(b[2] + t)), None)
                if shift is not None:
                    break
            shift = shift or 0
            goods[i] = a[:2] + (round(b[2] - need + shift, 2),) + a[3:]
            goods[i + 1] = b[:2] + (round(b[2] + shift, 2),) + b[3:]
    return goods


def designs():
    out = {}
    for n, (ledge, highs, goods, bads) in TABLE.items():
        pegs = [high(x, lift) for x, lift in highs]
        gates = []
        placed = PROPS.get(n, {})
        goods = spread(goods, [(x, BOX_HALF + DIAMOND_RADIUS) for x in placed.get("diamonds", [])] +
                       [(x, BOX_HALF + 0.8) for x in placed.get("puzzle", {}).get("bulbs", [])])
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
        solution = good_track(d["pegs"], d["props"])
        if n in SHOOTING_LEVELS:
            solution += steer_track(STAGE_BEGINS[n])
        write(os.path.join(args.out, f"{n}.json"), level(n, d), solution)
        print(f"level {n}: good line {d['good']} people, careless {d['careless']}, enemies {d['enemies']}, "
              f"floors {d['floors'][0]}..{d['floors'][-1]}")
    if args.careless:
        with open(args.careless, "w") as f:
            json.dump(careless_track(), f)


if __name__ == "__main__":
    main()
