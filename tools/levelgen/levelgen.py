#!/usr/bin/env python3
"""Writes levels from the difficulty curve and certifies each with the game's autopilot.

    levelgen.py write N [--seed S] [--hardness H]     print level N's command file
    levelgen.py make N[-M] [--jobs J] [--game BIN]    write levels/Level N.edit for each level, each
                                                      certified: built, played by the autopilot at
                                                      four skills, kept when its measured difficulty
                                                      sits in the band levels/curve.json asks for
    levelgen.py measure N[-M] [--jobs J]              measure the shipped levels against the curve

A level is drawn from a seed and a hardness (0 gentle to 1 hard); the same pair always writes the
same command file. Certifying tries seeds, moving the hardness toward the band after each miss,
and keeps the first level inside it (or, after the last try, the closest, with why it missed).
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
from plan import CAPACITY, Planner, command_file  # noqa: E402

CURVE = os.path.join(ROOT, "levels", "curve.json")
SKILLS = (0.9, 0.6, 0.35, 0.15)
SEEDS = {0.9: 5, 0.6: 8, 0.35: 3, 0.15: 2}
BAND = 0.15  # completion at skill 0.6 within this of the curve's intent
STRONG = 0.8  # skill 0.9 finishes at least this share of its attempts (so within two attempts)
TRIES = 10


def load_curve(path=CURVE):
    with open(path) as f:
        curve = json.load(f)
    return {e["level"]: e for e in curve["levels"]}


def draw(entry, seed, hardness):
    return Planner(entry, seed, hardness).plan()


def judge(entry, figures):
    """Whether measured figures fit the curve at this level: (True, []) or (False, reasons)."""
    reasons = []
    strong = figures["completion"]["0.9"]
    if strong < STRONG:
        reasons.append(f"skill 0.9 finished {strong:.0%} of its attempts (at least {STRONG:.0%} wanted)")
    want = entry["intent"]["0.6"]
    got = figures["completion"]["0.6"]
    if abs(got - want) > BAND + 1e-9:
        harder = "too hard" if got < want else "too easy"
        reasons.append(f"skill 0.6 finished {got:.0%}, the curve asks {want:.0%} (within {BAND:.0%}): {harder}")
    low, high = entry["crowd"]
    best = figures["bestCrowd"]
    if not low <= best <= high:
        reasons.append(f"best crowd {best}, the curve asks {low} to {high}")
    # The level's proof, as the tests play it: the best autopilot finishes with a crowd, in the
    # running time of a level.
    proof = figures.get("proof")
    if proof and not (proof["completed"] and proof["crowd"] >= 5 and 18 < proof["seconds"] < 50):
        reasons.append(f"the best autopilot {'finished' if proof['completed'] else 'lost'} it with {proof['crowd']} "
                       f"fruits in {proof['seconds']:g} s (a finish with 5 or more, in 18 to 50 s, wanted)")
    return (not reasons, reasons)


def miss(entry, figures):
    """How far from the band, for keeping the closest try: completion points plus crowd share."""
    want = entry["intent"]["0.6"]
    d = max(0.0, abs(figures["completion"]["0.6"] - want) - BAND * 0.5)
    d += max(0.0, STRONG - figures["completion"]["0.9"]) * 2
    low, high = entry["crowd"]
    best = figures["bestCrowd"]
    d += max(0.0, low - best) / max(low, 1) * 0.5 + max(0.0, best - high) / max(high, 1) * 0.5
    return d


class Workbench:
    """A copy of the game's content where candidate levels are built and played."""

    def __init__(self, game, content, levels):
        self.game = game
        self.dir = tempfile.mkdtemp(prefix="fc-levelgen-")
        self.content = os.path.join(self.dir, "content")
        shutil.copytree(content, self.content)
        path = os.path.join(self.content, "settings", "Level.json")
        with open(path) as f:
            settings = json.load(f)
        names = settings["levels"]
        while len(names) < levels:
            names.append(f"Level {len(names) + 1}")
        with open(path, "w") as f:
            json.dump(settings, f, indent=2)

    def close(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def build(self, number, text, tag):
        scene = f"Level {number}"
        path = os.path.join(self.content, "scenes", scene + ".json")
        script = os.path.join(self.dir, f"{tag}.edit")
        with open(script, "w") as f:
            f.write(text)
        # Each candidate gets a content folder of its own so that parallel tries never meet (a
        # copy: the game refuses content reached through links that lead out of its folder).
        folder = os.path.join(self.dir, tag)
        shutil.rmtree(folder, ignore_errors=True)
        shutil.copytree(self.content, folder, ignore=lambda d, names: [os.path.basename(path)] if d.endswith("scenes") else [])
        run = subprocess.run([self.game, "--content", folder, "--edit", scene, "--new", "--script", script],
                             capture_output=True, text=True, timeout=120)
        if run.returncode != 0:
            raise RuntimeError(f"levelgen: building {scene} failed: {run.stderr[-600:]}")
        return folder


def play_full(game, content, level, skill, seed):
    """One autopilot run: completed, crowd, and seconds from the play button to the finish."""
    args = [game, "--headless", "--content", content, "--level", str(level), "--autopilot-skill", f"{skill:.2f}",
            "--seed", str(seed), "--report", "-"]
    run = subprocess.run(args, capture_output=True, text=True, timeout=300)
    if run.returncode != 0:
        raise RuntimeError(f"levelgen: {' '.join(args)} exited {run.returncode}: {run.stderr[-400:]}")
    report = json.loads(run.stdout)
    times = {e["event"]: e["time"] for e in report["events"]}
    seconds = times.get("Completed", 0) - times.get("Started", 0)
    return bool(report["autopilot"]["completed"]), int(report["autopilot"]["crowd"]), seconds


def play(game, content, level, skill, seed):
    """One autopilot run: completed, and the crowd it ended with."""
    completed, crowd, _ = play_full(game, content, level, skill, seed)
    return completed, crowd


def measure(game, content, level, pool, seeds=SEEDS, entry=None):
    """Completion per attempt at each skill and the best crowd a strong player finishes with.
    Given the level's curve entry, the weaker skills are played only when the two that decide the
    band are in it (their figures are shown, not judged)."""
    def play_skills(skills):
        jobs = {(s, k): pool.submit(play, game, content, level, s, 1000 + k) for s in skills for k in range(seeds[s])}
        return {s: [jobs[(s, k)].result() for k in range(seeds[s])] for s in skills}

    proof = pool.submit(play_full, game, content, level, 1.0, 1)
    results = play_skills(SKILLS[:2])
    completion = {f"{s:g}": sum(1 for c, _ in r if c) / len(r) for s, r in results.items()}
    best = max((crowd for c, crowd in results[SKILLS[0]] if c), default=0)
    done, crowd, seconds = proof.result()
    figures = {"completion": completion, "bestCrowd": best, "proof": {"completed": done, "crowd": crowd,
                                                                      "seconds": round(seconds, 1)}}
    if entry is None or judge(entry, figures)[0]:
        for s, r in play_skills(SKILLS[2:]).items():
            completion[f"{s:g}"] = sum(1 for c, _ in r if c) / len(r)
    return figures


def certification(figures, entry):
    c = figures["completion"]
    parts = ", ".join(f"{k} {round(v * SEEDS[float(k)])}/{SEEDS[float(k)]}" for k, v in c.items())
    low, high = entry["crowd"]
    return [f"# Certified by the autopilot: finished at skill {parts};",
            f"# best crowd {figures['bestCrowd']} (the curve asks {low} to {high}; "
            f"skill 0.6 intent {entry['intent']['0.6']:.0%})."]


def certify(number, entry, bench, pool, log, first=0):
    """Tries seeds until a level lands in its band: the hardness is searched between the hardest
    try found too easy and the easiest found too hard (every try with a new seed)."""
    # Drawn levels play easier than their number says (the autopilot dodges tools well), so the
    # search starts a little above the curve's difficulty.
    hardness, easy, hard = min(1.0, entry["difficulty"] + 0.15), None, None
    best = None
    for attempt in range(TRIES):
        seed = number * 101 + first + attempt
        plan = draw(entry, seed, hardness)
        text = command_file(plan)
        folder = bench.build(number, text, f"level-{number}-{attempt}")
        figures = measure(bench.game, folder, number, pool, entry=entry)
        shutil.rmtree(folder, ignore_errors=True)
        ok, reasons = judge(entry, figures)
        log(f"Level {number} try {attempt + 1}: seed {seed}, hardness {hardness:.2f}: "
            f"{json.dumps(figures['completion'])} best crowd {figures['bestCrowd']}"
            + ("" if ok else " — " + "; ".join(reasons)))
        score = miss(entry, figures)
        if best is None or score < best[0]:
            best = (score, text, figures, reasons)
        if ok:
            break
        gap = figures["completion"]["0.6"] - entry["intent"]["0.6"]
        if figures["completion"]["0.9"] < STRONG or gap < -BAND:
            hard = hardness if hard is None else min(hard, hardness)
        elif gap > BAND:
            easy = hardness if easy is None else max(easy, hardness)
        if easy is not None and hard is not None and hard > easy:
            hardness = (easy + hard) / 2
        elif hard is not None:
            hardness = hard - 0.2
        elif easy is not None:
            hardness = easy + 0.2
        hardness = round(max(0.0, min(1.0, hardness)), 2)
    _, text, figures, reasons = best
    lines = text.split("\n")
    head = certification(figures, entry)
    if reasons:
        head.append("# Outside its band after " + str(TRIES) + " tries: " + "; ".join(reasons) + ".")
    return "\n".join(lines[:4] + head + lines[4:]), figures, reasons


def parse_range(text):
    """"13-100", "7", or a list of either joined by commas."""
    out = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-", 1)
            out += range(int(a), int(b) + 1)
        else:
            out.append(int(part))
    return out


def read_level(number):
    path = os.path.join(ROOT, "levels", f"Level {number}.edit")
    if not os.path.exists(path):
        return None
    with open(path) as f:
        return f.read()


def list_levels():
    """Lists every level that has its command file in the game's level settings, in number order,
    keeping everything else there as it is."""
    folder = os.path.join(ROOT, "levels")
    numbers = sorted(int(n[len("Level "):-len(".edit")]) for n in os.listdir(folder)
                     if n.startswith("Level ") and n.endswith(".edit") and n[len("Level "):-len(".edit")].isdigit())
    path = os.path.join(ROOT, "content", "settings", "Level.json")
    with open(path) as f:
        settings = json.load(f)
    settings["levels"] = [f"Level {i}" for i in numbers]
    with open(path, "w") as f:
        json.dump(settings, f, indent=2)
        f.write("\n")


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("action", choices=["write", "make", "measure"])
    p.add_argument("levels")
    p.add_argument("--seed", type=int)
    p.add_argument("--hardness", type=float)
    p.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    p.add_argument("--game", default=os.path.join(ROOT, "build", "dev", "app", "fruitcrowd-headless"))
    p.add_argument("--content", default=os.path.join(ROOT, "content"))
    p.add_argument("--curve", default=CURVE)
    p.add_argument("--round", type=int, default=1, help="--outside: which round of new seeds (1, 2, ...)")
    p.add_argument("--outside", action="store_true",
                   help="make: only the levels whose command file says it is outside its band, with seeds "
                        "not tried before; a file is replaced only by a level inside its band")
    a = p.parse_args(argv)
    curve = load_curve(a.curve)
    numbers = parse_range(a.levels)
    for n in numbers:
        if n not in curve:
            print(f"levelgen: level {n} is not in {a.curve}", file=sys.stderr)
            return 2
    if a.action == "write":
        entry = curve[numbers[0]]
        seed = a.seed if a.seed is not None else numbers[0] * 101
        sys.stdout.write(command_file(draw(entry, seed, entry["difficulty"] if a.hardness is None else a.hardness)))
        return 0
    if not os.access(a.game, os.X_OK):
        print(f"levelgen: no game binary at {a.game} (build it first, or give --game)", file=sys.stderr)
        return 1

    def log(text):
        print(text, file=sys.stderr, flush=True)

    bench = Workbench(a.game, a.content, max(max(numbers), max(curve)))
    try:
        with ThreadPoolExecutor(max_workers=a.jobs) as pool:
            if a.action == "measure":
                rows = []
                for n in numbers:
                    figures = measure(a.game, a.content, n, pool)
                    ok, reasons = judge(curve[n], figures)
                    rows.append({"level": n, **figures, "inBand": ok, "why": reasons})
                    log(f"Level {n}: {json.dumps(figures)}" + ("" if ok else " — " + "; ".join(reasons)))
                print(json.dumps(rows, indent=1))
                return 0
            # Levels are independent of each other, so several are certified at once; each
            # level's own runs share the pool.
            first = 0
            if a.outside:
                numbers = [n for n in numbers if "# Outside its band" in (read_level(n) or "")]
                first = TRIES * 10 * a.round
            with ThreadPoolExecutor(max_workers=max(1, min(len(numbers), a.jobs // 2))) as levels:
                jobs = {n: levels.submit(certify, n, curve[n], bench, pool, log, first) for n in numbers}
                missed = 0
                for n in numbers:
                    text, figures, reasons = jobs[n].result()
                    if a.outside and reasons:
                        missed += 1
                        log(f"kept levels/Level {n}.edit (no try of this round was inside its band)")
                        continue
                    with open(os.path.join(ROOT, "levels", f"Level {n}.edit"), "w") as f:
                        f.write(text)
                    missed += bool(reasons)
                    log(f"wrote levels/Level {n}.edit" + (" (outside its band)" if reasons else ""))
        list_levels()
        return 1 if missed else 0
    finally:
        bench.close()


if __name__ == "__main__":
    sys.exit(main())
