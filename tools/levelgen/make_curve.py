#!/usr/bin/env python3
"""Writes levels/curve.json, the game's intended difficulty curve, level by level.

The first twelve levels are the hand-made ones, which teach one thing each and end in the peaks
of Levels 7 and 12. From Level 13 on the curve rises in waves of five: a breather, three levels
that climb, and a peak; each wave starts a little higher than the one before. Elements come one
at a time, each first on a breather, and are combined after that.

Each level's entry: its wave and role, the intended difficulty (0 gentle to 1 hard), what it
introduces and every element it may use, the share of attempts a player of each autopilot skill
should finish, the best crowd a strong player should reach, its finale and its running time.
"""
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# The hand-made levels: (title, what it teaches, introduces, difficulty, role).
HAND_MADE = [
    ("First steps", "loose apples and green gates that add apples", ["pickups", "add"], 0.0, "breather"),
    ("Pick a side", "double gates: a choice of one; oranges and strawberries join", ["double", "orange"], 0.05, "rise"),
    ("Times two", "blue gates multiply", ["multiply"], 0.12, "rise"),
    ("Watch the red", "red gates subtract and purple ones divide", ["subtract", "divide"], 0.2, "rise"),
    ("Hammer time", "hammers slam down on one half of the track", ["hammer"], 0.3, "rise"),
    ("Sharp edges", "knives slam and graters slide in from the edge", ["knife", "grater"], 0.3, "rise"),
    ("Mind the gap", "ramps over a hole: the first peak", ["ramp"], 0.55, "peak"),
    ("Bounce", "jump pads over water, pools and holes on one side", ["pad", "pool", "hole"], 0.2, "breather"),
    ("Fruit salad", "rows of strangers join the crowd that touches them; every fruit kind", ["strangers", "mixed"],
     0.3, "rise"),
    ("Heavy load", "the scale loves watermelons; division traps and graters", [], 0.38, "rise"),
    ("Kitchen rush", "everything at once, a little faster", [], 0.45, "rise"),
    ("Master chef", "the longest run, every element: the second peak", [], 0.65, "peak"),
]
# Combinations introduced later, each on a breather.
LATER = {13: ("chicane", "tools on both halves one after the other")}

ADJECTIVES = {
    "breather": ["Sunny", "Easy", "Gentle", "Quiet", "Lazy", "Fresh", "Calm", "Slow", "Soft", "Mellow", "Bright",
                 "Cosy", "Sweet", "Light", "Mild", "Simple", "Happy", "Warm"],
    "rise": ["Busy", "Quick", "Crowded", "Tricky", "Narrow", "Sharp", "Twisty", "Brisk", "Rapid", "Lively", "Bumpy",
             "Spicy", "Zesty", "Tangy", "Nimble", "Steady", "Swift", "Clever"],
    "peak": ["Chef's", "Grand", "Wild", "Mighty", "Furious", "Royal", "Giant", "Legendary", "Fearsome", "Master's",
             "Epic", "Ultimate", "Heroic", "Savage", "Fiery", "Stormy", "Glorious", "Iron"],
}
NOUNS = ["pantry", "larder", "counter", "sink", "oven", "spice rack", "cutting board", "fruit bowl", "cellar",
         "orchard", "market", "juice bar", "breakfast", "picnic", "smoothie", "harvest", "salad", "banquet",
         "kitchen", "dinner", "buffet", "bakery", "garden", "greenhouse", "fruit stand", "dessert", "lunchbox",
         "cupboard", "grill", "tea time", "brunch", "feast", "festival", "fair", "party", "parade", "feast day",
         "canteen", "diner", "bistro", "pastry shop", "creamery", "grove", "vineyard", "meadow", "farm"]


# Levels whose drawn tracks ran past 50 s at the curve's running time get a shorter one.
SHORTER = {66: 36, 72: 36}


def intent(d):
    """The share of attempts each skill should finish at difficulty d."""
    clamp = lambda v: round(max(0.05, min(1.0, v)), 2)  # noqa: E731
    return {"0.9": clamp(1 - 0.1 * d), "0.6": clamp(1 - 0.3 * d), "0.35": clamp(1 - 0.8 * d),
            "0.15": clamp(1 - 1.1 * d)}


def crowd_goal(level):
    """The best crowd a strong player should reach: it grows wave by wave toward the capacity."""
    goal = min(190, round(14 + 1.8 * level))
    return [max(5, round(goal * 0.25)), min(200, max(50, round(goal * 1.8)))]


def entries(count=100):
    out, elements = [], []
    for i in range(1, count + 1):
        if i <= 12:
            title, summary, intro, d, role = HAND_MADE[i - 1]
            wave = 0 if i <= 7 else 1
        else:
            wave = 2 + (i - 13) // 5
            position = (i - 13) % 5
            # The last wave is cut short by the hundredth level, which is its peak.
            role = "peak" if i == count else ["breather", "rise", "rise", "rise", "peak"][position]
            base = 0.22 + 0.28 * (wave - 2) / 17
            d = round(min(0.95, base + (0.4 if role == "peak" else [0.0, 0.1, 0.17, 0.24, 0.4][position])), 2)
            intro = [LATER[i][0]] if i in LATER else []
            adjective = ADJECTIVES[role][(i * 7) % len(ADJECTIVES[role])]
            noun = NOUNS[(i * 11) % len(NOUNS)]
            title = f"{adjective} {noun}"
            summary = LATER[i][1] if i in LATER else {"breather": "a breather after the peak",
                                                     "rise": "the wave climbs", "peak": "the peak of its wave"}[role]
        elements += [e for e in intro if e not in elements]
        out.append({"level": i, "title": title, "summary": summary, "wave": wave, "role": role, "difficulty": d,
                    "introduces": intro, "elements": list(elements), "intent": intent(d), "crowd": crowd_goal(i),
                    "finale": "juice" if i % 2 else "scale", "seconds": min(43, round(28 + 14 * d + min(6, wave * 0.4)))})
    for e in out:
        if e["level"] in SHORTER:
            e["seconds"] = SHORTER[e["level"]]
    return out


def main():
    path = os.path.join(ROOT, "levels", "curve.json")
    doc = {"about": "The intended difficulty of every level; written by tools/levelgen/make_curve.py, read by "
                    "tools/levelgen/levelgen.py and tools/funnel/autoplay.py.",
           "levels": entries()}
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print(f"wrote {path}", file=sys.stderr)


if __name__ == "__main__":
    main()
