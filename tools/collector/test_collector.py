"""The collector: batches kept once per event, bad or oversized ones refused with nothing stored,
rate limits per install, and the level funnel."""
import http.client
import json
import os
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import collector  # noqa: E402

INSTALL = "0123456789abcdef0123456789abcdef"


def event(seq, status="Start", level=1, install=INSTALL):
    return {"id": f"{install}-{seq}", "seq": seq, "service": "game-analytics", "event": "progression",
            "time": f"2026-12-23T20:00:{seq % 60:02d}.000Z", "status": 1, "statusName": status,
            "progression": f"Level_{level}"}


class CollectorTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.server = collector.Collector(("127.0.0.1", 0), os.path.join(self.folder.name, "events.db"),
                                          per_second=0.001, burst=1000)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def tearDown(self):
        self.server.shutdown()
        self.server.server_close()
        self.folder.cleanup()

    def post(self, payload, raw=None, headers=None):
        conn = http.client.HTTPConnection("127.0.0.1", self.server.server_address[1], timeout=10)
        body = raw if raw is not None else json.dumps(payload).encode()
        conn.request("POST", "/v1/events", body=body, headers=headers or {"Content-Type": "application/json"})
        r = conn.getresponse()
        data = r.read()
        conn.close()
        return r.status, json.loads(data), dict(r.getheaders())

    def stored(self):
        return self.server.store.db.execute("SELECT COUNT(*) FROM events").fetchone()[0]

    def test_the_phone_builds_page_may_post_from_its_own_origin(self):
        conn = http.client.HTTPConnection("127.0.0.1", self.server.server_address[1], timeout=10)
        conn.request("OPTIONS", "/v1/events", headers={"Origin": "https://play.example",
                                                       "Access-Control-Request-Method": "POST",
                                                       "Access-Control-Request-Headers": "content-type"})
        r = conn.getresponse()
        r.read()
        conn.close()
        self.assertEqual(r.status, 204)
        self.assertEqual(r.getheader("Access-Control-Allow-Origin"), "*")
        self.assertIn("POST", r.getheader("Access-Control-Allow-Methods"))
        self.assertIn("Content-Type", r.getheader("Access-Control-Allow-Headers"))
        status, _, headers = self.post({"install": INSTALL, "events": [event(1)]})
        self.assertEqual(status, 200)
        self.assertEqual(headers.get("Access-Control-Allow-Origin"), "*")

    def test_a_batch_sent_twice_is_kept_once(self):
        batch = {"install": INSTALL, "events": [event(1), event(2, "Complete")]}
        self.assertEqual(self.post(batch)[:2], (200, {"accepted": 2, "duplicates": 0}))
        self.assertEqual(self.post(batch)[:2], (200, {"accepted": 0, "duplicates": 2}))
        self.assertEqual(self.stored(), 2)

    def test_bad_batches_are_refused_with_a_reason_and_store_nothing(self):
        nested = event(1)
        nested["extra"] = {"a": 1}
        cases = {
            "not JSON": (None, b"{nope"),
            "install": ({"install": "x", "events": [event(1)]}, None),
            "no events": ({"install": INSTALL, "events": []}, None),
            "id": ({"install": INSTALL, "events": [dict(event(1), id="other-1")]}, None),
            "service": ({"install": INSTALL, "events": [dict(event(1), service="ads")]}, None),
            "seq": ({"install": INSTALL, "events": [dict(event(1), seq=True)]}, None),
            "plain values": ({"install": INSTALL, "events": [nested]}, None),
            "too many": ({"install": INSTALL, "events": [event(i) for i in range(1, 502)]}, None),
        }
        for name, (payload, raw) in cases.items():
            with self.subTest(name):
                status, answer, _ = self.post(payload, raw)
                self.assertEqual(status, 400)
                self.assertIn("error", answer)
        self.assertEqual(self.stored(), 0)

    def test_an_oversized_batch_is_refused_unread(self):
        status, answer, _ = self.post(None, b"x" * (collector.MAX_BODY + 1))
        self.assertEqual(status, 413)
        self.assertEqual(self.stored(), 0)

    def test_one_install_past_its_burst_waits_and_others_do_not(self):
        self.server.limit = collector.RateLimit(per_second=0.5, burst=3)
        for seq in range(1, 4):
            self.assertEqual(self.post({"install": INSTALL, "events": [event(seq)]})[0], 200)
        status, _, headers = self.post({"install": INSTALL, "events": [event(4)]})
        self.assertEqual(status, 429)
        self.assertGreaterEqual(int(headers["Retry-After"]), 1)
        other = "f" * 32
        self.assertEqual(self.post({"install": other, "events": [event(1, install=other)]})[0], 200)
        self.assertEqual(self.stored(), 4)

    def test_the_bucket_refills_with_time(self):
        limit = collector.RateLimit(per_second=2, burst=1)
        self.assertEqual(limit.take("a", now=0.0), 0.0)
        self.assertAlmostEqual(limit.take("a", now=0.25), 0.25)
        self.assertEqual(limit.take("a", now=0.6), 0.0)

    def test_the_funnel_counts_players_per_level_and_attempts_until_completion(self):
        a, b, c = "a" * 32, "b" * 32, "c" * 32
        plays = {
            a: [("Start", 1), ("Complete", 1), ("Start", 2), ("Fail", 2), ("Start", 2), ("Complete", 2)],
            b: [("Start", 1), ("Fail", 1), ("Start", 1), ("Fail", 1), ("Start", 1), ("Complete", 1),
                ("Start", 2), ("Fail", 2)],
            c: [("Start", 1), ("Fail", 1)],
        }
        for install, seqs in plays.items():
            events = [event(i + 1, s, lv, install) for i, (s, lv) in enumerate(seqs)]
            self.assertEqual(self.post({"install": install, "events": events})[0], 200)
        conn = http.client.HTTPConnection("127.0.0.1", self.server.server_address[1], timeout=10)
        conn.request("GET", "/v1/funnel")
        funnel = json.loads(conn.getresponse().read())
        conn.close()
        self.assertEqual(funnel, [
            {"level": 1, "started": 3, "completed": 2, "failed": 2, "medianAttemptsToComplete": 2.0},
            {"level": 2, "started": 2, "completed": 1, "failed": 2, "medianAttemptsToComplete": 2},
        ])


if __name__ == "__main__":
    unittest.main()
