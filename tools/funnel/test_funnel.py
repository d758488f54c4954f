"""The funnel picture: drawn from a collector database, with the drop-offs between levels."""
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "collector"))
import autoplay  # noqa: E402
import collector  # noqa: E402
import funnel  # noqa: E402

GAME = os.path.join(autoplay.ROOT, "build", "dev", "app", "fruitcrowd-headless")


class FunnelTest(unittest.TestCase):
    def test_drop_off_is_the_share_that_never_starts_the_next_level(self):
        f = [{"level": 1, "started": 10, "completed": 8, "failed": 4, "medianAttemptsToComplete": 1},
             {"level": 2, "started": 6, "completed": 3, "failed": 5, "medianAttemptsToComplete": 2},
             {"level": 3, "started": 3, "completed": 0, "failed": 3, "medianAttemptsToComplete": None},
             {"level": 4, "started": 1, "completed": 0, "failed": 1, "medianAttemptsToComplete": None}]
        self.assertEqual(funnel.drop_offs(f), [(1, 2, 0.25), (2, 3, 0.0)])

    def test_a_database_gives_a_png_and_a_page(self):
        with tempfile.TemporaryDirectory() as d:
            install = "a" * 32
            events = [{"id": f"{install}-{seq}", "seq": seq, "service": "game-analytics", "event": "progression",
                       "time": "2026-12-23T00:00:00.000Z", "statusName": status, "progression": f"Level_{level}"}
                      for seq, (status, level) in enumerate([("Start", 1), ("Complete", 1), ("Start", 2), ("Fail", 2)], 1)]
            rows = collector.check_batch(json.dumps({"install": install, "events": events}))[1]
            self.assertEqual(collector.run_sync(lambda store: store.add(rows), os.path.join(d, "events.db")), 4)
            png, page = os.path.join(d, "f.png"), os.path.join(d, "f.html")
            self.assertEqual(funnel.main(["--db", os.path.join(d, "events.db"), "--png", png, "--html", page]), 0)
            with open(png, "rb") as f:
                self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")
            with open(page, encoding="utf-8") as f:
                text = f.read()
            self.assertIn("Level 2", text)
            self.assertIn('src="f.png"', text)

    @unittest.skipUnless(os.access(GAME, os.X_OK), "the headless game is not built in build/dev")
    def test_autopilot_players_deliver_the_games_own_events_to_the_funnel(self):
        with tempfile.TemporaryDirectory() as d:
            db = os.path.join(d, "events.db")
            rc = autoplay.main(["--db", db, "--players", "3", "--levels", "2", "--jobs", "3", "--game", GAME,
                                "--quit-after-win", "0", "--skills", "1"])
            self.assertEqual(rc, 0)
            rows = funnel.read_funnel(db)
        self.assertEqual([r["level"] for r in rows], [1, 2])
        self.assertEqual([r["started"] for r in rows], [3, 3])  # three installs, each through both levels
        self.assertEqual([r["completed"] for r in rows], [3, 3])


if __name__ == "__main__":
    unittest.main()
