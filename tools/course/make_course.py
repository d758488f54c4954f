#!/usr/bin/env python3
"""Writes the course templates under content/templates/Course/ and the short course of each level
scene (the objects under "Course" in content/scenes/Level N.json). Run from the repository root:

    python3 tools/course/make_course.py

The templates are the source the level designers' layout tool copies from; the courses are a
hand-made first layout of each level, placed along the level's track.
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
FIXTURE = os.path.join(ROOT, "..", "tests", "fixtures", "placeholder-content")
FRUITS = ["Apple", "Orange", "Pineapple", "Strawberry", "Watermelon"]
TRACK_HALF = 3.5


class Ids:
    def __init__(self, start=1, taken=()):
        self.n = start
        self.taken = set(taken)

    def __call__(self):
        while self.n in self.taken:
            self.n += 1
        self.n += 1
        return self.n - 1


def used_ids(o, out):
    """Every object and component id in an object tree."""
    out.add(o["id"])
    for c in o.get("components", []):
        out.add(c["id"])
    for child in o.get("children", []):
        used_ids(child, out)
    return out


def obj(ids, name, position=None, components=(), children=(), **extra):
    o = {"id": ids(), "name": name}
    if position is not None:
        o["position"] = list(position)
    o.update(extra)
    comps = []
    for c in components:
        c = dict(c)
        c.setdefault("id", ids())
        comps.append(c)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = list(children)
    return o


def mesh(name, material="materials/CourseTool.json"):
    return {"type": "MeshRenderer", "mesh": name, "materials": [material]}


def trigger_box(size, centre=(0, 0, 0)):
    return {"type": "BoxCollider", "isTrigger": True, "size": list(size), "centre": list(centre)}


def sound(clip, volume, pitch=None, interval=None, **trigger):
    """A sound played by the first (or every) fruit entering the object's trigger."""
    source = {"type": "AudioSource", "clip": clip, "volume": volume}
    if pitch:
        source.update({"pitchMin": pitch[0], "pitchMax": pitch[1]})
    if interval:
        source["minInterval"] = interval
    return [source, dict({"type": "SoundOnTrigger"}, **trigger)]


def gate(ids, name="Gate", fruit="Apple", operation="Add", placement="Center", value=None, x=0.0):
    text_id, icon_id = ids(), ids()
    fields = {"type": "Gate", "triggerOnce": True, "fruit": fruit, "operation": operation,
              "placement": placement, "placementRange": [-1.75, 1.75], "settings": "settings/Gate.json",
              "icon": icon_id, "text": text_id}
    if value is not None:
        fields.update({"overrideValue": True, "value": value})
    text = {"id": text_id, "name": "Text", "position": [0, 2.15, -0.1],
            "components": [{"type": "Text3D", "id": ids(), "text": "+2", "fontSize": 10, "scale": 1,
                            "color": [1, 1, 1, 1]}]}
    icon = {"id": icon_id, "name": "Icon", "position": [0, 1.0, -0.1],
            "components": [{"type": "SpriteRenderer", "id": ids(), "sprite": "textures/Icon Apple.png",
                            "size": [1.0, 1.0]}]}
    frame = obj(ids, "Frame", None, [mesh("Gate Frame")])
    return obj(ids, name, [x, 0, 0],
               [mesh("Gate Panel", "materials/GateAdd.json"), trigger_box([3.4, 3.0, 0.4], [0, 1.5, 0]), fields]
               + sound("gate_pass", 0.8, once=True, pitchByGate=True),
               [text, icon, frame])


def gate_double(ids, a=("Apple", "Multiply", None), b=("Apple", "Subtract", None)):
    left = gate(ids, "Gate A", placement="Left", x=-1.75)
    right = gate(ids, "Gate B", placement="Right", x=1.75)
    def variant(g, v):
        d = {"gate": g["id"], "fruit": v[0], "operation": v[1]}
        if v[2] is not None:
            d.update({"overrideValue": True, "value": v[2]})
        return d
    return obj(ids, "Gate Double", None, [{"type": "GateDouble", "a": variant(left, a), "b": variant(right, b)}],
               [left, right])


def popup(ids):
    icon_id = ids()
    return obj(ids, "Gate Popup", None,
               [{"type": "Text3D", "text": "", "fontSize": 12, "color": [1, 1, 1, 1]},
                {"type": "GatePopupText", "spriteRenderer": icon_id}],
               [{"id": icon_id, "name": "Icon", "position": [-1.3, 0.55, 0],
                 "components": [{"type": "SpriteRenderer", "id": ids(), "size": [0.9, 0.9]}]}])


def pickup(ids, fruit, placement="Center", x=0.0):
    return obj(ids, "Fruit Collectible (%s)" % fruit, [x, 0, 0],
               # The sound comes before the pickup, which switches its object off as it is taken.
               [trigger_box([0.9, 1.2, 0.9], [0, 0.6, 0])] + sound("pickup", 0.7, (0.95, 1.1), once=True) +
               [{"type": "FruitCollectible", "triggerOnce": True, "fruit": fruit, "placement": placement,
                 "placementRange": [-2.4, 2.4]}],
               [obj(ids, "Body", [0, 0.05, 0], [mesh(fruit, "materials/FruitSkin.json")], scale=[0.9, 0.9, 0.9])])


def ramp(ids, placement="Left"):
    fall_id, mask_id = ids(), ids()
    x = {"Left": -1.75, "Right": 1.75}.get(placement, 0)
    ramp_obj = obj(ids, "Ramp", [x, 0, 0],
                   [mesh("Ramp", "materials/Ramp.json"),
                    {"type": "Ramp", "placement": placement, "textureDuration": 1, "fallTrigger": fall_id,
                     "mask": mask_id, "_placementRange": 1.75}],
                   [obj(ids, "Ramp Trigger", [0, 0.5, -0.45],
                        [trigger_box([1, 1, 0.1]), {"type": "RampTrigger", "triggerOnce": False}])],
                   scale=[3.5, 1.1, 5])
    side = 1 if x <= 0 else -1  # the open side is across from the ramp
    fall = {"id": fall_id, "name": "Fall Trigger", "position": [-0.5 * x, 0, 0],
            "components": [{"type": "BoxCollider", "id": ids(), "isTrigger": True, "size": [3.4, 1.5, 4.6],
                            "centre": [side * 0.875, 0.75, 0]},
                           {"type": "FallTrigger", "id": ids()}],
            "children": [obj(ids, "Hole", [side * 0.875, 0.012, 0], [mesh("cube", "materials/Hole.json")],
                             scale=[3.4, 0.02, 4.6]),
                         # The water the fruits fall into, seen down the hole over its dark rim.
                         obj(ids, "Pool", [side * 0.875, 0.03, 0], [mesh("Water", "materials/Water.json")],
                             scale=[3.1, 1, 4.3])]}
    mask = {"id": mask_id, "name": "Mask", "position": [-0.25 * x, 0, 0],
            "components": [{"type": "BoxCollider", "id": ids(), "isTrigger": True, "size": [3.4, 2, 4.6],
                            "centre": [side * 1.3125, -1.02, 0]},
                           {"type": "Mask3D", "id": ids()},
                           {"type": "MeshRenderer", "id": ids(), "mesh": "cube", "materials": ["materials/Mask.json"]}]}
    water = obj(ids, "Water", [side * 1.75, -3.0, 0],
                [trigger_box([3.6, 1.0, 5.0]), {"type": "WaterTrigger"}],
                [obj(ids, "Surface", [0, 0.3, 0], [mesh("Water", "materials/Water.json"), {"type": "MaskableObject"}],
                     scale=[3.6, 1, 5.0])])
    return obj(ids, "Ramp Section", None, [], [ramp_obj, fall, mask, water])


def ramp_slot(ids):
    """The layout tool's ramp section, right for either side: the Ramp's own placement puts the ramp
    at +-r, the fall trigger at -+r/2 and the mask at -+r/4, so every box here is centred on its own
    object and the water hangs below the fall trigger. With r two thirds of the half-width the ramp
    takes the outer third of the track and the hole the other two thirds."""
    r = round(TRACK_HALF * 2 / 3, 4)
    ramp_w = round(TRACK_HALF - r, 4) * 2
    hole_w = round(2 * r, 4)
    mask_w = round(2 * (TRACK_HALF - r / 4), 4)
    fall_id, mask_id = ids(), ids()
    ramp_obj = obj(ids, "Ramp", [-r, 0, 0],
                   [mesh("Ramp", "materials/Ramp.json"),
                    {"type": "Ramp", "placement": "Left", "textureDuration": 1, "fallTrigger": fall_id,
                     "mask": mask_id, "_placementRange": r}],
                   [obj(ids, "Ramp Trigger", [0, 0.5, -0.45],
                        [trigger_box([1, 1, 0.1]), {"type": "RampTrigger", "triggerOnce": False}])],
                   scale=[ramp_w, 1.1, 5])
    water = obj(ids, "Water", [0, -3.0, 0],
                [trigger_box([hole_w + 0.2, 1.0, 5.0]), {"type": "WaterTrigger"}],
                [obj(ids, "Surface", [0, 0.3, 0], [mesh("Water", "materials/Water.json"), {"type": "MaskableObject"}],
                     scale=[hole_w + 0.2, 1, 5.0])])
    fall = {"id": fall_id, "name": "Fall Trigger", "position": [r / 2, 0, 0],
            "components": [{"type": "BoxCollider", "id": ids(), "isTrigger": True, "size": [hole_w, 1.5, 4.6],
                            "centre": [0, 0.75, 0]},
                           {"type": "FallTrigger", "id": ids()}],
            "children": [obj(ids, "Hole", [0, 0.012, 0], [mesh("cube", "materials/Hole.json")],
                             scale=[hole_w, 0.02, 4.6]), water]}
    mask = {"id": mask_id, "name": "Mask", "position": [r / 4, 0, 0],
            "components": [{"type": "BoxCollider", "id": ids(), "isTrigger": True, "size": [mask_w, 2, 4.6],
                            "centre": [0, -1.02, 0]},
                           {"type": "Mask3D", "id": ids()},
                           {"type": "MeshRenderer", "id": ids(), "mesh": "cube", "materials": ["materials/Mask.json"]}]}
    return obj(ids, "Ramp Section", None, [], [ramp_obj, fall, mask])


def tool(ids, kind, side):
    if kind == "Grater":
        comp = {"type": "SlidingObstacle", "position": side, "settings": "settings/Obstacles/Sliding.json"}
        box = trigger_box([1.6, 2.2, 1.3], [0, 1.1, 0])
        model = obj(ids, "Model", None, [mesh("Grater")])
        scale = [1.3, 1.3, 1.3]
        # The grater only swishes as it slides; it never lands.
        motion = {"type": "SoundOnMotion", "thumpClip": "", "radius": 1, "fastSpeed": 4, "volume": 0.6}
    else:
        comp = {"type": "SlammingObstacle", "position": side, "settings": "settings/Obstacles/Slamming.json"}
        length, width = (5.0, 1.9) if kind == "Hammer" else (5.3, 0.4)
        box = trigger_box([length, 1.2, width], [length / 2, 0.6, 0])
        model = obj(ids, "Model", None, [mesh(kind)])
        scale = [1, 1, 1]
        motion = {"type": "SoundOnMotion", "radius": 2.5, "fastSpeed": 5}
    comp["startPosition"] = "A"
    return obj(ids, "%s %s" % (kind, side), None, [box, comp, motion], [model], layer="Obstacle", scale=scale)


def jump_pad(ids):
    target = ids()
    return obj(ids, "Jump Pad", None,
               [trigger_box([2.4, 0.6, 2.4], [0, 0.3, 0]), mesh("Jump Pad"),
                {"type": "JumpTrigger", "target": target, "power": 4, "duration": 1, "ease": "OutQuad"}]
               + sound("jump", 0.7, (0.9, 1.1), 0.12),
               [{"id": target, "name": "Landing", "position": [0, 0, 10]}], scale=[1, 1, 1])


def jump_pad_at(ids, x):
    """A pad beside the middle of the track: the fruits steered onto it fly over what follows."""
    pad = jump_pad(ids)
    pad["position"] = [x, 0, 0]
    return pad


def finish_line(ids):
    target = ids()
    return obj(ids, "Finish Line", None,
               [trigger_box([7.4, 3, 0.6], [0, 1.5, 0]), mesh("Finish Line"),
                {"type": "FinishlineTrigger", "target": target, "power": 4, "duration": 1.2, "ease": "OutQuad"}],
               [{"id": target, "name": "Landing Spot", "position": [0, 0.2, 7],
                 "components": [{"type": "MeshRenderer", "id": ids(), "mesh": "cylinder",
                                 "materials": ["materials/CourseTool.json"]}],
                 "scale": [5, 0.1, 5]}],
               scale=[1, 1, 1])


def water(ids):
    return obj(ids, "Water", None, [trigger_box([4, 1, 4], [0, 0.5, 0]), {"type": "WaterTrigger"}]
               + sound("water_splash", 0.7, (0.85, 1.15), 0.1),
               [obj(ids, "Surface", [0, 0.5, 0], [mesh("Water", "materials/Water.json")], scale=[4, 1, 4])])


def fall_trigger(ids):
    return obj(ids, "Fall Trigger", None, [trigger_box([3.5, 1.5, 3], [0, 0.75, 0]), {"type": "FallTrigger"}],
               [obj(ids, "Hole", [0, 0.012, 0], [mesh("cube", "materials/Hole.json")], scale=[3.5, 0.02, 3])])


TEMPLATES = {
    "Gate": lambda ids: gate(ids),
    "Gate Double": lambda ids: gate_double(ids),
    "Gate Popup": popup,
    "Ramp": lambda ids: ramp(ids),
    "Ramp Slot": ramp_slot,
    "Jump Pad": jump_pad,
    "Finish Line": finish_line,
    "Water": water,
    "Fall Trigger": fall_trigger,
}
for f in FRUITS:
    TEMPLATES["Pickup " + f] = (lambda fruit: lambda ids: pickup(ids, fruit))(f)
for k in ["Hammer", "Knife", "Grater"]:
    for s in ["Left", "Right"]:
        TEMPLATES["%s %s" % (k, s)] = (lambda kind, side: lambda ids: tool(ids, kind, side))(k, s)


def stranger_row(ids, fruits, origin="Center", count=3, spacing=1.0):
    """Fruits waiting on the track, laid out at the level's start; any fruit of the crowd that
    touches one brings it into the crowd."""
    return obj(ids, "Stranger Row", None,
               [{"type": "CharacterGroupGenerator", "templates": ["templates/%s.json" % f for f in fruits],
                 "origin": origin, "count": count, "maxWidth": 3.0, "spacing": spacing, "offsetY": 0}])


def write(path, doc):
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def track_pose(points, distance):
    """World position and yaw (degrees) at a distance along a polyline of track points."""
    for a, b in zip(points, points[1:]):
        seg = math.dist(a, b)
        if distance <= seg or b is points[-1]:
            t = distance / seg if seg else 0
            p = [a[i] + (b[i] - a[i]) * t for i in range(3)]
            yaw = math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))
            return p, yaw
        distance -= seg
    return points[-1], 0


COURSE_MARK = '    {"id": 9000, "name": "Course", "children":'


def level_course(level, plan):
    """Replaces the scene's "Course" object (always the last one) and leaves the rest as written."""
    # The real levels are built by the layout tools from levels/*.edit; these hand-made first
    # layouts are kept for the tests that play them.
    path = os.path.join(FIXTURE, "scenes", "Level %d.json" % level)
    with open(path) as f:
        text = f.read()
    scene = json.loads(text)
    track = next(o for o in scene["objects"] if o["name"] == "Track")
    points = [p["position"] for p in track["components"][0]["points"]]
    # Ids the rest of the scene uses are skipped, so the course never takes one of theirs.
    taken = set()
    for o in scene["objects"]:
        if o["name"] != "Course":
            used_ids(o, taken)
    ids = Ids(9001, taken)
    sections = []
    for distance, label, build in plan:
        p, yaw = track_pose(points, distance)
        element = build(ids)
        sections.append(obj(ids, "%s @%d" % (label, distance), [round(v, 3) for v in p], [], [element],
                            rotation=[0, round(yaw, 3), 0]))
    if COURSE_MARK in text:
        head = text[: text.index(COURSE_MARK)].rstrip().rstrip(",")
    else:
        head = text.rstrip()
        head = head[: head.rindex("]")].rstrip()
    body = json.dumps(sections, indent=1)
    with open(path, "w") as f:
        f.write(head + ",\n" + COURSE_MARK + " " + body.replace("\n", "\n    ") + "}\n  ]\n}\n")


def main():
    folder = os.path.join(ROOT, "templates", "Course")
    os.makedirs(folder, exist_ok=True)
    for name, build in TEMPLATES.items():
        write(os.path.join(folder, name + ".json"), {"objects": [build(Ids())]})

    level_course(1, [
        (13, "Pickups", lambda ids: obj(ids, "Pickups", None, [], [pickup(ids, "Apple", "Center", 0)])),
        (22, "Gate", lambda ids: gate_double(ids, ("Apple", "Multiply", 2), ("Apple", "Add", 2))),
        (31, "Hammer", lambda ids: tool(ids, "Hammer", "Left")),
        (44, "Pickups", lambda ids: obj(ids, "Pickups", None, [], [pickup(ids, "Orange", "Left", -1.6),
                                                                  pickup(ids, "Strawberry", "Right", 1.6)])),
        (49, "Strangers", lambda ids: stranger_row(ids, ["Orange", "Strawberry", "Pineapple"])),
        (54, "Gate", lambda ids: gate_double(ids, ("All", "Multiply", 2), ("Apple", "Add", 3))),
        (90, "Knife", lambda ids: tool(ids, "Knife", "Right")),
        (104, "Gate", lambda ids: gate_double(ids, ("All", "Add", 2), ("Orange", "Subtract", 2))),
        (118, "Grater", lambda ids: tool(ids, "Grater", "Left")),
        (155, "Ramp", lambda ids: ramp(ids, "Left")),
        (168, "Gate", lambda ids: gate_double(ids, ("Apple", "Multiply", 3), ("Strawberry", "Divide", 2))),
        (174, "Jump Pad", lambda ids: jump_pad_at(ids, 2)),
        (180, "Hammer", lambda ids: tool(ids, "Hammer", "Right")),
    ])
    level_course(2, [
        (20, "Gate", lambda ids: gate_double(ids, ("Orange", "Add", 3), ("Apple", "Multiply", 2))),
        (27, "Jump Pad", lambda ids: jump_pad_at(ids, -2)),
        (34, "Knife", lambda ids: tool(ids, "Knife", "Left")),
        (46, "Pickups", lambda ids: obj(ids, "Pickups", None, [], [pickup(ids, "Pineapple", "Center", 0)])),
        (58, "Gate", lambda ids: gate_double(ids, ("All", "Multiply", 2), ("Apple", "Subtract", 3))),
        (70, "Grater", lambda ids: tool(ids, "Grater", "Right")),
        (112, "Hammer", lambda ids: tool(ids, "Hammer", "Left")),
        (128, "Gate", lambda ids: gate_double(ids, ("Watermelon", "Add", 2), ("All", "Divide", 2))),
        (180, "Ramp", lambda ids: ramp(ids, "Right")),
        (195, "Gate", lambda ids: gate_double(ids, ("All", "Multiply", 2), ("Orange", "Add", 4))),
        (210, "Knife", lambda ids: tool(ids, "Knife", "Right")),
    ])


if __name__ == "__main__":
    main()
