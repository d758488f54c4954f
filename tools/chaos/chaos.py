#!/usr/bin/env python3
"""The chaos player: plays every shipped level headless with seeded random input, as people
play, and checks that every run ends and every next level starts.

    chaos.py [--levels 1,4-6] [--runs 20] [--first-seed 1] [--seeds 3,17] [--jobs N]
             [--margin 10] [--game build/dev/app/fruitcrowd-headless] [--content content]
             [--findings build/chaos/findings] [--results FILE] [--summary FILE] [--markdown]

A session of a level (`--level N --seed S`) is an input script drawn from the seed: drags of
random length and direction at random moments, the arrow keys and the steering axis, taps on
every button (PLAY, RETRY, NEXT, the sound button) at random moments, during level swaps and
finales too, the skip chord (Left Shift 304 + Q 113 held) now and then, and pauses (the time
scale at 0, as when the game is hidden). The headless game is deterministic, so a session is
played in two runs: the first plays until the level ends; the second plays the same input to a
moment after the end, presses the button shown there at once or late, then PLAY on the level
it leads to, and looks at that level for a while. Checks, per level played in a session:

  stuck              started, and neither completed nor failed within the level's running time
                     (the autopilot's, measured at the start) plus --margin, pauses not counted
  late end           it did end, but only after that time
  early start        PLAY, tapped before the level was announced, started it (a note: listed and
                     kept, but no failure)
  started twice      a second start in one run (PLAY shown again over a running crowd)
  refused PLAY       a loaded level that taps on PLAY do not start
  crowd still        started, and the crowd does not move along the track
  dimmed start       the dimmer (Core:Canvas/Dimmer CanvasGroup.alpha) not clear in play
  no end button      ended, and neither NEXT nor RETRY shows
  wrong end button   NEXT after a fail or RETRY after a win
  dead end           the button shown at the end, pressed, loads no level
  wrong level        NEXT loads another level than the next, RETRY another than the same
  error line         an error in the game's log
  nondeterministic   the second run differs from the first before their input does
  crash              the game exited with an error or wrote no report

A session with a fault keeps its input script and report in the findings folder with a
`replay.sh`; the replay command is printed. The exit code is 1 when any session found a fault.
"""
import argparse
import json
import math
import os
import random
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ProcessPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

DT = 1.0 / 60
HMAX = 300.0  # seconds of input drawn for a session; no run goes past it
PROBE_STEP = 0.25
SCREEN = (1280, 720)
SKIP_KEYS = (304, 113)  # Left Shift, Q
STEER_KEYS = ("LeftArrow", "RightArrow", "A", "D")
BUTTONS = {
    "Play": "Core:Canvas/Buttons/Play Button",
    "Retry": "Core:Canvas/Buttons/Retry Button",
    "Next": "Core:Canvas/Buttons/Next Button",
    "Sound": "Core:Canvas/Sound Button",
}
# Where a finger finds the buttons at 1280 x 720 (pointer y counts up from the bottom): the panel's
# PLAY, RETRY and NEXT share one place; centre and half sizes, a little inside the buttons.
FINGER_AT = {"panel": (640, 144, 140, 45), "sound": (1188, 675, 70, 20)}
# A button shown pops out after 0.5 s of play and springs to size in 0.3 s (the Core scene's
# panel): a finger finds it from then on; a click reaches it at once.
FINGER_SETTLE = 0.9
DIMMER = ("Core:Canvas/Dimmer", "CanvasGroup", "alpha")
MOVER = ("Player", "SplineTrackPlayerMover", "currentDistance")
LEVEL_INDEX = ("Core:Level Manager", "LevelManager", "_levelIndex")
CLEAR_ALPHA = 0.05  # a dimmer below this reads as clear
SETTLE = 1.0  # seconds of play after PLAY (or the load) before the dimmer must be clear
BUTTON_WAIT = 2.0  # seconds after an ending within which NEXT or RETRY must show
LOAD_WAIT = 3.0  # seconds after the end button's press within which a level must load
FOLLOW_UP = 22.0
SWAP_WINDOW = 15.5 * DT  # a swap loads the level's scenes 15 frames (0.25 s) before it announces it
KINDS = ("stuck", "late end", "early start", "started twice", "refused PLAY", "crowd still", "dimmed start", "no end button",
         "wrong end button", "dead end", "wrong level", "error line", "nondeterministic", "crash")
TABLE_KINDS = ("refused PLAY", "dimmed start", "error line")  # always shown, beside any other found
NOTE_KINDS = ("early start",)  # odd but harmless: listed, kept, and no failure


class Ev:
    """One input-script event with the chaos player's tag for it (what it is for)."""
    __slots__ = ("at", "tag", "data")

    def __init__(self, at, tag, data):
        self.at, self.tag, self.data = round(at, 4), tag, data

    def script(self):
        return dict(at=self.at, **self.data)


# ---------------------------------------------------------------- the random player


def _poisson(rng, mean, start, end):
    t = start + rng.expovariate(1.0 / mean)
    while t < end:
        yield t
        t += rng.expovariate(1.0 / mean)


def plan_session(level, seed, hmax=HMAX):
    """Every input of one session, drawn from (level, seed) alone: the same pair, the same plan."""
    rng = random.Random(f"chaos:{level}:{seed}")
    w, h = SCREEN
    evs = []
    # PLAY: a first tap when a player would reach for it (before the level is there, at times),
    # then again now and then: refused taps on a hidden button are harmless.
    t = rng.uniform(0.8, 4.0)
    while t < hmax:
        evs += tap_button(rng, t, "Play", "play", finger=3)
        t = max(t + rng.uniform(0.4, 2.5), evs[-1].at + 0.02)
    # Fingers on the buttons, one after the other; now and then one slides off before it lifts.
    t = rng.expovariate(1.0 / 4.0)
    while t < hmax:
        where = "panel" if rng.random() < 0.8 else "sound"
        off = rng.random() < 0.2
        evs += finger_tap(rng, t, where, "finger:off" if off else f"finger:{where}", 2, off)
        t = evs[-1].at + rng.expovariate(1.0 / 4.0)
    for name, mean in (("Play", 6.0), ("Next", 5.0), ("Retry", 5.0), ("Sound", 20.0)):
        for t in _poisson(rng, mean, 0.0, hmax):
            evs.append(Ev(t, "tap", {"click": BUTTONS[name]}))
    # Drags, one finger after the other, now and then a second finger.
    for finger, gap in ((0, 1.2), (1, 20.0)):
        t = rng.expovariate(1.0 / gap)
        while t < hmax:
            length = rng.uniform(10, 1000) if finger == 0 else rng.uniform(10, 300)
            angle = rng.uniform(-0.5, 0.5) + (math.pi if rng.random() < 0.5 else 0.0)
            if rng.random() < 0.3:
                angle = rng.uniform(0, 2 * math.pi)
            dur = rng.uniform(0.05, 1.5)
            x, y = rng.uniform(0, w), rng.uniform(0, h)
            x1, y1 = x + length * math.cos(angle), y + length * math.sin(angle)
            steps = max(1, int(dur * 30))
            evs.append(Ev(t, "drag", {"pointer": "down", "x": round(x, 1), "y": round(y, 1), "id": finger}))
            for k in range(1, steps + 1):
                f = k / steps
                evs.append(Ev(t + dur * f, "drag", {"pointer": "move", "x": round(x + (x1 - x) * f, 1),
                                                    "y": round(y + (y1 - y) * f, 1), "id": finger}))
            evs.append(Ev(t + dur, "drag", {"pointer": "up", "x": round(x1, 1), "y": round(y1, 1), "id": finger}))
            t += dur + rng.expovariate(1.0 / gap)
    # The steering axis and the arrow keys, held for a while.
    t = rng.expovariate(1.0 / 4.0)
    while t < hmax:
        value = rng.choice((-1.0, 1.0)) if rng.random() < 0.2 else round(rng.uniform(-1, 1), 3)
        hold = rng.uniform(0.1, 3.0)
        evs.append(Ev(t, "axis", {"axis": "Horizontal", "value": value}))
        evs.append(Ev(t + hold, "axis", {"axis": "Horizontal", "value": 0}))
        t += hold + rng.expovariate(1.0 / 4.0)
    t = rng.expovariate(1.0 / 5.0)
    while t < hmax:
        key, hold = rng.choice(STEER_KEYS), rng.uniform(0.05, 2.0)
        evs.append(Ev(t, "key", {"key": key, "held": True}))
        evs.append(Ev(t + hold, "key", {"key": key, "held": False}))
        t += hold + rng.expovariate(1.0 / 5.0)
    # Pauses: the game hidden and shown again.
    for a, b in plan_pauses(rng, hmax):
        evs.append(Ev(a, "pause", {"timeScale": 0}))
        evs.append(Ev(b, "pause", {"timeScale": 1}))
    # The skip chord, in either order, held briefly or long (a long hold skips on and on).
    if rng.random() < 0.3:
        for _ in range(1 if rng.random() < 0.8 else 2):
            t, keys = rng.uniform(0.5, 70.0), list(SKIP_KEYS)
            rng.shuffle(keys)
            second = t + rng.uniform(0.0, 0.15)
            end = second + (rng.uniform(0.02, 0.3) if rng.random() < 0.8 else rng.uniform(0.3, 1.2))
            evs.append(Ev(t, "skip", {"key": keys[0], "held": True}))
            evs.append(Ev(second, "skip", {"key": keys[1], "held": True}))
            evs.append(Ev(end, "skip", {"key": keys[0], "held": False}))
            evs.append(Ev(end + rng.uniform(0.0, 0.1), "skip", {"key": keys[1], "held": False}))
    evs.sort(key=lambda e: e.at)  # stable: a release planned at the same moment stays after its press
    return [e for e in evs if e.at < hmax]


def finger_tap(rng, t, where, tag, finger, off=False):
    """A finger down on a button and up a moment later, on it or slid off it."""
    cx, cy, hx, hy = FINGER_AT[where]
    x, y = rng.uniform(cx - hx, cx + hx), rng.uniform(cy - hy, cy + hy)
    if off:
        x1, y1 = x + rng.choice((-1, 1)) * rng.uniform(250, 400), y
    else:
        x1, y1 = x + rng.uniform(-5, 5), y + rng.uniform(-5, 5)
    up = t + rng.uniform(0.02, 0.4)
    return [Ev(t, tag, {"pointer": "down", "x": round(x, 1), "y": round(y, 1), "id": finger}),
            Ev(up, tag, {"pointer": "up", "x": round(x1, 1), "y": round(y1, 1), "id": finger})]


def tap_button(rng, t, button, tag, finger):
    """A tap on a button: a click on it, or half the time a finger on where it is."""
    if rng.random() < 0.5:
        return [Ev(t, tag, {"click": BUTTONS[button]})]
    return finger_tap(rng, t, "sound" if button == "Sound" else "panel", tag, finger)


def plan_pauses(rng, hmax):
    out, t = [], rng.expovariate(1.0 / 15.0)
    while t < hmax:
        d = rng.uniform(0.05, 3.0)
        out.append((t, t + d))
        t += d + rng.expovariate(1.0 / 15.0)
    return out


def paused_spans(evs):
    """The spans of (unscaled) time the script holds the time scale at 0."""
    spans, since = [], None
    for e in evs:
        if "timeScale" not in e.data:
            continue
        if e.data["timeScale"] == 0 and since is None:
            since = e.at
        elif e.data["timeScale"] != 0 and since is not None:
            spans.append((since, e.at))
            since = None
    if since is not None:
        spans.append((since, math.inf))
    return spans


def running_time(spans, a, b):
    """Seconds of unpaused time between a and b."""
    if b <= a:
        return 0.0
    paused = sum(max(0.0, min(b, y) - max(a, x)) for x, y in spans)
    return (b - a) - paused


def until_running(spans, a, seconds):
    """The moment by which `seconds` of unpaused time have passed since a."""
    t, left = a, seconds
    for x, y in sorted(spans):
        if y <= t:
            continue
        if x > t:
            if x - t >= left:
                return t + left
            left -= x - t
        t = max(t, y)
        if t == math.inf:
            return math.inf
    return t + left


def probes_until(horizon):
    out, t = [], PROBE_STEP
    fields = [DIMMER, MOVER, LEVEL_INDEX] + [(path, "", "active") for path in
                                             (BUTTONS["Play"], BUTTONS["Retry"], BUTTONS["Next"])]
    while t <= horizon + 1e-9:
        for obj, comp, field in fields:
            p = {"at": round(t, 4), "object": obj, "field": field}
            if comp:
                p["component"] = comp
            out.append(p)
        t += PROBE_STEP
    return out


def script_for(evs, horizon):
    return {"events": [e.script() for e in evs if e.at <= horizon], "probes": probes_until(horizon)}


def frames_for(horizon):
    return int(math.ceil(horizon / DT)) + 1


# ---------------------------------------------------------------- reading a report


class Timeline:
    """A report read back: game events, log lines and the probes by what they read."""

    def __init__(self, report, horizon, levels):
        self.horizon = horizon
        self.events = [(e["time"], e["event"]) for e in report.get("events", [])]
        self.log = report.get("log", [])
        self.series = {}
        for p in report.get("probes", []):
            key = (p["object"], p.get("component", ""), p["field"])
            self.series.setdefault(key, []).append((p["time"], p.get("value")))
        self.levels = levels

    def values(self, key, a, b):
        return [(t, v) for t, v in self.series.get(key, []) if a <= t < b]

    def level_at(self, t):
        """The level scene loaded at t, by the level manager's index."""
        for pt, v in self.series.get(LEVEL_INDEX, []):
            if pt >= t and isinstance(v, int) and 0 <= v < len(self.levels):
                return self.levels[v]
        return "?"

    def loads(self):
        return [t for t, e in self.events if e == "SceneLoaded"]


def panel_taps(evs, a, b, buttons=("Play",), fingers_from=None):
    """When the panel's button was tapped between a and b: clicks on the named buttons from a on, and
    fingers lifted on the panel (whichever of PLAY, RETRY and NEXT it shows) that came down from
    `fingers_from` (default a) on."""
    paths, downs, out = {BUTTONS[n] for n in buttons}, {}, []
    for e in evs:
        if e.data.get("click") in paths and a <= e.at < b:
            out.append(e.at)
        elif e.tag in ("finger:panel", "play", "press") and "pointer" in e.data:
            if e.data["pointer"] == "down":
                downs[e.data["id"]] = e.at
            elif e.data["pointer"] == "up" and e.data["id"] in downs:
                down = downs.pop(e.data["id"])
                if down >= (a if fingers_from is None else fingers_from) and e.at < b:
                    out.append(e.at)
    return sorted(out)


def check_segments(tl, evs, budgets, margin):
    """The levels a run played, one after the other, and what went wrong in each.

    Returns (segments, faults, unfinished): a segment is a dict with the level, its load, start
    and end; `unfinished` is true when the run stopped before the last level could be judged."""
    spans = paused_spans(evs)
    loads = tl.loads()
    chord = skip_held(evs)
    faults, segments = [], []

    def owner(t):
        """The level a start at t belongs to: the one announced next when it came in the moment of
        its swap, unless the skip chord was held in its frame (PLAY first, then the skip)."""
        i = max((k for k, load in enumerate(loads) if t >= load - SWAP_WINDOW), default=-1)
        if i > 0 and t < loads[i] and any(a <= t - DT + 1e-6 < b for a, b in chord):
            i -= 1
        return max(i, 0)
    unfinished = False
    for i, load in enumerate(loads):
        nxt = loads[i + 1] if i + 1 < len(loads) else None
        seg_end = nxt if nxt is not None else tl.horizon
        level = tl.level_at(load)
        seg = {"level": level, "load": load, "start": None, "end": None, "outcome": None, "swap": nxt}
        segments.append(seg)
        # A level's scenes are there a moment before it is announced, and a tap then may start it.
        starts = [t for t, e in tl.events if e == "Started" and owner(t) == i]
        start = starts[0] if starts else None
        if start is not None and start < load:
            faults.append(fault("early start", level, start, f"started at {start:.2f} s, before the level "
                                f"was announced at {load:.2f} s"))
        if start is None:
            seen = until_running(spans, load, FINGER_SETTLE)
            taps = panel_taps(evs, load + 0.02, seg_end - 0.3, fingers_from=seen)
            if len(taps) >= 2 and seg_end - taps[0] >= 1.0:
                faults.append(fault("refused PLAY", level, taps[0],
                                    f"{len(taps)} taps on PLAY from {taps[0]:.2f} s, no start"
                                    + came_after(evs, loads, i)))
                seg["outcome"] = "unstarted"
            elif nxt is None:
                unfinished = True
            else:
                seg["outcome"] = "skipped"
            continue
        seg["start"] = start
        end = next(((t, e) for t, e in tl.events if e in ("Completed", "Failed") and start <= t < seg_end), None)
        again = [t for t in starts[1:] if t < (end[0] if end else seg_end)]
        if again:
            faults.append(fault("started twice", level, again[0], f"started at {start:.2f} s and again at "
                                f"{again[0]:.2f} s, in one run"))
        budget = budgets.get(level, 100.0) + margin
        if end is None:
            left_at = (nxt - 0.25) if nxt is not None else tl.horizon
            if running_time(spans, start, left_at) > budget:
                faults.append(fault("stuck", level, start,
                                    f"started at {start:.2f} s, no end within {budget:.1f} s of play"
                                    + (f" (left at {left_at:.2f} s)" if nxt is not None else "")))
                seg["outcome"] = "stuck"
            elif nxt is None:
                unfinished = True
            else:
                seg["outcome"] = "skipped"
        else:
            seg["end"], seg["outcome"] = end[0], end[1].lower()
            if running_time(spans, start, end[0]) > budget:
                faults.append(fault("late end", level, start, f"{end[1]} {running_time(spans, start, end[0]):.1f} s "
                                    f"after the start, more than {budget:.1f} s"))
        # The crowd runs: the mover's distance grows once the game's time goes on.
        check_to = end[0] if end else seg_end
        ds = [(t, v) for t, v in tl.values(MOVER, start + 0.2, check_to) if isinstance(v, (int, float))]
        if ds and running_time(spans, ds[0][0], check_to) >= 2.0:
            if not any(v > ds[0][1] + 0.5 for _, v in ds):
                faults.append(fault("crowd still", level, start, f"distance stays at {ds[0][1]} after the start"))
        # The dimmer is clear in play.
        clear_from = until_running(spans, max(start, load), SETTLE)
        for t, v in tl.values(DIMMER, clear_from, check_to):
            if isinstance(v, (int, float)) and v > CLEAR_ALPHA:
                faults.append(fault("dimmed start", level, t, f"dimmer alpha {v:.2f} at {t:.2f} s, "
                                    f"{t - start:.2f} s after the start"))
                break
        if end:
            shown = None
            for key, name in ((BUTTONS["Next"], "Next"), (BUTTONS["Retry"], "Retry")):
                on = [t for t, v in tl.values((key, "", "active"), end[0], min(seg_end, end[0] + BUTTON_WAIT)) if v]
                if on and (shown is None or on[0] < shown[0]):
                    shown = (on[0], name)
            seg["button"] = shown
            if shown is None:
                if min(seg_end, tl.horizon) - end[0] >= BUTTON_WAIT:
                    faults.append(fault("no end button", level, end[0], f"{end[1]} at {end[0]:.2f} s, "
                                        "neither NEXT nor RETRY shows"))
            elif shown[1] != ("Next" if end[1] == "Completed" else "Retry"):
                faults.append(fault("wrong end button", level, end[0], f"{shown[1]} after {end[1]}"))
    for entry in tl.log:
        if entry.get("level") == "error":
            faults.append(fault("error line", tl.level_at(entry.get("time", 0)), entry.get("time", 0),
                                entry.get("text", "")[:300]))
    return segments, faults, unfinished


def skip_held(evs):
    """The spans the script holds both keys of the skip chord."""
    held, spans, since = set(), [], None
    for e in evs:
        if e.data.get("key") in SKIP_KEYS:
            (held.add if e.data["held"] else held.discard)(e.data["key"])
            if len(held) == 2 and since is None:
                since = e.at
            elif len(held) < 2 and since is not None:
                spans.append((since, e.at))
                since = None
    if since is not None:
        spans.append((since, math.inf))
    return spans


def came_after(evs, loads, i):
    """How the level came: after the skip chord, after a tap on NEXT or RETRY, or at the start."""
    if i == 0:
        return " (the first level)"
    lo, hi = loads[i - 1], loads[i]
    skips = [a for a, b in skip_held(evs) if a < hi and b >= lo - SWAP_WINDOW]
    if skips:
        return f" (after the skip chord at {skips[-1]:.2f} s)"
    taps = panel_taps(evs, lo, hi, ("Next", "Retry"))
    if taps:
        return f" (after a tap on the panel at {taps[-1]:.2f} s)"
    return ""


def fault(kind, level, at, detail):
    return {"kind": kind, "level": level, "at": round(at, 3), "detail": detail}


def same_until(r1, r2, until):
    """Where two reports differ before `until` (None when they agree): events, log and probes."""
    for key, pick in (("events", lambda e: (e["frame"], e["event"])),
                      ("log", lambda e: (e["frame"], e["level"], e["text"])),
                      ("probes", lambda e: (e["frame"], e["object"], e["field"], json.dumps(e.get("value"))))):
        a = [pick(e) for e in r1.get(key, []) if e["time"] < until - 1e-6]
        b = [pick(e) for e in r2.get(key, []) if e["time"] < until - 1e-6]
        if a != b:
            n = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
            return f"{key}[{n}]: {a[n] if n < len(a) else 'nothing'} then {b[n] if n < len(b) else 'nothing'}"
    return None


# ---------------------------------------------------------------- playing


class Game:
    def __init__(self, binary, content, levels, budgets, margin):
        self.binary, self.content, self.levels, self.budgets, self.margin = binary, content, levels, budgets, margin

    def command(self, level, seed, horizon, script_path, report_path):
        cmd = [self.binary, "--headless", "--level", str(level), "--seed", str(seed),
               "--frames", str(frames_for(horizon)), "--input", script_path, "--report", report_path]
        if self.content:
            cmd[1:1] = ["--content", self.content]
        return cmd

    def run(self, level, seed, evs, horizon, folder, name):
        """One run of the game; (script, report or None, problem)."""
        script = script_for(evs, horizon)
        sp, rp = os.path.join(folder, f"{name}-script.json"), os.path.join(folder, f"{name}-report.json")
        with open(sp, "w") as f:
            json.dump(script, f)
        try:
            run = subprocess.run(self.command(level, seed, horizon, sp, rp), capture_output=True, text=True,
                                 timeout=600)
        except subprocess.TimeoutExpired:
            return script, None, "the game did not exit within 600 s"
        if run.returncode != 0:
            return script, None, f"exit code {run.returncode}: {run.stderr.strip()[-400:]}"
        try:
            with open(rp) as f:
                return script, json.load(f), None
        except (OSError, ValueError) as e:
            return script, None, f"no readable report ({e})"


def play_session(game, level, seed, folder):
    """Plays one session; returns its result (outcome, faults) and the runs worth keeping."""
    evs = plan_session(level, seed)
    rng = random.Random(f"chaos-follow:{level}:{seed}")
    scene = game.levels[(level - 1) % len(game.levels)]
    spans = paused_spans(evs)
    horizon = min(HMAX, until_running(spans, 4.5, max(0.0, game.budgets.get(scene, 100.0) + game.margin) + 3.0))
    kept = []
    # First run: until a level ends (a skipped level's successor gets its own time).
    for _ in range(8):
        script, report, problem = game.run(level, seed, evs, horizon, folder, "run1")
        if report is None:
            return result(level, seed, None, [fault("crash", scene, 0, problem)]), [("run1", script, None, horizon)]
        tl = Timeline(report, horizon, game.levels)
        segments, faults, unfinished = check_segments(tl, evs, game.budgets, game.margin)
        ended = next((s for s in segments if s["end"] is not None), None)
        if ended or not unfinished or horizon >= HMAX:
            break
        last = segments[-1] if segments else {"load": horizon, "start": None}
        base = last["start"] if last["start"] is not None else last["load"]
        budget = game.budgets.get(last.get("level"), 100.0) + game.margin
        horizon = min(HMAX, max(horizon + 10.0, until_running(spans, base, max(0.0, budget) + 3.0)))
    run1 = (report, horizon)
    kept.append(("run1", script, report, horizon))
    first_outcome = segments[0]["outcome"] if segments else None
    all_faults = list(faults)
    if ended and ended.get("button"):
        # Second run: the same hands to a moment after the end, then the button shown there.
        end, shown_at, button = ended["end"], ended["button"][0], ended["button"][1]
        press = end + (rng.uniform(0.0, 0.3) if rng.random() < 0.5 else rng.uniform(0.3, 15.0))
        press = max(press, shown_at)
        by_finger = rng.random() < 0.5
        if by_finger:  # a finger finds the button once it is there to see
            press = max(press, until_running(spans, shown_at, FINGER_SETTLE))
        patient = rng.random() < 0.6  # no other taps on NEXT or RETRY, no skip, after the end
        swaps = (BUTTONS["Next"], BUTTONS["Retry"])
        drop_from, follow, fingers = math.inf, [], {}
        lifted = set()  # fingers whose tap on the panel is left out
        for e in evs:
            if e.at >= press:
                continue
            on_panel = e.tag in ("finger:panel", "play") and "pointer" in e.data
            if patient and e.at > end and ((e.tag == "skip" and e.data["held"]) or
                                           (e.tag == "tap" and e.data["click"] in swaps) or
                                           (on_panel and e.data["pointer"] == "down")):
                drop_from = min(drop_from, e.at)
                if on_panel:
                    lifted.add(e.data["id"])
                continue
            if on_panel and e.data["pointer"] == "up" and e.data["id"] in lifted:
                lifted.discard(e.data["id"])
                continue
            follow.append(e)
            if "pointer" in e.data:
                fingers[e.data["id"]] = e.data
        # Hands off at the press: keys up, fingers lifted off the screen, axis back, the game shown.
        calm = [Ev(press, "calm", {"axis": "Horizontal", "value": 0}), Ev(press, "calm", {"timeScale": 1})]
        calm += [Ev(press, "calm", {"key": k, "held": False}) for k in SKIP_KEYS + STEER_KEYS]
        calm += [Ev(press, "calm", {"pointer": "up", "x": -1000, "y": -1000, "id": d["id"]})
                 for d in fingers.values() if d["pointer"] != "up"]
        if not by_finger:
            extra = [Ev(press, "press", {"click": BUTTONS[button]})]
            if rng.random() < 0.3:  # a double tap
                extra.append(Ev(press + rng.uniform(0.01, 0.3), "press", {"click": BUTTONS[button]}))
        else:
            extra = finger_tap(rng, press, "panel", "press", 4)
            if rng.random() < 0.3:
                extra += finger_tap(rng, extra[-1].at + rng.uniform(0.01, 0.2), "panel", "press", 5)
        if rng.random() < 0.2:  # hidden while the next level loads
            a = press + rng.uniform(-0.2, 1.0)
            extra += [Ev(max(a, press), "pause", {"timeScale": 0}), Ev(max(a, press) + rng.uniform(0.1, 2.0),
                                                                      "pause", {"timeScale": 1})]
        t = press + rng.uniform(0.0, 0.6)
        while t < press + 8.0:
            extra += tap_button(rng, t, "Play", "play", finger=3)
            t = max(t + rng.uniform(0.3, 1.2), extra[-1].at + 0.02)
        evs2 = sorted(follow + calm + extra, key=lambda e: (e.at, e.tag != "calm"))
        horizon2 = min(HMAX + FOLLOW_UP, press + FOLLOW_UP)
        script2, report2, problem = game.run(level, seed, evs2, horizon2, folder, "run2")
        kept.append(("run2", script2, report2, horizon2))
        if report2 is None:
            all_faults.append(fault("crash", scene, press, problem))
        else:
            differs = same_until(run1[0], report2, min(press, drop_from, run1[1]))
            if differs:
                all_faults.append(fault("nondeterministic", scene, 0, differs))
            tl2 = Timeline(report2, horizon2, game.levels)
            _, faults2, _ = check_segments(tl2, evs2, game.budgets, game.margin)
            for f in faults2:
                if not any(f["kind"] == g["kind"] and abs(f["at"] - g["at"]) < 1e-3 for g in all_faults):
                    all_faults.append(f)
            loads = [t for t in tl2.loads() if t > end]
            if not loads or loads[0] > press + LOAD_WAIT:
                all_faults.append(fault("dead end", ended["level"], press,
                                        f"{button} pressed at {press:.2f} s ({press - end:.2f} s after the end): "
                                        "no level loads"))
            elif loads[0] > press and not any(a < loads[0] and b > end for a, b in skip_held(evs2)):
                # NEXT leads to the level after, RETRY to the same one.
                here = game.levels.index(ended["level"]) if ended["level"] in game.levels else None
                want = None if here is None else game.levels[(here + (button == "Next")) % len(game.levels)]
                got = tl2.level_at(loads[0])
                if want and got != want:
                    all_faults.append(fault("wrong level", ended["level"], press,
                                            f"{button} pressed at {press:.2f} s loads {got}, not {want}"))
    res = result(level, seed, first_outcome, all_faults)
    first = segments[0] if segments else None
    if first and first["start"] is not None and first["end"] is not None:
        # How far past the level's running time its end came, in seconds of play.
        res["over"] = round(running_time(spans, first["start"], first["end"]) - game.budgets.get(first["level"], 100.0), 2)
    return res, kept


def result(level, seed, outcome, faults):
    if any(f["kind"] == "stuck" for f in faults):
        outcome = "stuck"
    return {"level": level, "seed": seed, "outcome": outcome or "crash", "faults": faults}


def is_faulty(res):
    return any(f["kind"] not in NOTE_KINDS for f in res["faults"])


def shown(path):
    """A path as the commands print it: from the repository's root when it is inside."""
    path = os.path.abspath(path)
    return os.path.relpath(path, ROOT) if path.startswith(ROOT + os.sep) else path


def session_worker(job):
    binary, content, levels, budgets, margin, level, seed, findings = job
    game = Game(binary, content, levels, budgets, margin)
    with tempfile.TemporaryDirectory(prefix="fc-chaos-") as folder:
        res, kept = play_session(game, level, seed, folder)
        if res["faults"] and findings:
            res["finding"], res["replay"] = keep_finding(game, res, kept, findings)
    return res


def keep_finding(game, res, kept, findings):
    """The session's runs, their faults and a replay script, under findings/level-N-seed-S."""
    out = os.path.join(findings, f"level-{res['level']}-seed-{res['seed']}")
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "faults.json"), "w") as f:
        json.dump(res, f, indent=2)
    replay = None
    for name, script, report, horizon in kept:
        sp = os.path.join(out, f"{name}-script.json")
        with open(sp, "w") as f:
            json.dump(script, f, indent=1)
        if report is not None:
            with open(os.path.join(out, f"{name}-report.json"), "w") as f:
                json.dump(report, f, indent=1)
        cmd = game.command(res["level"], res["seed"], horizon, shown(sp), "-")
        cmd[0] = shown(cmd[0])
        replay = " ".join(shlex.quote(c) for c in cmd)
        with open(os.path.join(out, f"replay-{name}.sh"), "w") as f:
            f.write(f"#!/bin/sh\n# {res['faults'][0]['kind']}: {res['faults'][0]['detail']}\n"
                    f'cd "$(dirname "$0")/{os.path.relpath(ROOT, out)}" && exec {replay}\n')
        os.chmod(os.path.join(out, f"replay-{name}.sh"), 0o755)
    return shown(out), replay


# ---------------------------------------------------------------- measuring, the table, the command


def level_names(content):
    with open(os.path.join(content, "settings", "Level.json")) as f:
        return list(json.load(f)["levels"])


def measure_budget(job):
    """The level's running time: the autopilot's, from PLAY to the end."""
    binary, content, level = job
    cmd = [binary, "--headless", "--autopilot", "--level", str(level), "--seed", "1", "--report", "-"]
    if content:
        cmd[1:1] = ["--content", content]
    run = subprocess.run(cmd, capture_output=True, text=True, timeout=600)
    if run.returncode != 0:
        return level, None
    events = json.loads(run.stdout)["events"]
    start = next((e["time"] for e in events if e["event"] == "Started"), None)
    end = next((e["time"] for e in events if e["event"] in ("Completed", "Failed")), None)
    return level, (end - start) if start is not None and end is not None else None


def parse_list(text, top):
    out = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        lo, hi = int(a), int(b or a)
        if lo < 1 or hi > top or lo > hi:
            raise ValueError(f"{part} is not within 1..{top}")
        out.extend(range(lo, hi + 1))
    return sorted(set(out))


def summary(results, level_count):
    """Per starting level: runs, the first level's outcomes, and the faults by kind."""
    rows = {}
    for r in results:
        row = rows.setdefault(r["level"], {"runs": 0, "completed": 0, "failed": 0, "skipped": 0, "stuck": 0,
                                           "kinds": {}})
        row["runs"] += 1
        if "over" in r:
            row["over"] = max(row.get("over", -math.inf), r["over"])
        if r["outcome"] in row:
            row[r["outcome"]] += 1
        for kind in {f["kind"] for f in r["faults"]} - {"stuck"}:
            row["kinds"][kind] = row["kinds"].get(kind, 0) + 1
    return dict(sorted(rows.items()))


def over_text(over):
    """The latest end against the level's running time: "+2.1" is 2.1 s of play after it."""
    return "-" if over is None else f"{over:+.1f}"


def table(rows, markdown=False):
    kinds = list(TABLE_KINDS) + sorted({k for r in rows.values() for k in r["kinds"]} - set(TABLE_KINDS))
    head = ["level", "runs", "completed", "failed", "skipped", "stuck"] + kinds + ["latest end (s)"]
    late = [r.get("over") for r in rows.values()]
    body = [[str(lv), *(str(r[c]) for c in head[1:6]), *(str(r["kinds"].get(k, 0)) for k in kinds),
             over_text(r.get("over"))] for lv, r in rows.items()]
    total = ["all"] + [str(sum(int(b[i]) for b in body)) for i in range(1, len(head) - 1)]
    total.append(over_text(max((x for x in late if x is not None), default=None)))
    body.append(total)
    if markdown:
        lines = ["| " + " | ".join(head) + " |", "|" + "|".join("---:" for _ in head) + "|"]
        lines += ["| " + " | ".join(b) + " |" for b in body]
        return "\n".join(lines)
    widths = [max(len(x[i]) for x in [head] + body) for i in range(len(head))]
    return "\n".join("  ".join(x[i].rjust(widths[i]) for i in range(len(head))) for x in [head] + body)


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0],
                                formatter_class=argparse.RawDescriptionHelpFormatter, epilog=__doc__)
    p.add_argument("--levels", help="levels to play, as 1,4-6 (default: every listed level)")
    p.add_argument("--runs", type=int, default=20, help="sessions per level (seeds --first-seed on)")
    p.add_argument("--first-seed", type=int, default=1)
    p.add_argument("--seeds", help="these seeds instead, as 3,17,40-42")
    p.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    p.add_argument("--margin", type=float, default=10.0,
                   help="seconds of play past the level's running time within which it must end")
    p.add_argument("--game", default=os.path.join(ROOT, "build", "dev", "app", "fruitcrowd-headless"))
    p.add_argument("--content", help="the game data folder (default: the game's own)")
    p.add_argument("--findings", default=os.path.join(ROOT, "build", "chaos", "findings"),
                   help="where the sessions with a fault are kept ('' keeps none)")
    p.add_argument("--results", help="also write every session's result here, one JSON line each")
    p.add_argument("--markdown", action="store_true", help="the table as markdown")
    p.add_argument("--summary", help="also write the table here, as markdown")
    p.add_argument("--quiet", action="store_true", help="no progress line")
    a = p.parse_args(argv)
    if not os.access(a.game, os.X_OK):
        print(f"chaos: no game binary at {a.game} (build it first, or give --game)", file=sys.stderr)
        return 2
    levels = level_names(a.content or os.path.join(ROOT, "content"))
    try:
        chosen = parse_list(a.levels, len(levels)) if a.levels else list(range(1, len(levels) + 1))
        seeds = parse_list(a.seeds, 2**31 - 1) if a.seeds else list(range(a.first_seed, a.first_seed + a.runs))
    except ValueError as e:
        print(f"chaos: {e}", file=sys.stderr)
        return 2
    if a.findings and os.path.isdir(a.findings):  # an earlier run's findings would read as this one's
        for name in os.listdir(a.findings):
            if re.fullmatch(r"level-\d+-seed-\d+", name):
                shutil.rmtree(os.path.join(a.findings, name))
    began = time.time()
    with ProcessPoolExecutor(max_workers=max(1, a.jobs)) as pool:
        budgets = {}
        for level, seconds in pool.map(measure_budget, [(a.game, a.content, n) for n in range(1, len(levels) + 1)]):
            if seconds is None:
                print(f"chaos: the autopilot does not finish level {level}; its running time counts as 100 s",
                      file=sys.stderr)
            budgets[levels[level - 1]] = seconds if seconds is not None else 100.0
        # Seed by seed over the levels, so a run cut short has played every level alike.
        jobs = [(a.game, a.content, levels, budgets, a.margin, n, s, a.findings) for s in seeds for n in chosen]
        results, faulty, noted = [], 0, 0
        out = open(a.results, "w") if a.results else None
        tty = sys.stderr.isatty()
        for i, res in enumerate(pool.map(session_worker, jobs, chunksize=1), 1):
            results.append(res)
            if out:
                out.write(json.dumps(res) + "\n")
            if res["faults"]:
                real = is_faulty(res)
                faulty += real
                noted += not real
                f = next((g for g in res["faults"] if g["kind"] not in NOTE_KINDS), res["faults"][0])
                print(("\r\033[K" if tty else "") + ("" if real else "note: ") +
                      f"chaos: level {res['level']} seed {res['seed']}: "
                      f"{', '.join(sorted({g['kind'] for g in res['faults']}))} ({f['level']} at {f['at']} s: "
                      f"{f['detail']})" + (f"\n  replay: {res['replay']}" if res.get("replay") else ""),
                      file=sys.stderr, flush=True)
            if not a.quiet and (tty or i % 100 == 0 or i == len(jobs)):
                rate = i / max(1e-9, time.time() - began)
                line = (f"chaos: {i}/{len(jobs)} sessions, {faulty} with faults, {rate:.1f}/s, "
                        f"{(len(jobs) - i) / max(rate, 1e-9):.0f} s to go")
                print(("\r\033[K" + line) if tty else line, end="" if tty else "\n", file=sys.stderr, flush=True)
        if out:
            out.close()
    if tty and not a.quiet:
        print(file=sys.stderr)
    rows = summary(results, len(levels))
    print(table(rows, a.markdown))
    if a.summary:
        with open(a.summary, "w") as f:
            f.write(table(rows, markdown=True) + "\n")
    print(f"{len(results)} sessions in {time.time() - began:.0f} s, {faulty} with faults"
          + (f", {noted} with notes only" if noted else "")
          + (f" (kept in {shown(a.findings)})" if (faulty or noted) and a.findings else ""))
    return 1 if faulty else 0


if __name__ == "__main__":
    sys.exit(main())
