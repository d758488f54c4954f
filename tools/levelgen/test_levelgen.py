"""The level generator and the difficulty curve: a seed writes one command file, the judge says why
a level misses its band, the plans keep the rules of a fair course, and the shipped levels are
what the generator wrote and follow the curve."""
import os
import re
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import levelgen  # noqa: E402
from plan import FINALE_ROOM, FIRST_BEAT, GAP  # noqa: E402

CURVE = levelgen.load_curve()
LEVELS = os.path.join(levelgen.ROOT, "levels")


def shipped(number):
    path = os.path.join(LEVELS, f"Level {number}.edit")
    if not os.path.exists(path):
        return None
    with open(path) as f:
        return f.read()


class Writing(unittest.TestCase):
    def test_a_seed_and_hardness_write_the_same_command_file_every_time(self):
        for level in (13, 57, 100):
            a = levelgen.command_file(levelgen.draw(CURVE[level], 4242, 0.5))
            b = levelgen.command_file(levelgen.draw(CURVE[level], 4242, 0.5))
            self.assertEqual(a, b)
            self.assertNotEqual(a, levelgen.command_file(levelgen.draw(CURVE[level], 4243, 0.5)))

    def test_plans_keep_the_rules_of_a_fair_course(self):
        for level in range(13, 101, 3):
            for seed in range(5):
                plan = levelgen.draw(CURVE[level], seed, CURVE[level]["difficulty"])
                kinds = [b.kind for b in plan.beats]
                with self.subTest(level=level, seed=seed):
                    # Every beat stands on the track with room for the finale after the last.
                    self.assertLessEqual(FIRST_BEAT + GAP * (len(kinds) - 1), plan.length() - FINALE_ROOM)
                    # A jump pad heaps the crowd on one point: a gate or a pickup rearranges it
                    # before anything else, and no pad lands the crowd in the finale.
                    for i, k in enumerate(kinds):
                        if k == "pad":
                            self.assertLess(i, len(kinds) - 1)
                            self.assertIn(kinds[i + 1], ("gate", "double", "pickups"))
                    # Only what the curve has introduced by this level.
                    used = {"tool": "hammer", "ramp": "ramp", "pad": "pad", "pool": "pool", "hole": "hole",
                            "strangers": "strangers"}
                    for k in set(kinds) & set(used):
                        self.assertIn(used[k], CURVE[level]["elements"])
                    self.assertLess(plan.speed, 9)

    def test_the_shipped_generated_levels_are_what_the_generator_writes(self):
        for level in range(13, 101):
            text = shipped(level)
            if text is None:
                continue
            m = re.search(r"\(seed (\d+), hardness ([0-9.]+)\)", text)
            self.assertIsNotNone(m, f"Level {level}.edit does not say its seed")
            body = levelgen.command_file(levelgen.draw(CURVE[level], int(m.group(1)), float(m.group(2))))
            kept = "\n".join(line for line in text.split("\n")
                             if not line.startswith(("# Certified", "# best crowd", "# Outside its band")))
            self.assertEqual(kept, body, f"levels/Level {level}.edit is not what its seed writes")


class Judging(unittest.TestCase):
    def figures(self, strong, middle, crowd):
        return {"completion": {"0.9": strong, "0.6": middle, "0.35": 0.3, "0.15": 0.1}, "bestCrowd": crowd}

    def test_a_level_in_its_band_passes_and_one_outside_is_rejected_with_why(self):
        entry = {"intent": {"0.6": 0.7}, "crowd": [20, 60]}
        cases = [
            (self.figures(1.0, 0.7, 40), []),
            (self.figures(1.0, 0.8, 40), []),
            (self.figures(1.0, 1.0, 40), ["skill 0.6 finished 100%, the curve asks 70% (within 15%): too easy"]),
            (self.figures(1.0, 0.4, 40), ["skill 0.6 finished 40%, the curve asks 70% (within 15%): too hard"]),
            (self.figures(0.5, 0.7, 40), ["skill 0.9 finished 50% of its attempts (at least 80% wanted)"]),
            (self.figures(1.0, 0.7, 120), ["best crowd 120, the curve asks 20 to 60"]),
        ]
        for figures, reasons in cases:
            with self.subTest(figures=figures):
                ok, why = levelgen.judge(entry, figures)
                self.assertEqual(ok, not reasons)
                self.assertEqual(why, reasons)

    def test_the_closest_try_is_the_one_nearest_the_band(self):
        entry = {"intent": {"0.6": 0.7}, "crowd": [20, 60]}
        near = levelgen.miss(entry, self.figures(1.0, 0.95, 40))
        far = levelgen.miss(entry, self.figures(0.5, 0.2, 5))
        self.assertLess(near, far)
        self.assertEqual(levelgen.miss(entry, self.figures(1.0, 0.7, 40)), 0)


class TheCurve(unittest.TestCase):
    def test_it_rises_in_waves_with_a_breather_after_every_peak(self):
        levels = [CURVE[n] for n in sorted(CURVE)]
        self.assertEqual(len(levels), 100)
        for a, b in zip(levels, levels[1:]):
            if a["role"] == "peak" and b["level"] <= 100:
                self.assertEqual(b["role"], "breather", f"after the peak of Level {a['level']}")
                self.assertLess(b["difficulty"], a["difficulty"])
        peaks = [e["difficulty"] for e in levels if e["role"] == "peak" and e["level"] > 12]
        self.assertEqual(peaks, sorted(peaks), "each wave's peak at least as high as the last")
        self.assertIn(CURVE[7]["role"], "peak")
        self.assertIn(CURVE[12]["role"], "peak")

    def test_elements_come_one_level_at_a_time_and_later_ones_on_a_breather(self):
        seen = set()
        for n in sorted(CURVE):
            e = CURVE[n]
            self.assertEqual(set(e["elements"]), seen | set(e["introduces"]))
            seen |= set(e["introduces"])
            if n > 12 and e["introduces"]:
                self.assertEqual(e["role"], "breather", f"Level {n} introduces {e['introduces']}")

    def test_the_best_crowd_grows_into_the_hundreds(self):
        goals = [CURVE[n]["crowd"][1] for n in sorted(CURVE)]
        self.assertEqual(goals, sorted(goals))
        self.assertGreaterEqual(goals[-1], 150)
        self.assertLessEqual(max(goals), levelgen.CAPACITY)


class TheShippedLevels(unittest.TestCase):
    def test_no_two_levels_in_a_row_open_with_the_same_three_beats(self):
        openings = {}
        for n in sorted(CURVE):
            text = shipped(n)
            if text is None:
                continue
            openings[n] = re.findall(r"^# Course/Beat 0[123]: (.*)$", text, re.M)[:3]
        for n in openings:
            if n + 1 in openings:
                self.assertNotEqual(openings[n], openings[n + 1], f"Levels {n} and {n + 1} open alike")


if __name__ == "__main__":
    unittest.main()
