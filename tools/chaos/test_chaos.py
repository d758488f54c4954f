"""The chaos player's own logic: its plans, its reading of a report and its table."""
import contextlib
import io
import json
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import chaos  # noqa: E402

GAME = os.path.join(chaos.ROOT, "build", "dev", "app", "fruitcrowd-headless")
LEVELS = [f"Level {n}" for n in range(1, 13)]
BUDGETS = {name: 30.0 for name in LEVELS}
NEXT, RETRY, PLAY = chaos.BUTTONS["Next"], chaos.BUTTONS["Retry"], chaos.BUTTONS["Play"]


def report(events, horizon=80.0, level_index=0, dimmer=(), buttons=(), moving=True, log=()):
    """A report as the game writes it: probes every quarter second; `dimmer` and `buttons` are
    (from, to, value) spans, the mover runs from each start on."""
    starts = [t for t, e in events if e == "Started"]
    probes, t = [], chaos.PROBE_STEP
    while t <= horizon:
        def probe(key, value):
            probes.append({"time": t, "frame": round(t * 60), "object": key[0], "component": key[1],
                           "field": key[2], "value": value})
        alpha = next((v for a, b, v in dimmer if a <= t < b), 0)
        probe(chaos.DIMMER, alpha)
        probe(chaos.MOVER, (t - max(s for s in starts if s <= t)) * 6 if moving and any(s <= t for s in starts)
              else 0)
        probe(chaos.LEVEL_INDEX, level_index)
        for path in (PLAY, RETRY, NEXT):
            probe((path, "", "active"), any(p == path and a <= t < b for p, a, b in buttons))
        t += chaos.PROBE_STEP
    return {"events": [{"time": t, "frame": round(t * 60), "event": e} for t, e in events], "probes": probes,
            "log": [{"time": t, "frame": round(t * 60), "level": lv, "text": x} for t, lv, x in log]}


def kinds(rep, evs, horizon=80.0):
    _, faults, unfinished = chaos.check_segments(chaos.Timeline(rep, horizon, LEVELS), evs, BUDGETS, 10.0)
    return sorted(f["kind"] for f in faults), unfinished


def taps(path, *times, tag="play"):
    return [chaos.Ev(t, tag, {"click": path}) for t in times]


class PlanTest(unittest.TestCase):
    def test_the_same_level_and_seed_give_the_same_plan(self):
        a = [e.script() for e in chaos.plan_session(3, 17)]
        self.assertEqual(a, [e.script() for e in chaos.plan_session(3, 17)])
        self.assertNotEqual(a, [e.script() for e in chaos.plan_session(3, 18)])
        self.assertNotEqual(a, [e.script() for e in chaos.plan_session(4, 17)])
        self.assertEqual([e["at"] for e in a], sorted(e["at"] for e in a))

    def test_a_plan_holds_every_kind_of_hand(self):
        tags = {e.tag for s in range(1, 20) for e in chaos.plan_session(1, s)}
        self.assertEqual(tags, {"play", "tap", "drag", "axis", "key", "pause", "skip", "finger:panel", "finger:sound",
                                "finger:off"})
        clicks = {e.data["click"] for e in chaos.plan_session(1, 1) if "click" in e.data}
        self.assertEqual(clicks, set(chaos.BUTTONS.values()))

    def test_pauses_are_not_play_time(self):
        spans = [(10.0, 12.0), (20.0, 25.0)]
        for a, b, running in ((0, 10, 10), (0, 30, 23), (11, 21, 8), (12, 20, 8), (13, 13, 0)):
            self.assertAlmostEqual(chaos.running_time(spans, a, b), running)
        for a, seconds, until in ((0, 10, 10), (0, 11, 13), (11, 9, 26), (0, 20, 27)):
            self.assertAlmostEqual(chaos.until_running(spans, a, seconds), until)
        evs = [chaos.Ev(5, "pause", {"timeScale": 0}), chaos.Ev(7, "pause", {"timeScale": 1}),
               chaos.Ev(9, "pause", {"timeScale": 0})]
        self.assertEqual(chaos.paused_spans(evs), [(5, 7), (9, float("inf"))])

    def test_the_skip_chord_counts_while_both_keys_are_held(self):
        evs = [chaos.Ev(1, "skip", {"key": 113, "held": True}), chaos.Ev(1.1, "skip", {"key": 304, "held": True}),
               chaos.Ev(1.5, "skip", {"key": 113, "held": False}), chaos.Ev(2, "skip", {"key": 304, "held": False})]
        self.assertEqual(chaos.skip_held(evs), [(1.1, 1.5)])

    @unittest.skipUnless(os.access(GAME, os.X_OK), "the headless game is not built in build/dev")
    def test_a_finger_where_the_player_finds_the_buttons_presses_them(self):
        import random
        rng = random.Random(1)
        evs = chaos.finger_tap(rng, 2.0, "panel", "play", 3) + chaos.finger_tap(rng, 3.0, "sound", "tap", 2) + \
            chaos.finger_tap(rng, 4.0, "sound", "tap", 2, off=True)
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "script.json")
            with open(path, "w") as f:
                json.dump({"events": [e.script() for e in evs]}, f)
            run = subprocess.run([GAME, "--frames", "300", "--input", path, "--report", "-"], capture_output=True,
                                 text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        rep = json.loads(run.stdout)
        self.assertEqual([e["event"] for e in rep["events"]], ["SceneLoaded", "Started"])
        self.assertEqual(sum(s["sound"] == "click" for s in rep["sounds"]), 2, "PLAY and the sound button, "
                         "not the finger slid off")

    @unittest.skipUnless(os.access(GAME, os.X_OK), "the headless game is not built in build/dev")
    def test_the_game_takes_every_plan_as_an_input_script(self):
        with tempfile.TemporaryDirectory() as d:
            for seed in (1, 2, 3):
                path = os.path.join(d, "script.json")
                with open(path, "w") as f:
                    json.dump(chaos.script_for(chaos.plan_session(2, seed), 60), f)
                run = subprocess.run([GAME, "--frames", "2", "--input", path], capture_output=True, text=True)
                self.assertEqual(run.returncode, 0, run.stderr)


class ReadingTest(unittest.TestCase):
    def test_cases(self):
        won = [(1.3, "SceneLoaded"), (2.0, "Started"), (30.0, "Completed"), (30.0, "Ended")]
        cases = [
            ("a won level with NEXT shown", won, [], {"buttons": [(NEXT, 30.0, 80)]}, [], False),
            ("no end", [(1.3, "SceneLoaded"), (2.0, "Started")], [], {}, ["stuck"], False),
            ("no end yet, the run is short", [(1.3, "SceneLoaded"), (2.0, "Started")], [], {"horizon": 30.0}, [],
             True),
            ("a pause is no play time", [(1.3, "SceneLoaded"), (2.0, "Started")],
             [chaos.Ev(5, "pause", {"timeScale": 0}), chaos.Ev(60, "pause", {"timeScale": 1})], {}, [], True),
            ("an end after the running time", [(1.3, "SceneLoaded"), (2.0, "Started"), (60.0, "Failed")], [],
             {"buttons": [(RETRY, 60.0, 80)]}, ["late end"], False),
            ("PLAY refused", [(1.3, "SceneLoaded")], taps(PLAY, 2, 3, 4), {}, ["refused PLAY"], False),
            ("PLAY refused to a finger", [(1.3, "SceneLoaded")],
             [chaos.Ev(t, "finger:panel", {"pointer": p, "id": 2}) for t, p in ((3, "down"), (3.1, "up"),
                                                                                (4, "down"), (4.1, "up"))],
             {}, ["refused PLAY"], False),
            ("one tap, then the level is left", [(1.3, "SceneLoaded"), (2.5, "SceneLoaded")], taps(PLAY, 2), {},
             [], True),
            ("dimmed in play", won, [], {"dimmer": [(10, 12, 0.6)], "buttons": [(NEXT, 30.0, 80)]},
             ["dimmed start"], False),
            ("dimmed after the end", won, [], {"dimmer": [(31, 80, 0.6)], "buttons": [(NEXT, 30.0, 80)]}, [], False),
            ("the crowd does not move", won, [], {"moving": False, "buttons": [(NEXT, 30.0, 80)]},
             ["crowd still"], False),
            ("RETRY after a win", won, [], {"buttons": [(RETRY, 30.0, 80)]}, ["wrong end button"], False),
            ("no button after a win", won, [], {}, ["no end button"], False),
            ("an error line", won, [], {"buttons": [(NEXT, 30.0, 80)], "log": [(5.0, "error", "boom")]},
             ["error line"], False),
            ("PLAY before the level is announced", [(1.2, "Started"), (1.3, "SceneLoaded"), (30.0, "Completed")],
             taps(PLAY, 1.2), {"buttons": [(NEXT, 30.0, 80)]}, ["early start"], False),
            ("PLAY shown again over the run", [(1.2, "Started"), (1.3, "SceneLoaded"), (2.0, "Started"),
                                               (30.0, "Completed")], taps(PLAY, 1.2, 2.0),
             {"buttons": [(NEXT, 30.0, 80)]}, ["early start", "started twice"], False),
        ]
        for name, events, evs, kw, expected, unfinished in cases:
            with self.subTest(name):
                horizon = kw.pop("horizon", 80.0)
                self.assertEqual(kinds(report(events, horizon=horizon, **kw), evs, horizon), (expected, unfinished))

    def test_a_level_reached_by_the_skip_chord_names_it(self):
        evs = [chaos.Ev(5.0, "skip", {"key": 304, "held": True}), chaos.Ev(5.0, "skip", {"key": 113, "held": True}),
               chaos.Ev(5.1, "skip", {"key": 304, "held": False})] + taps(PLAY, 3, 6, 7, 8)
        rep = report([(1.3, "SceneLoaded"), (3.0, "Started"), (5.25, "SceneLoaded")], horizon=20, level_index=1)
        _, faults, _ = chaos.check_segments(chaos.Timeline(rep, 20, LEVELS), evs, BUDGETS, 10.0)
        self.assertEqual([(f["kind"], f["level"]) for f in faults], [("refused PLAY", "Level 2")])
        self.assertIn("after the skip chord at 5.00 s", faults[0]["detail"])

    def test_a_start_in_the_frame_of_a_skip_belongs_to_the_level_skipped(self):
        chord = [chaos.Ev(4.0, "skip", {"key": 304, "held": True}), chaos.Ev(4.0, "skip", {"key": 113, "held": True}),
                 chaos.Ev(5.0, "skip", {"key": 304, "held": False})]
        for name, evs, expected in (("PLAY, then the skip in the same frame", chord, []),
                                    ("PLAY while the next level loads", [], ["early start"])):
            with self.subTest(name):
                rep = report([(1.3, "SceneLoaded"), (4.5, "Started"), (4.75, "SceneLoaded")], horizon=5.0,
                             level_index=1)
                self.assertEqual(kinds(rep, evs + taps(PLAY, 4.5 - chaos.DT), 5.0)[0], expected)

    def test_two_runs_agree_until_their_input_differs(self):
        a = report([(1.3, "SceneLoaded"), (2.0, "Started"), (30.0, "Completed")])
        b = report([(1.3, "SceneLoaded"), (2.0, "Started"), (31.0, "Completed")])
        self.assertIsNone(chaos.same_until(a, b, 30.0))
        self.assertIn("events[2]: (1800, 'Completed') then nothing", chaos.same_until(a, b, 30.5))

    def test_the_table_counts_each_level_and_all(self):
        results = [{"level": 1, "seed": 1, "outcome": "completed", "faults": [], "over": -3.25},
                   {"level": 1, "seed": 2, "outcome": "stuck", "faults": [{"kind": "stuck"}]},
                   {"level": 2, "seed": 1, "outcome": "failed",
                    "faults": [{"kind": "dimmed start"}, {"kind": "dimmed start"}, {"kind": "dead end"}]}]
        rows = chaos.summary(results, 2)
        self.assertEqual((rows[1]["runs"], rows[1]["completed"], rows[1]["stuck"]), (2, 1, 1))
        self.assertEqual(rows[2]["kinds"], {"dimmed start": 1, "dead end": 1})
        text = chaos.table(rows, markdown=True).splitlines()
        self.assertEqual(text[0], "| level | runs | completed | failed | skipped | stuck | refused PLAY | "
                                  "dimmed start | error line | dead end | latest end (s) |")
        self.assertEqual(text[2], "| 1 | 2 | 1 | 0 | 0 | 1 | 0 | 0 | 0 | 0 | -3.2 |")
        self.assertEqual(text[-1], "| all | 3 | 1 | 1 | 0 | 1 | 0 | 1 | 0 | 1 | -3.2 |")


@unittest.skipUnless(os.access(GAME, os.X_OK), "the headless game is not built in build/dev")
class PlayingTest(unittest.TestCase):
    def test_a_finding_is_kept_with_a_replay_that_plays_it_again(self):
        # No level ends within a running time of less than nothing: every session is a finding.
        with tempfile.TemporaryDirectory() as d:
            args = ["--levels", "1", "--seeds", "4", "--jobs", "1", "--margin", "-1000", "--quiet",
                    "--findings", d, "--results", os.path.join(d, "results.jsonl")]
            with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(io.StringIO()):
                self.assertEqual(chaos.main(args), 1)
            with open(os.path.join(d, "results.jsonl")) as f:
                first = json.loads(f.readline())
            self.assertEqual(first["outcome"], "stuck")
            kept = os.path.join(d, "level-1-seed-4")
            self.assertTrue(os.path.exists(os.path.join(kept, "faults.json")))
            run = subprocess.run([os.path.join(kept, "replay-run1.sh")], capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stderr)
            with open(os.path.join(kept, "run1-report.json")) as f:
                self.assertEqual(json.loads(run.stdout)["events"], json.load(f)["events"])
            with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(io.StringIO()):
                self.assertEqual(chaos.main(args), 1)  # the same seed, the same session
            with open(os.path.join(d, "results.jsonl")) as f:
                self.assertEqual(json.loads(f.readline()), first)


if __name__ == "__main__":
    unittest.main()
