#!/usr/bin/env python3
"""The studio's analytics collector: takes the game's event batches and keeps them in SQLite.

    POST /v1/events   {"install": "<32 hex>", "events": [{"id": "<install>-<seq>", "seq": n,
                      "service": "game-analytics" | "app-events", "event": "...", "time": "...",
                      ...}]}
                      200 {"accepted": n, "duplicates": m}; 400 bad batch, 411 no length,
                      413 too large, 429 too many batches from one install (Retry-After).
    GET  /v1/funnel   per level: players started, completed, failed, median attempts to complete
    GET  /healthz     "ok"

Every event is kept once, by its id, so a batch sent again after a lost answer changes nothing.
"""
import argparse
import json
import re
import sqlite3
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

MAX_BODY = 256 * 1024
MAX_EVENTS = 500
MAX_EVENT_TEXT = 4096
SERVICES = {"game-analytics", "app-events"}
INSTALL = re.compile(r"^[0-9a-f]{32}$")
LEVEL = re.compile(r"^Level_(-?[0-9]{1,9})$")
SCHEMA = """
CREATE TABLE IF NOT EXISTS events (
    id TEXT PRIMARY KEY,
    install TEXT NOT NULL,
    seq INTEGER NOT NULL,
    service TEXT NOT NULL,
    event TEXT NOT NULL,
    level INTEGER,
    status TEXT,
    time TEXT NOT NULL,
    received REAL NOT NULL,
    body TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS events_level_time ON events(level, time);
CREATE INDEX IF NOT EXISTS events_install_seq ON events(install, seq);
"""


class BadBatch(Exception):
    pass


def level_and_status(e):
    """The level and Start/Complete/Fail of a progression event, else (None, None)."""
    if e["service"] == "game-analytics" and e["event"] == "progression":
        m = LEVEL.match(str(e.get("progression", "")))
        status = e.get("statusName")
        if m and status in ("Start", "Complete", "Fail"):
            return int(m.group(1)), status
    return None, None


def check_batch(body):
    try:
        batch = json.loads(body)
    except (ValueError, UnicodeDecodeError) as err:
        raise BadBatch(f"not JSON: {err}")
    if not isinstance(batch, dict):
        raise BadBatch("the batch is not an object")
    install = batch.get("install")
    if not isinstance(install, str) or not INSTALL.match(install):
        raise BadBatch("install must be 32 lower-case hex digits")
    events = batch.get("events")
    if not isinstance(events, list) or not 1 <= len(events) <= MAX_EVENTS:
        raise BadBatch(f"events must be a list of 1 to {MAX_EVENTS}")
    rows = []
    for i, e in enumerate(events):
        where = f"events[{i}]"
        if not isinstance(e, dict):
            raise BadBatch(f"{where} is not an object")
        seq = e.get("seq")
        if not isinstance(seq, int) or isinstance(seq, bool) or seq < 1:
            raise BadBatch(f"{where}.seq must be a positive integer")
        if e.get("id") != f"{install}-{seq}":
            raise BadBatch(f"{where}.id must be install-seq")
        if e.get("service") not in SERVICES:
            raise BadBatch(f"{where}.service must be one of {sorted(SERVICES)}")
        for key in ("event", "time"):
            if not isinstance(e.get(key), str) or not 0 < len(e[key]) <= 64:
                raise BadBatch(f"{where}.{key} must be a short text")
        for key, value in e.items():
            if isinstance(value, (dict, list)):
                raise BadBatch(f"{where}.{key}: only plain values are kept")
        text = json.dumps(e, ensure_ascii=False, separators=(",", ":"))
        if len(text) > MAX_EVENT_TEXT:
            raise BadBatch(f"{where} is longer than {MAX_EVENT_TEXT} bytes")
        level, status = level_and_status(e)
        rows.append((e["id"], install, seq, e["service"], e["event"], level, status, e["time"], text))
    return install, rows


class RateLimit:
    """A bucket per install: `burst` batches at once, `per_second` more each second."""

    def __init__(self, per_second, burst):
        self.per_second, self.burst = per_second, burst
        self.buckets = {}
        self.lock = threading.Lock()

    def take(self, key, now=None):
        now = time.monotonic() if now is None else now
        with self.lock:
            tokens, last = self.buckets.get(key, (self.burst, now))
            tokens = min(self.burst, tokens + (now - last) * self.per_second)
            if tokens < 1:
                self.buckets[key] = (tokens, now)
                return (1 - tokens) / self.per_second
            self.buckets[key] = (tokens - 1, now)
            if len(self.buckets) > 200000:  # forget the idle ones rather than grow for ever
                self.buckets = {k: v for k, v in self.buckets.items() if now - v[1] < 60}
            return 0.0


class Store:
    def __init__(self, path):
        self.db = sqlite3.connect(path, check_same_thread=False, isolation_level=None)
        self.db.execute("PRAGMA journal_mode=WAL")
        self.db.execute("PRAGMA synchronous=NORMAL")
        self.db.executescript(SCHEMA)
        self.lock = threading.Lock()

    def add(self, rows):
        now = time.time()
        with self.lock:
            before = self.db.total_changes
            self.db.execute("BEGIN")
            self.db.executemany(
                "INSERT OR IGNORE INTO events (id, install, seq, service, event, level, status, time, received, body)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                [r[:8] + (now,) + r[8:] for r in rows])
            self.db.execute("COMMIT")
            return self.db.total_changes - before

    def funnel(self):
        with self.lock:
            rows = self.db.execute(
                "SELECT level, install, seq, status FROM events WHERE level IS NOT NULL ORDER BY level, install, seq"
            ).fetchall()
        return funnel_of(rows)


def funnel_of(rows):
    """rows: (level, install, seq, status) in level, install, seq order."""
    levels = {}
    for level, install, _seq, status in rows:
        lv = levels.setdefault(level, {"started": set(), "completed": set(), "failed": set(), "tries": {}, "done": {}})
        if status == "Start":
            lv["started"].add(install)
            if install not in lv["done"]:
                lv["tries"][install] = lv["tries"].get(install, 0) + 1
        elif status == "Complete":
            lv["completed"].add(install)
            lv["done"].setdefault(install, max(1, lv["tries"].get(install, 0)))
        elif status == "Fail":
            lv["failed"].add(install)
    out = []
    for level in sorted(levels):
        lv = levels[level]
        attempts = sorted(lv["done"].values())
        median = None
        if attempts:
            mid = len(attempts) // 2
            median = attempts[mid] if len(attempts) % 2 else (attempts[mid - 1] + attempts[mid]) / 2
        out.append({"level": level, "started": len(lv["started"]), "completed": len(lv["completed"]),
                    "failed": len(lv["failed"]), "medianAttemptsToComplete": median})
    return out


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "FruitCrowdCollector/1"

    def log_message(self, fmt, *args):
        if self.server.verbose:
            super().log_message(fmt, *args)

    def answer(self, status, payload, headers=()):
        body = json.dumps(payload).encode()
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.cross_origin()
        for k, v in headers:
            self.send_header(k, v)
        self.end_headers()
        self.wfile.write(body)

    def cross_origin(self):
        # The phone build posts from the page's own origin; the events carry no credentials.
        if self.server.allow_origin:
            self.send_header("Access-Control-Allow-Origin", self.server.allow_origin)

    def do_OPTIONS(self):
        """The browser's preflight before a JSON POST from another origin."""
        if self.path != "/v1/events":
            return self.answer(404, {"error": "no such page"})
        self.send_response(204)
        self.cross_origin()
        self.send_header("Access-Control-Allow-Methods", "POST")
        self.send_header("Access-Control-Allow-Headers", "Content-Type")
        self.send_header("Access-Control-Max-Age", "86400")
        self.send_header("Content-Length", "0")
        self.end_headers()

    def do_GET(self):
        if self.path == "/healthz":
            return self.answer(200, "ok")
        if self.path == "/v1/funnel":
            return self.answer(200, self.server.store.funnel())
        self.answer(404, {"error": "no such page"})

    def do_POST(self):
        if self.path != "/v1/events":
            self.close_connection = True
            return self.answer(404, {"error": "no such page"})
        length = self.headers.get("Content-Length")
        if length is None or not length.isdigit():
            self.close_connection = True
            return self.answer(411, {"error": "Content-Length is required"})
        length = int(length)
        if length > MAX_BODY:
            self.close_connection = True  # the body is not read
            return self.answer(413, {"error": f"a batch is at most {MAX_BODY} bytes"})
        body = self.rfile.read(length)
        try:
            install, rows = check_batch(body)
        except BadBatch as err:
            return self.answer(400, {"error": str(err)})
        wait = self.server.limit.take(install)
        if wait > 0:
            return self.answer(429, {"error": "too many batches from this install"},
                               [("Retry-After", str(max(1, int(wait + 0.999))))])
        added = self.server.store.add(rows)
        self.answer(200, {"accepted": added, "duplicates": len(rows) - added})


class Collector(ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = 1024

    def __init__(self, address, db_path, per_second=5.0, burst=20, verbose=False, allow_origin="*"):
        super().__init__(address, Handler)
        self.store = Store(db_path)
        self.limit = RateLimit(per_second, burst)
        self.verbose = verbose
        self.allow_origin = allow_origin


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--db", required=True, help="SQLite file (made when missing)")
    p.add_argument("--host", default="127.0.0.1")
    p.add_argument("--port", type=int, default=8080, help="0 picks a free one")
    p.add_argument("--rate", type=float, default=5.0, help="batches per second per install")
    p.add_argument("--burst", type=int, default=20, help="batches at once per install")
    p.add_argument("--allow-origin", default="*",
                   help="pages that may post events (the phone build's origin; \"\" for none)")
    p.add_argument("--verbose", action="store_true")
    a = p.parse_args(argv)
    server = Collector((a.host, a.port), a.db, a.rate, a.burst, a.verbose, a.allow_origin)
    print(f"collector: listening on http://{a.host}:{server.server_address[1]}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
