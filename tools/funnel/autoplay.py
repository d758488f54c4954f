#!/usr/bin/env python3
"""The level funnel before any player has played: simulated players of a few skills play the
shipped levels with the game's autopilot, headless, and the game's own analytics deliver their
events to a collector of our own, as a phone's would.

    autoplay.py --db funnel.db [--players 40] [--skills 0.9,0.6,0.35,0.15] [--jobs 8]
                [--game build/dev/app/fruitcrowd-headless] [--content content] [--png funnel.png]

Each player has an install of their own (a preferences folder) and a skill; they play the levels
in order, retry a failed level up to --attempts times, and give up after a failure with the
chance --give-up. Every run is `--autopilot-skill SKILL --level N --seed ...`, so the same
arguments give the same funnel.
"""
import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import threading
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(HERE, "..", "collector"))
sys.path.insert(0, HERE)
import collector  # noqa: E402
import funnel  # noqa: E402


def level_count(content):
    with open(os.path.join(content, "settings", "Level.json")) as f:
        settings = json.load(f)
    for key in ("levels", "levelScenes", "scenes"):
        if isinstance(settings.get(key), list):
            return len(settings[key])
    raise SystemExit(f"autoplay: no level list in {content}/settings/Level.json")


def content_reporting_to(content, url, folder):
    """A copy of the game's content whose analytics deliver to `url`, one event a batch."""
    copy = os.path.join(folder, "content")
    shutil.copytree(content, copy, symlinks=False)
    path = os.path.join(copy, "settings", "Analytics.json")
    with open(path) as f:
        settings = json.load(f)
    settings.update({"uploadEndpoint": url, "uploadBatchSize": 1})
    with open(path, "w") as f:
        json.dump(settings, f, indent=2)
    return copy


def play_level(game, content, prefs, level, skill, seed):
    """One run of one level by the autopilot: whether it was completed, and the crowd it ended with."""
    args = [game, "--headless", "--content", content, "--prefs", prefs, "--level", str(level),
            "--autopilot-skill", f"{skill:.3f}", "--seed", str(seed), "--report", "-"]
    run = subprocess.run(args, capture_output=True, text=True, timeout=300)
    if run.returncode != 0:
        raise RuntimeError(f"autoplay: {' '.join(args)} exited {run.returncode}: {run.stderr[-400:]}")
    result = json.loads(run.stdout)["autopilot"]
    return bool(result["completed"]), int(result["crowd"])


def play_player(index, a, content, folder, levels, progress, runs_seen):
    rng = random.Random(a.seed * 100003 + index)
    skill = a.skills[index % len(a.skills)]
    prefs = os.path.join(folder, f"player-{index}")
    os.makedirs(prefs)
    runs = 0
    for level in range(1, levels + 1):
        for attempt in range(a.attempts):
            runs += 1
            completed, crowd = play_level(a.game, content, prefs, level, skill, rng.randrange(1, 2**31))
            runs_seen.append({"player": index, "skill": skill, "level": level, "attempt": attempt + 1,
                              "completed": completed, "crowd": crowd})
            if completed:
                break
            if a.keep_going:
                continue
            if rng.random() < a.give_up or attempt == a.attempts - 1:
                progress(index, runs)
                return
        if not a.keep_going and rng.random() < a.quit_after_win:  # some players simply stop
            break
    progress(index, runs)


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--db", required=True, help="the collector's SQLite file (made anew)")
    p.add_argument("--players", type=int, default=40)
    p.add_argument("--skills", default="0.9,0.6,0.35,0.15",
                   help="the players' autopilot skills, taken in turn (1 plays as well as it can)")
    p.add_argument("--levels", type=int, help="how many of the listed levels (default: all)")
    p.add_argument("--attempts", type=int, default=4, help="tries of one level before a player quits")
    p.add_argument("--give-up", type=float, default=0.25, help="chance to quit after a failure")
    p.add_argument("--quit-after-win", type=float, default=0.04, help="chance to stop after a completed level")
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--game", default=os.path.join(ROOT, "build", "dev", "app", "fruitcrowd-headless"))
    p.add_argument("--content", default=os.path.join(ROOT, "content"))
    p.add_argument("--png", help="also draw the funnel here (and --html beside it)")
    p.add_argument("--html")
    p.add_argument("--curve-png", help="draw completion per attempt by level and skill against levels/curve.json")
    p.add_argument("--crowd-png", help="draw the crowd at the finish by level")
    p.add_argument("--keep-going", action="store_true",
                   help="every player plays every level (--attempts tries each) instead of giving up: a "
                        "measure of each level at each skill rather than a funnel")
    p.add_argument("--runs", help="also write every run (player, skill, level, attempt, result) as JSON")
    a = p.parse_args(argv)
    a.skills = [float(s) for s in a.skills.split(",")]
    if not os.access(a.game, os.X_OK):
        print(f"autoplay: no game binary at {a.game} (build it first, or give --game)", file=sys.stderr)
        return 1
    levels = min(a.levels or 10**9, level_count(a.content))
    if os.path.exists(a.db):
        os.remove(a.db)

    # Every player posts from this machine: the per-address limit is lifted with the per-install one.
    server = collector.Collector(a.db, rate=1000, burst=1000, address_rate=100000, address_burst=100000).start()
    url = f"http://127.0.0.1:{server.port}/v1/events"
    lock = threading.Lock()
    done = [0, 0]
    runs_seen = []

    def progress(_index, runs):
        with lock:
            done[0] += 1
            done[1] += runs
            print(f"autoplay: {done[0]}/{a.players} players done, {done[1]} runs", file=sys.stderr, flush=True)

    with tempfile.TemporaryDirectory(prefix="fc-autoplay-") as folder:
        content = content_reporting_to(a.content, url, folder)
        with ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
            for f in [pool.submit(play_player, i, a, content, folder, levels, progress, runs_seen) for i in range(a.players)]:
                f.result()
    rows = server.funnel()
    server.stop()
    for r in rows:
        print(json.dumps(r))
    if a.runs:
        with open(a.runs, "w") as f:
            json.dump(runs_seen, f)
    if a.curve_png or a.crowd_png:
        import curve_plot
        curve = curve_plot.read_curve(os.path.join(ROOT, "levels", "curve.json"))
        if a.curve_png:
            curve_plot.draw_completion(runs_seen, curve, a.curve_png)
        if a.crowd_png:
            curve_plot.draw_crowd(runs_seen, curve, a.crowd_png)
    if a.png:
        return funnel.main(["--db", a.db, "--png", a.png] + (["--html", a.html] if a.html else []))
    return 0


if __name__ == "__main__":
    sys.exit(main())
