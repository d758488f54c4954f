"""A level's plan, drawn from a seed and a hardness: the track's shape and speed, the beats along
it and the finale; and the plan written as a command file for the game's edit mode.

The same seed and hardness give the same plan and so the same command file, byte for byte.
"""
import math
import random
from dataclasses import dataclass

from beats import FRUITS, TOOLS, Beat, GateSpec

TURN_RADIUS = 20
FIRST_BEAT = 22  # metres from the start of the track to the first beat
GAP = 10  # metres between beats
FINALE_ROOM = 30  # metres kept clear before the finale
CAPACITY = 200  # the crowd's formation points


@dataclass
class Plan:
    number: int
    title: str
    summary: str
    segment: int  # length of one straight run
    moves: list  # the track generator's commands after CreateInitialPoint
    speed: float
    beats: list
    finale: str  # "juice" or "scale"
    seed: int
    hardness: float

    def length(self):
        straights = sum(1 for m in self.moves if m.startswith("Move"))
        turns = sum(1 for m in self.moves if m.startswith("Turn"))
        return straights * self.segment + turns * math.pi / 2 * TURN_RADIUS

    def opening(self):
        return tuple(b.signature() for b in self.beats[:3])


def beat_count(length):
    return int((length - FIRST_BEAT - FINALE_ROOM) // GAP) + 1


# Track shapes: runs that never turn back on themselves (a run is up, or across and back up).
def draw_moves(rng, length_goal, segment):
    moves, heading, length, run = ["MoveUp"], "Up", segment, 1
    arc = math.pi / 2 * TURN_RADIUS
    while length + segment * 0.5 < length_goal:
        if heading == "Up" and (run >= 3 or rng.random() < 0.7):
            turn = rng.choice(["Turn1", "Turn2"])
            moves += [turn, "MoveLeft" if turn == "Turn1" else "MoveRight"]
            heading = "Left" if turn == "Turn1" else "Right"
            length, run = length + arc + segment, 1
        elif heading in ("Left", "Right") and (run >= 2 or rng.random() < 0.8):
            moves += ["Turn1" if heading == "Left" else "Turn2", "MoveUp"]
            heading = "Up"
            length, run = length + arc + segment, 1
        else:
            moves.append("Move" + heading)
            length, run = length + segment, run + 1
    return moves


def tidy_gate(fruit, op, value):
    return GateSpec(fruit, op, max(1, int(value)))


class Planner:
    """Draws a level from what the curve allows at its number and the hardness asked for."""

    def __init__(self, entry, seed, hardness):
        self.entry = entry
        self.rng = random.Random(seed * 7919 + entry["level"])
        self.seed = seed
        self.h = max(0.0, min(1.0, hardness))
        self.allowed = set(entry["elements"])
        self.kinds = ["Apple"]
        self.crowd = 1.0  # a good player's crowd so far, as the plan expects it
        # The best crowd this level should let a good player reach: the middle of its band, a
        # little low, as the plan counts no fruit lost to a wandering line.
        self.goal = (entry["crowd"][0] + entry["crowd"][1]) * 0.4

    def plan(self):
        rng, h = self.rng, self.h
        speed = round(6 + 1.6 * h + 0.4 * rng.random(), 1)
        seconds = self.entry.get("seconds", 30 + 10 * h) + rng.uniform(-3, 3)
        segment = rng.choice([35, 40, 45, 50, 55, 60])
        moves = draw_moves(rng, speed * seconds, segment)
        plan = Plan(self.entry["level"], self.entry["title"], self.entry["summary"], segment, moves, speed, [],
                    self.entry.get("finale", "juice"), self.seed, self.h)
        n = beat_count(plan.length())
        plan.beats = self.beats(n)
        return plan

    # The course: an opening that varies, then beats by the hardness, gates steering the crowd
    # toward this level's goal, and a gate or pickup after every jump pad's landing.
    def beats(self, n):
        rng, h = self.rng, self.h
        out = self.opening()
        p_break = 0.34 - 0.2 * h
        p_tool = 0.16 + 0.3 * h if self.tools() else 0
        p_hazard = 0.05 + 0.22 * h if self.hazards() else 0
        p_strangers = 0.06 if "strangers" in self.allowed else 0
        while len(out) < n:
            last = out[-1]
            landing = last.kind == "pad"
            r = rng.random()
            if landing:
                out.append(self.gate_beat() if rng.random() < 0.7 else self.pickup_beat())
            elif r < p_break and last.kind != "breather":
                out.append(Beat("breather"))
            elif r < p_break + p_tool:
                out.append(Beat("tool", tool=rng.choice(self.tools())))
                self.crowd *= 0.9
                if "chicane" in self.allowed and h > 0.35 and rng.random() < 0.3 and len(out) < n - 1:
                    out.append(Beat("tool", tool=self.opposite_tool(out[-1].tool)))
            elif r < p_break + p_tool + p_hazard:
                out.append(self.hazard_beat())
                self.crowd *= 0.9
                # The harder the level, the more often a pool or hole on one half is followed at
                # once by one on the other: a line that wanders or reacts late meets one of them.
                side = out[-1].side
                if side and out[-1].kind != "ramp" and rng.random() < 0.6 * h and len(out) < n - 1:
                    other = "Right" if side == "Left" else "Left"
                    out.append(Beat(rng.choice([k for k in ("pool", "hole") if k in self.allowed]), side=other))
            elif r < p_break + p_tool + p_hazard + p_strangers:
                out.append(self.strangers_beat())
            elif rng.random() < 0.3:
                out.append(self.pickup_beat())
            else:
                out.append(self.gate_beat())
        # A pad on the last beat would land the crowd in the finale without its gate.
        if out and out[-1].kind == "pad":
            out[-1] = self.pickup_beat()
        return out[:n]

    def opening(self):
        shapes = [
            lambda: [self.pickup_beat(center=True), self.gate_beat(), Beat("breather")],
            lambda: [Beat("breather"), self.gate_beat(), self.pickup_beat()],
            lambda: [self.pickup_beat(), self.pickup_beat(), self.gate_beat()],
            lambda: [self.gate_beat(), Beat("breather"), self.pickup_beat()],
            lambda: [self.pickup_beat(), Beat("breather"), self.gate_beat()],
        ]
        shapes.append(lambda: [self.strangers_beat(), self.gate_beat(), Beat("breather")]
                      if "strangers" in self.allowed else [self.pickup_beat(), self.gate_beat(), self.gate_beat()])
        # Neighbouring levels never open alike: the opening turns with the level's number.
        return shapes[self.entry["level"] % len(shapes)]()

    def tools(self):
        tools = []
        if "hammer" in self.allowed:
            tools += ["HammerLeft", "HammerRight"]
        if "knife" in self.allowed:
            tools += ["KnifeLeft", "KnifeRight"]
        if "grater" in self.allowed:
            tools += ["GraterLeft", "GraterRight"]
        return tools

    @staticmethod
    def opposite_tool(tool):
        return tool.replace("Left", "Right") if tool.endswith("Left") else tool.replace("Right", "Left")

    def hazards(self):
        return [k for k in ("ramp", "pad", "pool", "hole") if k in self.allowed]

    def hazard_beat(self):
        kind = self.rng.choice(self.hazards())
        side = self.rng.choice(["Left", "Right"])
        return Beat(kind, side="" if kind == "pad" else side)

    def pickup_beat(self, center=False):
        rng = self.rng
        count = 1 if center else rng.choice([1, 2, 2])
        fruits = [rng.choice(self.fruit_choices()) for _ in range(count)]
        if center:
            places = ["Center"]
        elif count == 1:
            places = [rng.choice(["Left", "Right", "Center"])]
        else:
            places = rng.choice([["Left", "Right"], ["Left", "Left"], ["Right", "Right"]])
        for f in fruits:
            if f not in self.kinds:
                self.kinds.append(f)
        self.crowd += count
        return Beat("pickups", pickups=tuple(zip(fruits, places)))

    def fruit_choices(self):
        if "mixed" in self.allowed:
            return list(FRUITS)
        return ["Apple", "Apple", "Orange"] if "orange" in self.allowed else ["Apple"]

    def strangers_beat(self):
        rng = self.rng
        kinds = tuple(rng.sample(list(FRUITS), rng.choice([1, 2])))
        count = rng.choice([3, 3, 4, 5])
        for k in kinds:
            if k not in self.kinds:
                self.kinds.append(k)
        self.crowd += count * 0.8
        return Beat("strangers", strangers=kinds, side=rng.choice(["Left", "Right", "Center"]), count=count)

    # Gates: a good gate grows the crowd toward the goal; how much it gives depends on how far the
    # crowd still is from it. Bad gates (subtract, divide) come more often the harder the level.
    def good_gate(self):
        rng = self.rng
        need = self.goal / max(self.crowd, 1)
        fruit = rng.choice(self.kinds) if rng.random() < 0.7 else "All"
        if "multiply" in self.allowed and need > 1.8 and rng.random() < 0.55:
            value = 3 if need > 6 and rng.random() < 0.4 else 2
            gate = tidy_gate(fruit, "Multiply", value)
            share = 1 if fruit == "All" else 0.6
            self.crowd += self.crowd * (value - 1) * share
            return gate
        if need <= 1.1:
            value = rng.choice([1, 2])
        else:
            value = max(1, min(40, round((self.goal - self.crowd) * rng.uniform(0.12, 0.3))))
        gate = tidy_gate(fruit, "Add", value)
        self.crowd += value * (len(self.kinds) if fruit == "All" else 1)
        return gate

    def bad_gate(self):
        rng = self.rng
        fruit = rng.choice(self.kinds) if rng.random() < 0.7 else "All"
        if "divide" in self.allowed and rng.random() < 0.35:
            return tidy_gate(fruit, "Divide", 2)
        return tidy_gate(fruit, "Subtract", rng.randint(1, max(1, min(30, int(self.crowd * 0.25)))))

    def gate_beat(self):
        rng, h = self.rng, self.h
        double = "double" in self.allowed and rng.random() < 0.6
        # Nothing takes fruit from a crowd too small to spare it.
        p_bad = (0.08 + 0.25 * h) if "subtract" in self.allowed and self.crowd >= 6 else 0
        if not double:
            if rng.random() < p_bad:
                return Beat("gate", gate=self.bad_gate())
            return Beat("gate", gate=self.good_gate())
        # A double gate is a choice: two good ones that differ in what they give, or a good one
        # against a bad one; the harder the level, the more often both hurt (pick the lesser loss).
        before = self.crowd
        if self.crowd >= 12 and rng.random() < p_bad * 0.5:
            a, b = self.bad_gate(), self.bad_gate()
        elif rng.random() < 0.55:
            a = self.good_gate()
            self.crowd = before
            b = self.good_gate()
            self.crowd = max(self.crowd, before)
        elif p_bad:
            a, b = self.good_gate(), self.bad_gate()
        else:
            a = self.good_gate()
            self.crowd = before
            b = self.good_gate()
            self.crowd = max(self.crowd, before)
        if rng.random() < 0.5:
            a, b = b, a
        return Beat("double", gate=a, other=b)


def command_file(plan):
    """The plan as the edit-mode command file of levels/Level N.edit."""
    lines = [f"# Level {plan.number}: {plan.title}", f"# {plan.summary}",
             f"# Written by tools/levelgen/levelgen.py (seed {plan.seed}, hardness {plan.hardness:.2f});",
             f'# rebuild: scripts/build-levels.sh "Level {plan.number}" (or every level without a name).', "",
             "# The track: a handler with its spline, positioner and generator; the ground strip below it.",
             "create Track", "add Track:SplineTrackHandler", "create Track/Ground",
             "add Track/Ground:SplineGroundRenderer",
             'set Track/Ground:SplineMesh.channels=[{"name": "Ground", "mesh": "cube", "clipFrom": 0, "clipTo": 0}]',
             'set Track/Ground:MeshRenderer.materials=["materials/Ground.json"]',
             "# Raised rails along both edges and the board the track stands on: drawn only (the steering",
             "# keeps the crowd on the track), so they add nothing to the ground's collider.",
             "create Track/Rails",
             "add Track/Rails:SplineMesh",
             'set Track/Rails:SplineMesh.channels=[{"name": "Rail Left", "mesh": "cube", "minScale": [0.4, 0.55, 0], "minOffset": [-3.7, 0.1], "autoCount": true}, {"name": "Rail Right", "mesh": "cube", "minScale": [0.4, 0.55, 0], "minOffset": [3.7, 0.1], "autoCount": true}]',
             "add Track/Rails:MeshRenderer",
             'set Track/Rails:MeshRenderer.materials=["materials/Track Rail.json"]',
             "create Track/Board",
             "add Track/Board:SplineMesh",
             'set Track/Board:SplineMesh.channels=[{"name": "Board", "mesh": "cube", "minScale": [9, 1, 0], "minOffset": [0, -2.5], "autoCount": true}]',
             "add Track/Board:MeshRenderer",
             'set Track/Board:MeshRenderer.materials=["materials/Track Board.json"]',
             f"set Track:SplineTrackCreator.nextSegmentDistance={plan.segment}",
             f"set Track:SplineTrackCreator.turnRadius={TURN_RADIUS}", "command Track:CreateInitialPoint"]
    lines += [f"command Track:{m}" for m in plan.moves]
    lines += ["", "# The course: one beat every 10 m from 22 m on, each placed on the track by the placer;",
              "# a beat holds a course section whose slots the layout tool fills from the catalogue, or a",
              "# template of its own (jump pads, water).",
              "create Course", "add Course:GroundGroup", "add Course:SplinePositioner",
              "set Course:SplinePositioner.spline=Track", "add Course:SplineTrackObjectPlacer",
              f"set Course:SplineTrackObjectPlacer.startDistance={FIRST_BEAT}",
              f"set Course:SplineTrackObjectPlacer.gap={GAP}", ""]
    for i, beat in enumerate(plan.beats, 1):
        lines += beat.steps(i) + [""]
    lines += ["set Course:SplineTrackObjectPlacer.splineTrackCreator=Track",
              "set Course:SplineTrackObjectPlacer.spline=Track",
              "set Course:SplineTrackObjectPlacer.positioner=Course", "command Course:Refresh", "",
              "# The finale stands where the track ends.", "create Finale", "add Finale:SplinePositioner",
              "set Finale:SplinePositioner.spline=Track", "add Finale:SplineTrackObjectPlacer",
              "set Finale:SplineTrackObjectPlacer.startDistance=100000", "create Finale/End",
              "add Finale/End:SplineTrackObjectUnit", "set Finale/End:SplineTrackObjectUnit.updateObjectOnEnable=false"]
    if plan.finale == "scale":
        lines += ["create Finale/End/Weighing Scale=templates/Weighing Scale.json",
                  "set Finale/End/Weighing Scale:Transform.position=[0, 0, -8]"]
    else:
        lines += ["create Finale/End/Juice Finale=templates/Juice Finale.json"]
    lines += ["set Finale:SplineTrackObjectPlacer.splineTrackCreator=Track",
              "set Finale:SplineTrackObjectPlacer.spline=Track", "set Finale:SplineTrackObjectPlacer.positioner=Finale",
              "command Finale:Refresh", "", "# The player with its crowd and camera, at the level's own speed.",
              "create Player=templates/Player.json", "set Player:SplineTrackPlayerMover.overrideSettings=false",
              f"set Player:SplineTrackPlayerMover.moveSpeed={plan.speed:g}"]
    if plan.finale == "juice":
        lines.append("set Finale/End/Juice Finale/Juice Bar:PourLiquidSequence.cam=Player/Main Camera")
    lines += ["", "validate", "save", ""]
    return "\n".join(lines)
