"""The beats a level is made of, each written as the edit-mode steps the hand-made levels use.

A beat is one slot of the course, placed every 10 m along the track by the object placer: a row
the layout tool fills from the catalogue (pickups, a gate, a double gate, a tool, a ramp), a
template of its own (a jump pad, a pool of water, a hole) or nothing (a breather).
"""
from dataclasses import dataclass, field

FRUITS = ("Apple", "Orange", "Pineapple", "Strawberry", "Watermelon")
TOOLS = ("HammerLeft", "HammerRight", "KnifeLeft", "KnifeRight", "GraterLeft", "GraterRight")
PLACEMENT_X = {"Left": -1.75, "Right": 1.75}


@dataclass(frozen=True)
class GateSpec:
    fruit: str
    operation: str
    value: int

    def text(self):
        return f"{self.fruit} {self.operation} {self.value}"

    def good(self):
        return self.operation in ("Add", "Multiply")


@dataclass(frozen=True)
class Beat:
    kind: str  # breather, pickups, gate, double, tool, ramp, pad, pool, hole, strangers
    pickups: tuple = ()  # (fruit, placement) pairs
    gate: GateSpec = None
    other: GateSpec = None  # a double gate's second gate
    tool: str = ""
    side: str = ""  # ramp, pool, hole, strangers: "Left", "Right" or "Center"
    strangers: tuple = ()
    count: int = 0
    extra: dict = field(default_factory=dict, compare=False, hash=False)

    def signature(self):
        """What a player sees of the beat, for telling openings apart."""
        if self.kind == "pickups":
            return "pickups " + ",".join(f"{f}@{p}" for f, p in self.pickups)
        if self.kind == "gate":
            return "gate " + self.gate.text()
        if self.kind == "double":
            return "double " + self.gate.text() + "|" + self.other.text()
        if self.kind == "tool":
            return self.tool
        return f"{self.kind} {self.side}".strip()

    def describe(self):
        if self.kind == "breather":
            return "a breather"
        if self.kind == "pickups":
            names = {"Left": "the left", "Right": "the right", "Center": "the center"}
            return "pickups " + ", ".join(f"{f} at {names[p]}" for f, p in self.pickups)
        if self.kind == "gate":
            return "a gate " + self.gate.text()
        if self.kind == "double":
            return f"a double gate: {self.gate.text()} or {self.other.text()}"
        if self.kind == "tool":
            return "a " + self.tool
        if self.kind == "ramp":
            return f"a ramp at the {self.side.lower()}, the rest a hole over water"
        if self.kind == "pad":
            return "a jump pad over a pool of water"
        if self.kind == "pool":
            return f"a pool of water at the {self.side.lower()}"
        if self.kind == "hole":
            return f"a hole in the track at the {self.side.lower()}"
        if self.kind == "strangers":
            kinds = ", ".join(self.strangers)
            where = "in the middle" if self.side == "Center" else f"at the {self.side.lower()}"
            return f"{self.count} strangers waiting {where} ({kinds})"
        raise ValueError(f"unknown beat kind {self.kind}")

    def steps(self, index):
        """The edit-mode steps of beat number `index` (1-based)."""
        b = f"Course/Beat {index:02d}"
        out = [f"# {b}: {self.describe()}", f"create {b}", f"add {b}:SplineTrackObjectUnit",
               f"set {b}:SplineTrackObjectUnit.updateObjectOnEnable=false"]
        if self.kind == "breather":
            return out
        if self.kind in ("pickups", "gate", "double", "tool", "ramp"):
            out += _row(b, len(self.pickups) if self.kind == "pickups" else 1)
            g = f"{b}/Ground 0 [Straight] [Forward]"
            if self.kind == "pickups":
                for i, (fruit, placement) in enumerate(self.pickups, 1):
                    unit = f"{g}/Object {i} [Fruit] [Apple]"
                    if fruit != "Apple":
                        out.append(f'set {unit}:GroundObjectUnit.fruit="{fruit}"')
                    unit = f"{g}/Object {i} [Fruit] [{fruit}]"
                    out.append(f"command {unit}:Apply")
                    out.append(f'set {unit}/Fruit Collectible ({fruit}):FruitCollectible.placement="{placement}"')
            elif self.kind == "gate":
                out.append(f'set {g}/Object 1 [Fruit] [Apple]:GroundObjectUnit.slotType="Gate"')
                unit = f"{g}/Object 1 [Gate] [Single]"
                out.append(f"command {unit}:Apply")
                s = self.gate
                out.append(f'set {unit}/Gate:Gate.fruit="{s.fruit}"')
                out.append(f'set {unit}/Gate {s.fruit} (Add):Gate.operation="{s.operation}"')
                out.append(f"set {unit}/Gate {s.fruit} ({s.operation}):Gate.overrideValue=true")
                out.append(f"set {unit}/Gate {s.fruit} ({s.operation}):Gate.value={s.value}")
            elif self.kind == "double":
                out.append(f'set {g}/Object 1 [Fruit] [Apple]:GroundObjectUnit.slotType="Gate"')
                out.append(f'set {g}/Object 1 [Gate] [Single]:GroundObjectUnit.gate="Double"')
                unit = f"{g}/Object 1 [Gate] [Double]"
                out.append(f"command {unit}:Apply")
                for letter, s in (("a", self.gate), ("b", self.other)):
                    ref = f"{unit}/Gate Double/Gate {letter.upper()}"
                    out.append(f'set {unit}/Gate Double:GateDouble.{letter}={{"gate": "{ref}", "fruit": "{s.fruit}", '
                               f'"operation": "{s.operation}", "overrideValue": true, "value": {s.value}}}')
            elif self.kind == "tool":
                out.append(f'set {g}/Object 1 [Fruit] [Apple]:GroundObjectUnit.slotType="Obstacle"')
                out.append(f'set {g}/Object 1 [Obstacle] [HammerLeft]:GroundObjectUnit.obstacle="{self.tool}"')
                out.append(f"command {g}/Object 1 [Obstacle] [{self.tool}]:Apply")
            elif self.kind == "ramp":
                out.append(f'set {g}/Object 1 [Fruit] [Apple]:GroundObjectUnit.slotType="Ramp"')
                if self.side != "Left":
                    out.append(f'set {g}/Object 1 [Ramp] [Left]:GroundObjectUnit.ramp="{self.side}"')
                out.append(f"command {g}/Object 1 [Ramp] [{self.side}]:Apply")
            return out
        if self.kind == "pad":
            out += [f"create {b}/Jump Pad=templates/Course/Jump Pad.json",
                    f"set {b}/Jump Pad:Transform.scale=[2.9, 1, 1]",
                    f"create {b}/Water=templates/Course/Water.json",
                    f"set {b}/Water:Transform.position=[0, 0, 5]",
                    f"set {b}/Water:Transform.scale=[1.75, 1, 1]"]
            return out
        if self.kind == "pool":
            out += [f"create {b}/Water=templates/Course/Water.json",
                    f"set {b}/Water:Transform.position=[{PLACEMENT_X[self.side]}, 0, 0]",
                    f"set {b}/Water:Transform.scale=[0.875, 1, 1]"]
            return out
        if self.kind == "hole":
            out += [f"create {b}/Hole=templates/Course/Fall Trigger.json",
                    f"set {b}/Hole:Transform.position=[{PLACEMENT_X[self.side]}, 0, 0]"]
            return out
        if self.kind == "strangers":
            templates = ", ".join(f'"templates/{k}.json"' for k in self.strangers)
            out += [f"create {b}/Strangers", f"add {b}/Strangers:CharacterGroupGenerator",
                    f"set {b}/Strangers:CharacterGroupGenerator.templates=[{templates}]",
                    f'set {b}/Strangers:CharacterGroupGenerator.origin="{self.side}"',
                    f"set {b}/Strangers:CharacterGroupGenerator.count={self.count}",
                    f"set {b}/Strangers:CharacterGroupGenerator.maxWidth=3",
                    f"set {b}/Strangers:CharacterGroupGenerator.spacing=1"]
            return out
        raise ValueError(f"unknown beat kind {self.kind}")


def _row(b, count):
    g = f"{b}/Ground 0 [Straight] [Forward]"
    return [f"create {b}/Row", f"create {b}/Row/Start", f"add {b}/Row:GroundObject",
            f"set {b}/Row:GroundObject.startPoint={b}/Row/Start",
            f"set {g}:GroundObject.startDistance=0", f"set {g}:GroundObject.spacing=0",
            f"set {g}:GroundObject.objectCount={count}", f"command {g}:AddUnits"]
