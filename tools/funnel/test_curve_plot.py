"""The curve pictures: completion per attempt is counted per skill and level, and both pictures
are drawn from the runs."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import curve_plot  # noqa: E402

RUNS = [
    {"skill": 0.6, "level": 1, "completed": True, "crowd": 10},
    {"skill": 0.6, "level": 1, "completed": False, "crowd": 0},
    {"skill": 0.6, "level": 2, "completed": True, "crowd": 30},
    {"skill": 0.9, "level": 1, "completed": True, "crowd": 14},
    {"skill": 0.9, "level": 2, "completed": True, "crowd": 50},
]


class CurvePlotTest(unittest.TestCase):
    def test_completion_is_per_attempt_and_crowds_count_only_finished_runs(self):
        self.assertEqual(curve_plot.completion(RUNS), {0.6: {1: 0.5, 2: 1.0}, 0.9: {1: 1.0, 2: 1.0}})
        self.assertEqual(curve_plot.finish_crowds(RUNS), {1: (14, 14), 2: (50, 50)})

    def test_both_pictures_are_drawn_against_the_curve(self):
        curve = {n: {"level": n, "role": "peak" if n == 2 else "rise", "intent": {"0.9": 1.0, "0.6": 0.8},
                     "crowd": [5, 40]} for n in (1, 2)}
        with tempfile.TemporaryDirectory() as d:
            for draw, name in ((curve_plot.draw_completion, "c.png"), (curve_plot.draw_crowd, "k.png")):
                draw(RUNS, curve, os.path.join(d, name))
                with open(os.path.join(d, name), "rb") as f:
                    self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")


if __name__ == "__main__":
    unittest.main()
