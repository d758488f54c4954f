"""The collector on both engines: batches kept once per event and whole or not at all, bad or
oversized ones refused with a reason and nothing stored, a refused batch never stopping the next,
slow or idle connections let go, reading beside writing, rate limits per install and per address,
the level funnel behind its token, and the worker processes."""
import asyncio
import datetime
import http.client
import json
import os
import resource
import signal
import socket
import sqlite3
import subprocess
import sys
import tempfile
import threading
import unittest
import uuid

sys.path.insert(0, os.path.dirname(__file__))
import collector  # noqa: E402

INSTALL = "0123456789abcdef0123456789abcdef"
TOKEN = "read-token-for-tests"
HERE = os.path.dirname(os.path.abspath(__file__))
PG_INFO = os.environ.get("COLLECTOR_TEST_PG_INFO", "")


TODAY = datetime.datetime.now(datetime.timezone.utc).date()


def event(seq, status="Start", level=1, install=INSTALL):
    return {"id": f"{install}-{seq}", "seq": seq, "service": "game-analytics", "event": "progression",
            "time": f"{TODAY}T00:00:{seq % 60:02d}.000Z", "status": 1, "statusName": status,
            "progression": f"Level_{level}"}


def pg_dsn():
    """A schema of its own on the test cluster, or None when this run has no PostgreSQL."""
    if not PG_INFO:
        return None
    with open(PG_INFO, encoding="utf-8") as f:  # set but missing: the cluster did not start, a failure
        base = f.read().strip()
    import psycopg

    schema = "t_" + uuid.uuid4().hex[:12]
    with psycopg.connect(base, autocommit=True) as c:
        c.execute(f"CREATE SCHEMA {schema}")
    return f"{base} options='-c search_path={schema}'", base, schema


def drop_schema(base, schema):
    import psycopg

    with psycopg.connect(base, autocommit=True) as c:
        c.execute(f"DROP SCHEMA {schema} CASCADE")


class Engine:
    """The database under test: a fresh SQLite file, or a fresh schema on the test PostgreSQL."""

    def make_db(self):
        raise NotImplementedError

    def drop_db(self):
        pass


class SQLiteEngine(Engine):
    def make_db(self):
        self.folder = tempfile.TemporaryDirectory()
        return os.path.join(self.folder.name, "events.db")

    def drop_db(self):
        self.folder.cleanup()


class PostgresEngine(Engine):
    def make_db(self):
        made = pg_dsn()
        if made is None:
            raise unittest.SkipTest("no test PostgreSQL in this run (COLLECTOR_TEST_PG_INFO; "
                                    "scripts/pg-test-cluster.sh start FILE makes one)")
        self.dsn, self.base, self.schema = made
        return self.dsn

    def drop_db(self):
        drop_schema(self.base, self.schema)


class Client:
    def __init__(self, port):
        self.port = port

    def request(self, method, path, body=None, headers=None):
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        conn.request(method, path, body=body, headers=headers or {})
        r = conn.getresponse()
        data = r.read()
        conn.close()
        return r.status, (json.loads(data) if data else None), dict(r.getheaders())

    def post(self, payload, raw=None, headers=None):
        body = raw if raw is not None else json.dumps(payload).encode()
        return self.request("POST", "/v1/events", body, headers or {"Content-Type": "application/json"})

    def funnel(self, token=TOKEN):
        return self.request("GET", "/v1/funnel", headers={"Authorization": f"Bearer {token}"} if token else {})

    def raw(self, data, wait=5.0):
        """What the collector answers to bytes sent as they are (b"" when it only hangs up)."""
        with socket.create_connection(("127.0.0.1", self.port), timeout=wait) as s:
            s.sendall(data)
            got = b""
            try:
                while b"\r\n\r\n" not in got:
                    part = s.recv(4096)
                    if not part:
                        break
                    got += part
            except OSError:
                pass
            return got


class CollectorCases:
    """Run against each engine by the classes below."""

    engine = None
    options = {}

    def setUp(self):
        self.db = self.engine.make_db()
        self.addCleanup(self.engine.drop_db)
        opts = dict(rate=1000, burst=1000, address_rate=1000, address_burst=1000, read_token=TOKEN)
        opts.update(self.options)
        self.server = collector.Collector(self.db, **opts).start()
        self.addCleanup(self.server.stop)
        self.client = Client(self.server.port)

    def post(self, *args, **kw):
        return self.client.post(*args, **kw)

    def stored(self):
        return self.server.count()

    def test_a_batch_sent_twice_is_kept_once_and_the_answer_says_so(self):
        batch = {"install": INSTALL, "events": [event(1), event(2, "Complete"), event(1)]}
        self.assertEqual(self.post(batch)[:2], (200, {"accepted": 2, "duplicates": 0}))
        self.assertEqual(self.post(batch)[:2], (200, {"accepted": 0, "duplicates": 2}))
        self.assertEqual(self.stored(), 2)

    def test_bad_batches_are_refused_with_a_reason_and_the_next_one_is_kept(self):
        def ev(**changes):
            e = event(1)
            e.update(changes)
            return {"install": INSTALL, "events": [e]}

        nested = b'{"install":"' + INSTALL.encode() + b'","events":' + b"[" * 1000 + b"]" * 1000 + b"}"
        cases = {
            "not JSON": b"{nope",
            "not UTF-8": b'{"install": "\xff"}',
            "install": {"install": "x", "events": [event(1)]},
            "no events": {"install": INSTALL, "events": []},
            "too many": {"install": INSTALL, "events": [event(i) for i in range(1, 502)]},
            "id": ev(id="other-1"),
            "service": ev(service="ads"),
            "seq true": ev(seq=True),
            "seq 2^63": ev(seq=2**63, id=f"{INSTALL}-{2**63}"),
            "seq 0": ev(seq=0, id=f"{INSTALL}-0"),
            "plain values": ev(extra={"a": 1}),
            "lone surrogate": '{"install":"%s","events":[%s]}' % (
                INSTALL, json.dumps(event(1))[:-1] + ',"note":"\\ud800"}'),
            "lone surrogate in a name": '{"install":"%s","events":[%s]}' % (
                INSTALL, json.dumps(event(1))[:-1] + ',"\\udc00":1}'),
            "NUL in the event name": ev(event="progression\u0000"),
            "integer past 64 bits": ev(score=2**64),
            "not a number": '{"install":"%s","events":[%s]}' % (INSTALL, json.dumps(event(1))[:-1] + ',"x":NaN}'),
            "time": ev(time="yesterday"),
            "long field name": ev(**{"k" * 65: 1}),
            "too long": ev(note="x" * 5000),
            "too long in UTF-8": ev(note="\u00e9" * 2100),
            "nested 1000 deep": nested,
        }
        for name, payload in cases.items():
            with self.subTest(name):
                raw = payload if isinstance(payload, bytes) else payload.encode() if isinstance(payload, str) else None
                status, answer, _ = self.post(payload, raw)
                self.assertEqual(status, 400)
                self.assertIn("error", answer)
        self.assertEqual(self.stored(), 0)
        # Nothing refused before stops the next batch, and the health check tells the truth.
        self.assertEqual(self.post({"install": INSTALL, "events": [event(1)]})[:2], (200, {"accepted": 1, "duplicates": 0}))
        self.assertEqual(self.client.request("GET", "/healthz")[:2], (200, "ok"))

    def test_a_batch_the_database_refuses_is_refused_whole_and_the_next_is_kept(self):
        good = collector.check_batch(json.dumps({"install": INSTALL, "events": [event(1), event(2)]}))[1]
        # A value no check stopped, as the database sees it: the whole batch goes, not half of it.
        bad = [good[0], good[1][:5] + ("progression\u0000\ud800",) + good[1][6:]]
        with self.assertRaises(collector.StoreDown):
            self.server.call(self.server.store.add(bad))
        self.assertEqual(self.stored(), 0)
        self.assertEqual(self.server.call(self.server.store.add(good)), 2)
        self.assertEqual(self.stored(), 2)

    def test_the_funnel_counts_players_per_level_and_attempts_until_completion(self):
        a, b, c = "a" * 32, "b" * 32, "c" * 32
        plays = {
            a: [("Start", 1), ("Complete", 1), ("Start", 2), ("Fail", 2), ("Start", 2), ("Complete", 2)],
            b: [("Start", 1), ("Fail", 1), ("Start", 1), ("Fail", 1), ("Start", 1), ("Complete", 1),
                ("Start", 2), ("Fail", 2)],
            c: [("Start", 1), ("Fail", 1)],
        }
        for install, plays_of in plays.items():
            events = [event(i + 1, s, lv, install) for i, (s, lv) in enumerate(plays_of)]
            if install == b:  # the later half first: counted as if in order
                self.assertEqual(self.post({"install": b, "events": events[4:]})[0], 200)
                self.assertEqual(self.post({"install": b, "events": events[:4]})[0], 200)
            else:
                self.assertEqual(self.post({"install": install, "events": events})[0], 200)
        expected = [
            {"level": 1, "started": 3, "completed": 2, "failed": 2, "medianAttemptsToComplete": 2.0},
            {"level": 2, "started": 2, "completed": 1, "failed": 2, "medianAttemptsToComplete": 2},
        ]
        status, funnel, _ = self.client.funnel()
        self.assertEqual((status, funnel), (200, expected))
        self.assertEqual(collector.funnel_of([(lv, i, n + 1, s) for i, p in plays.items()
                                              for n, (s, lv) in enumerate(p)]), expected)

    def test_reading_the_funnel_needs_the_token(self):
        self.assertEqual(self.client.funnel(token=None)[0], 401)
        self.assertEqual(self.client.funnel(token="guess")[0], 401)
        self.assertEqual(self.client.funnel()[0], 200)

    def test_reading_and_writing_do_not_wait_for_each_other(self):
        self.assertEqual(self.post({"install": INSTALL, "events": [event(1)]})[0], 200)
        with self.open_write():  # a writer's transaction under way elsewhere
            status, funnel, _ = self.client.funnel()
            self.assertEqual((status, funnel[0]["started"]), (200, 1))
        with self.open_read():  # a reader's snapshot held elsewhere
            self.assertEqual(self.post({"install": INSTALL, "events": [event(2, "Complete")]})[0], 200)
        self.assertEqual(self.client.funnel()[1][0]["completed"], 1)

    def test_a_funnel_read_under_way_holds_up_no_batch(self):
        release = threading.Event()
        self.addCleanup(release.set)
        self.stall_reads(release)
        answer = []
        reader = threading.Thread(target=lambda: answer.append(self.client.funnel()))
        reader.start()
        self.assertTrue(self.read_started.wait(5))
        self.assertEqual(self.post({"install": INSTALL, "events": [event(1)]})[:2], (200, {"accepted": 1, "duplicates": 0}))
        release.set()
        reader.join()
        self.assertEqual(answer[0][0], 200)

    def test_one_install_past_its_burst_waits_and_others_do_not(self):
        self.server.worker.install_limit = collector.RateLimit(per_second=0.5, burst=3)
        for seq in range(1, 4):
            self.assertEqual(self.post({"install": INSTALL, "events": [event(seq)]})[0], 200)
        status, _, headers = self.post({"install": INSTALL, "events": [event(4)]})
        self.assertEqual(status, 429)
        self.assertGreaterEqual(int(headers["Retry-After"]), 1)
        other = "f" * 32
        self.assertEqual(self.post({"install": other, "events": [event(1, install=other)]})[0], 200)
        self.assertEqual(self.stored(), 4)

    def test_one_address_inventing_installs_is_held_back(self):
        self.server.worker.address_limit = collector.RateLimit(per_second=0.5, burst=20)
        answers = []
        for i in range(60):
            install = "%032x" % (i + 1)
            answers.append(self.post({"install": install, "events": [event(1, install=install)]})[0])
        self.assertEqual(answers.count(200), 20)
        self.assertEqual(answers.count(429), 40)
        self.assertEqual(self.stored(), 20)


class SQLiteCollectorTest(CollectorCases, unittest.TestCase):
    engine = SQLiteEngine()

    def open_write(self):
        db = sqlite3.connect(self.db, isolation_level=None)
        db.execute("BEGIN IMMEDIATE")
        db.execute("INSERT INTO events VALUES ('x', 'x', 1, 'app-events', 'x', NULL, NULL, 'x', 0, '{}')")
        return _Ends(db, "ROLLBACK")

    def stall_reads(self, release):
        """The next funnel read, in the store's reader, waits for `release` after reading."""
        store, self.read_started = self.server.store, threading.Event()
        real = store.funnel_sync

        def slow():
            rows = real()
            self.read_started.set()
            release.wait(10)
            return rows

        store.funnel_sync = slow

    def open_read(self):
        db = sqlite3.connect(self.db, isolation_level=None)
        db.execute("BEGIN")
        db.execute("SELECT COUNT(*) FROM events").fetchone()
        return _Ends(db, "COMMIT")

    def test_a_database_kept_before_the_summary_gets_its_funnel(self):
        self.server.stop()
        old = os.path.join(os.path.dirname(self.db), "old.db")
        db = sqlite3.connect(old)
        db.executescript(collector.SQLITE_SCHEMA.split("CREATE TABLE IF NOT EXISTS progress")[0])
        for seq, status in enumerate(["Start", "Fail", "Start", "Complete"], 1):
            db.execute("INSERT INTO events VALUES (?, ?, ?, 'game-analytics', 'progression', 1, ?, 't', 0, '{}')",
                       (f"{INSTALL}-{seq}", INSTALL, seq, status))
        db.commit()
        db.close()
        self.server = collector.Collector(old, read_token=TOKEN).start()
        self.assertEqual(self.server.funnel(), [{"level": 1, "started": 1, "completed": 1, "failed": 1,
                                                 "medianAttemptsToComplete": 2}])


class PostgresCollectorTest(CollectorCases, unittest.TestCase):
    engine = PostgresEngine()

    def _conn(self):
        import psycopg

        return psycopg.connect(self.db)

    def open_write(self):
        c = self._conn()
        c.execute("INSERT INTO progress VALUES (99, 'x', 1, 0, 0, NULL, 1, 1)")
        c.execute("INSERT INTO events (id, day, install, seq, service, event, time, body)"
                  " VALUES ('x', %s, 'x', 1, 'app-events', 'x', 'x', '{}')", (TODAY,))
        return _Ends(c, "ROLLBACK")

    def stall_reads(self, release):
        """The next funnel read holds a connection and a read transaction until `release`."""
        store, self.read_started = self.server.store, threading.Event()
        real = store.funnel

        async def slow():
            async def hold(conn):
                async with conn.transaction():
                    await conn.execute("SELECT COUNT(*) FROM progress")
                    self.read_started.set()
                    await asyncio.get_running_loop().run_in_executor(None, release.wait, 10)

            await store._with(hold)
            return await real()

        store.funnel = slow

    def open_read(self):
        c = self._conn()
        c.execute("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ")
        c.execute("SELECT COUNT(*) FROM progress").fetchone()
        return _Ends(c, "COMMIT")

    def test_events_go_to_their_days_partition_and_far_clocks_to_the_default(self):
        soon = TODAY + datetime.timedelta(days=5)
        events = [event(1), dict(event(2), time=f"{soon}T12:00:00.000Z"), dict(event(3), time="1999-12-31T23:59:59.000Z")]
        self.assertEqual(self.post({"install": INSTALL, "events": events})[0], 200)
        with self._conn() as c:
            where = dict(c.execute("SELECT id, tableoid::regclass::text FROM events").fetchall())
        self.assertEqual(where, {f"{INSTALL}-1": f"events_{TODAY:%Y%m%d}", f"{INSTALL}-2": f"events_{soon:%Y%m%d}",
                                 f"{INSTALL}-3": "events_default"})
        self.assertEqual(self.post({"install": INSTALL, "events": events})[1], {"accepted": 0, "duplicates": 3})

    def test_collectors_on_one_database_keep_a_batch_sent_to_both_once(self):
        second = collector.Collector(self.db, rate=1000, burst=1000, address_rate=1000, address_burst=1000).start()
        self.addCleanup(second.stop)
        batch = {"install": INSTALL, "events": [event(i, "Start" if i % 2 else "Fail") for i in range(1, 201)]}
        answers = []
        threads = [threading.Thread(target=lambda c=c: answers.append(c.post(batch)[1]))
                   for c in [self.client, Client(second.port)] * 4]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        self.assertEqual(sum(a["accepted"] for a in answers), 200)
        self.assertEqual(self.stored(), 200)
        self.assertEqual(self.server.funnel()[0]["started"], 1)


class _Ends:
    def __init__(self, conn, how):
        self.conn, self.how = conn, how

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.conn.execute(self.how)
        self.conn.close()


class ConnectionTest(unittest.TestCase):
    """What a connection may do to the server, whatever the engine."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.server = collector.Collector(os.path.join(self.folder.name, "events.db"), rate=1000, burst=1000,
                                          request_timeout=0.5, idle_timeout=0.5).start()
        self.addCleanup(self.server.stop)
        self.client = Client(self.server.port)

    def test_idle_and_half_sent_requests_are_let_go_and_players_still_get_in(self):
        head = b"POST /v1/events HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n"
        idle = []
        # More than a shell's 1,024 open files, where the system allows this process both ends.
        hard = resource.getrlimit(resource.RLIMIT_NOFILE)[1]
        crowd = 1100 if hard == resource.RLIM_INFINITY else min(1100, (hard - 200) // 2)
        for i in range(crowd):
            s = socket.create_connection(("127.0.0.1", self.server.port))
            s.sendall([b"", b"POST /v1/ev", head + b'{"install"'][i % 3])
            idle.append(s)
        try:
            self.assertEqual(self.client.post({"install": INSTALL, "events": [event(1)]})[0], 200)
            for s in idle:
                s.settimeout(5)
                try:
                    rest = part = s.recv(4096)
                    while part and not rest.endswith(b"}"):
                        part = s.recv(4096)
                        rest += part
                    if rest:  # the body came too slowly: told so, then hung up on
                        self.assertIn(b"408", rest)
                        self.assertEqual(s.recv(4096), b"")
                except ConnectionResetError:
                    pass
        finally:
            for s in idle:
                s.close()
        self.assertEqual(self.server.count(), 1)

    def test_malformed_requests_are_answered_and_the_next_one_is_served(self):
        cases = {
            "non-ASCII digit length": (b"POST /v1/events HTTP/1.1\r\nHost: x\r\nContent-Length: \xd9\xa3\r\n\r\nabc",
                                       (b" 400 ", b" 411 ")),
            "no length": (b"POST /v1/events HTTP/1.1\r\nHost: x\r\n\r\n", (b" 411 ",)),
            "huge header": (b"GET /healthz HTTP/1.1\r\nHost: x\r\nX-A: " + b"a" * 20000 + b"\r\n\r\n", (b" 400 ", b" 431 ")),
            "too long": (b"POST /v1/events HTTP/1.1\r\nHost: x\r\nContent-Length: 300000\r\n\r\n", (b" 413 ",)),
        }
        for name, (data, statuses) in cases.items():
            with self.subTest(name):
                answer = self.client.raw(data)
                self.assertTrue(any(s in answer.split(b"\r\n")[0] for s in statuses), answer[:200])
        self.assertEqual(self.client.post({"install": INSTALL, "events": [event(1)]})[0], 200)

    def test_the_phone_builds_page_may_post_from_its_own_origin(self):
        status, _, headers = self.client.request("OPTIONS", "/v1/events", headers={
            "Origin": "https://play.example", "Access-Control-Request-Method": "POST",
            "Access-Control-Request-Headers": "content-type"})
        self.assertEqual(status, 204)
        self.assertEqual(headers.get("Access-Control-Allow-Origin"), "*")
        self.assertIn("POST", headers.get("Access-Control-Allow-Methods"))
        self.assertIn("Content-Type", headers.get("Access-Control-Allow-Headers"))
        status, _, headers = self.client.post({"install": INSTALL, "events": [event(1)]})
        self.assertEqual(status, 200)
        self.assertEqual(headers.get("Access-Control-Allow-Origin"), "*")

    def test_without_a_token_nobody_reads(self):
        self.assertEqual(self.client.funnel()[0], 403)

    def test_stopping_finishes_the_batch_under_way(self):
        store = self.server.store
        slow_add = store.add
        started = threading.Event()

        async def slow(rows):
            started.set()
            await asyncio.sleep(0.5)
            return await slow_add(rows)

        store.add = slow
        answer = []
        t = threading.Thread(target=lambda: answer.append(self.client.post({"install": INSTALL, "events": [event(1)]})))
        t.start()
        started.wait(5)
        self.server.call(self.server.worker.stop())
        t.join()
        self.assertEqual(answer[0][:2], (200, {"accepted": 1, "duplicates": 0}))
        self.assertEqual(sqlite3.connect(self.server.db).execute("SELECT COUNT(*) FROM events").fetchone()[0], 1)
        with self.assertRaises(OSError):
            socket.create_connection(("127.0.0.1", self.server.port), timeout=2).recv(1)


class RateLimitTest(unittest.TestCase):
    def test_the_bucket_refills_with_time(self):
        limit = collector.RateLimit(per_second=2, burst=1)
        self.assertEqual(limit.take("a", now=0.0), 0.0)
        self.assertAlmostEqual(limit.take("a", now=0.25), 0.25)
        self.assertEqual(limit.take("a", now=0.6), 0.0)

    def test_the_table_stays_bounded_and_the_busiest_keys_stay_in_it(self):
        limit = collector.RateLimit(per_second=0.001, burst=1, size=1000)
        limit.take("abuser", now=0.0)
        for i in range(200000):
            limit.take(str(i), now=1.0)
            if i % 500 == 0:
                self.assertGreater(limit.take("abuser", now=1.0), 0)
        self.assertEqual(len(limit.buckets), 1000)

    def test_addresses_share_a_bucket_per_ipv6_64(self):
        key = collector.address_key
        self.assertEqual(key("2001:db8:1:2::5"), key("2001:db8:1:2:ffff::1"))
        self.assertNotEqual(key("2001:db8:1:3::5"), key("2001:db8:1:2::5"))
        self.assertEqual(key("::ffff:10.0.0.1"), "10.0.0.1")
        self.assertEqual(key("10.0.0.1"), "10.0.0.1")


class WorkerProcessTest(unittest.TestCase):
    def test_a_killed_worker_is_replaced_and_stopping_ends_them_all(self):
        with tempfile.TemporaryDirectory() as d:
            proc = subprocess.Popen([sys.executable, os.path.join(HERE, "collector.py"), "--db",
                                     os.path.join(d, "e.db"), "--port", "0", "--workers", "2"],
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            try:
                port = int(proc.stdout.readline().split("127.0.0.1:")[1].split()[0])
                pids = [int(proc.stdout.readline().split()[2]) for _ in range(2)]
                client = Client(port)
                self.assertEqual(client.post({"install": INSTALL, "events": [event(1)]})[0], 200)
                os.kill(pids[0], signal.SIGKILL)
                self.assertIn("starting another", proc.stdout.readline())
                replaced = int(proc.stdout.readline().split()[2])
                for seq in range(2, 12):
                    self.assertEqual(client.post({"install": INSTALL, "events": [event(seq)]})[0], 200)
                proc.send_signal(signal.SIGTERM)
                self.assertEqual(proc.wait(30), 0)
                for pid in (pids[1], replaced):
                    with self.assertRaises(ProcessLookupError):
                        os.kill(pid, 0)
                self.assertEqual(sqlite3.connect(os.path.join(d, "e.db")).execute(
                    "SELECT COUNT(*) FROM events").fetchone()[0], 11)
            finally:
                proc.kill()
                proc.wait()
                proc.stdout.close()


if __name__ == "__main__":
    unittest.main()
