#!/usr/bin/env python3
"""The studio's analytics collector: takes the game's event batches and keeps them in SQLite or
PostgreSQL.

    POST /v1/events   {"install": "<32 hex>", "events": [{"id": "<install>-<seq>", "seq": n,
                      "service": "game-analytics" | "app-events", "event": "...", "time": "...",
                      ...}]}
                      200 {"accepted": n, "duplicates": m}; 400 bad batch, 411 no length,
                      413 too large, 429 too many batches from one install or address
                      (Retry-After), 503 the database could not take it (nothing kept; send again)
    GET  /v1/funnel   per level: players started, completed, failed, median attempts to complete
                      (needs "Authorization: Bearer <read token>")
    GET  /healthz     "ok" while the database answers

Every event is kept once, by its id, so a batch sent again after a lost answer changes nothing.
A batch is kept whole or refused whole.
"""
import argparse
import asyncio
import datetime
import hmac
import ipaddress
import json
import math
import os
import re
import resource
import select
import signal
import socket
import sqlite3
import sys
import threading
import time
from collections import OrderedDict
from concurrent.futures import ThreadPoolExecutor

MAX_BODY = 256 * 1024
MAX_EVENTS = 500
MAX_EVENT_TEXT = 4096  # bytes of one event as stored
MAX_FIELDS = 64
MAX_KEY = 64
MAX_SHORT = 64  # event name and time
MAX_SEQ = 2**63 - 1  # the database's 64-bit integer
INT_RANGE = (-(2**63), 2**63 - 1)
SERVICES = {"game-analytics", "app-events"}
INSTALL = re.compile(r"^[0-9a-f]{32}$")
LEVEL = re.compile(r"^Level_(-?[0-9]{1,9})$")
SURROGATE = re.compile("[\ud800-\udfff]")
CONTROL = re.compile("[\x00-\x1f\x7f]")
DAY = re.compile(r"^([0-9]{4})-([0-9]{2})-([0-9]{2})")


class BadBatch(Exception):
    """A batch the collector will never take; the reason goes back to the sender."""


class StoreDown(Exception):
    """The database could not keep a batch; nothing of it was kept."""


def _no_constant(name):
    raise ValueError(f"{name} is not a number JSON allows")


def _check_text(value, where):
    if SURROGATE.search(value):
        raise BadBatch(f"{where} is not valid UTF-8 text (a lone surrogate)")


def _check_value(value, where):
    if isinstance(value, str):
        _check_text(value, where)
    elif isinstance(value, bool) or value is None:
        pass
    elif isinstance(value, int):
        if not INT_RANGE[0] <= value <= INT_RANGE[1]:
            raise BadBatch(f"{where} is out of the 64-bit range")
    elif isinstance(value, float):
        if not math.isfinite(value):
            raise BadBatch(f"{where} is not a finite number")
    else:
        raise BadBatch(f"{where}: only plain values are kept")


def event_day(text):
    """The event's own calendar day (UTC) from its time, the key of its day partition."""
    m = DAY.match(text)
    if not m:
        return None
    try:
        return datetime.date(int(m.group(1)), int(m.group(2)), int(m.group(3)))
    except ValueError:
        return None


def level_and_status(e):
    """The level and Start/Complete/Fail of a progression event, else (None, None)."""
    if e["service"] == "game-analytics" and e["event"] == "progression":
        m = LEVEL.match(str(e.get("progression", "")))
        status = e.get("statusName")
        if m and status in ("Start", "Complete", "Fail"):
            return int(m.group(1)), status
    return None, None


def check_batch(body):
    """(install, rows) of a batch, every value checked; rows are
    (id, day, install, seq, service, event, level, status, time, body) in the batch's order,
    an id sent twice in one batch kept once."""
    try:
        batch = json.loads(body, parse_constant=_no_constant)
    except RecursionError:
        raise BadBatch("not JSON: nested too deep")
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
    rows, seen = [], set()
    for i, e in enumerate(events):
        where = f"events[{i}]"
        if not isinstance(e, dict):
            raise BadBatch(f"{where} is not an object")
        if len(e) > MAX_FIELDS:
            raise BadBatch(f"{where} has more than {MAX_FIELDS} fields")
        for key, value in e.items():
            if len(key) > MAX_KEY:
                raise BadBatch(f"{where} has a field name longer than {MAX_KEY}")
            _check_text(key, f"{where} field name")
            _check_value(value, f"{where}.{key}")
        seq = e.get("seq")
        if not isinstance(seq, int) or isinstance(seq, bool) or not 1 <= seq <= MAX_SEQ:
            raise BadBatch(f"{where}.seq must be an integer from 1 to 2^63-1")
        if e.get("id") != f"{install}-{seq}":
            raise BadBatch(f"{where}.id must be install-seq")
        if e.get("service") not in SERVICES:
            raise BadBatch(f"{where}.service must be one of {sorted(SERVICES)}")
        for key in ("event", "time"):
            v = e.get(key)
            if not isinstance(v, str) or not 0 < len(v) <= MAX_SHORT or CONTROL.search(v):
                raise BadBatch(f"{where}.{key} must be a short text without control characters")
        day = event_day(e["time"])
        if day is None:
            raise BadBatch(f"{where}.time must start with a date (YYYY-MM-DD)")
        text = json.dumps(e, ensure_ascii=False, separators=(",", ":"))
        if len(text.encode("utf-8")) > MAX_EVENT_TEXT:
            raise BadBatch(f"{where} is longer than {MAX_EVENT_TEXT} bytes")
        if e["id"] in seen:
            continue
        seen.add(e["id"])
        level, status = level_and_status(e)
        rows.append((e["id"], day, install, seq, e["service"], e["event"], level, status, e["time"], text))
    return install, rows


class RateLimit:
    """A bucket per key: `burst` batches at once, `per_second` more each second. At most `size`
    keys are remembered; the longest unused is forgotten first, so a sender inventing keys costs
    nothing more than one entry each."""

    def __init__(self, per_second, burst, size=100000):
        self.per_second, self.burst, self.size = per_second, burst, size
        self.buckets = OrderedDict()
        self.lock = threading.Lock()

    def take(self, key, now=None):
        """0 when a batch may go now, else the seconds to wait."""
        now = time.monotonic() if now is None else now
        with self.lock:
            tokens, last = self.buckets.pop(key, (self.burst, now))
            tokens = min(self.burst, tokens + (now - last) * self.per_second)
            wait = 0.0
            if tokens < 1:
                wait = (1 - tokens) / self.per_second
            else:
                tokens -= 1
            self.buckets[key] = (tokens, now)
            while len(self.buckets) > self.size:
                self.buckets.popitem(last=False)
            return wait


def address_key(address):
    """The rate limit's key of a peer: an IPv4 address, or an IPv6 address's /64 (one household
    or phone gets a whole /64)."""
    try:
        ip = ipaddress.ip_address((address or "").split("%")[0])
    except ValueError:
        return address or "?"
    if ip.version == 6:
        if ip.ipv4_mapped is not None:
            return str(ip.ipv4_mapped)
        return str(ipaddress.ip_network(f"{ip}/64", strict=False))
    return str(ip)


# -- The funnel, from the per-level summary both engines keep --------------------------------------


def apply_progress(old, events):
    """The summary of one install on one level after `events` ((seq, status) of newly kept events,
    all later than the summary's last), or None when they are not all later and the summary has
    to be counted again from the events. Summary: [started, completed, failed, first_complete,
    tries, last_seq]; tries counts the starts before the first completion."""
    started, completed, failed, first_complete, tries, last_seq = old or (0, 0, 0, None, 0, 0)
    for seq, status in sorted(events):
        if seq <= last_seq:
            return None
        last_seq = seq
        if status == "Start":
            started = 1
            if first_complete is None:
                tries += 1
        elif status == "Complete":
            completed = 1
            if first_complete is None:
                first_complete = seq
        else:
            failed = 1
    return [started, completed, failed, first_complete, tries, last_seq]


def funnel_from(counts, attempts):
    """counts: (level, started, completed, failed); attempts: (level, attempts, installs)."""
    hist = {}
    for level, n, k in attempts:
        hist.setdefault(level, []).append((n, k))
    out = []
    for level, started, completed, failed in sorted(counts):
        median = None
        pairs = sorted(hist.get(level, []))
        total = sum(k for _, k in pairs)
        if total:

            def nth(i):
                for n, k in pairs:
                    if i < k:
                        return n
                    i -= k

            mid = total // 2
            median = nth(mid) if total % 2 else (nth(mid - 1) + nth(mid)) / 2
        out.append({"level": level, "started": int(started), "completed": int(completed),
                    "failed": int(failed), "medianAttemptsToComplete": median})
    return out


def funnel_of(rows):
    """The funnel of (level, install, seq, status) rows, counted in memory (small sets, tools)."""
    per = {}
    for level, install, seq, status in rows:
        per.setdefault((level, install), []).append((seq, status))
    summaries = [(level, apply_progress(None, ev)) for (level, _), ev in per.items()]
    counts, attempts = {}, {}
    for level, s in summaries:
        c = counts.setdefault(level, [level, 0, 0, 0])
        c[1] += s[0]
        c[2] += s[1]
        c[3] += s[2]
        if s[3] is not None:
            key = (level, max(1, s[4]))
            attempts[key] = attempts.get(key, 0) + 1
    return funnel_from([tuple(c) for c in counts.values()], [(lv, n, k) for (lv, n), k in attempts.items()])


# -- Storage: one interface, two engines -----------------------------------------------------------


class Store:
    """Where batches are kept. `add` keeps a batch whole or raises StoreDown having kept nothing;
    reading never waits for writing."""

    async def setup(self):
        """Makes the schema when missing (once per database, any number of processes)."""

    async def add(self, rows):
        """The number of the batch's events that were new."""
        raise NotImplementedError

    async def funnel(self):
        raise NotImplementedError

    async def count(self):
        raise NotImplementedError

    async def ping(self):
        """True while the database answers."""
        raise NotImplementedError

    async def close(self):
        pass


SQLITE_SCHEMA = """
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
CREATE INDEX IF NOT EXISTS events_install_seq ON events(install, seq);
CREATE TABLE IF NOT EXISTS progress (
    level INTEGER NOT NULL,
    install TEXT NOT NULL,
    started INTEGER NOT NULL,
    completed INTEGER NOT NULL,
    failed INTEGER NOT NULL,
    first_complete INTEGER,
    tries INTEGER NOT NULL,
    last_seq INTEGER NOT NULL,
    PRIMARY KEY (level, install)
);
"""

# A summary counted again from the events (out-of-order arrivals, and databases kept before the
# summary existed).
SUMMARY_OF_EVENTS = """
WITH p AS (
    SELECT level, install,
           MAX(CASE WHEN status = 'Start' THEN 1 ELSE 0 END) AS started,
           MAX(CASE WHEN status = 'Complete' THEN 1 ELSE 0 END) AS completed,
           MAX(CASE WHEN status = 'Fail' THEN 1 ELSE 0 END) AS failed,
           MIN(CASE WHEN status = 'Complete' THEN seq END) AS first_complete,
           MAX(seq) AS last_seq
    FROM events WHERE level IS NOT NULL {where} GROUP BY level, install)
SELECT p.level, p.install, p.started, p.completed, p.failed, p.first_complete,
       (SELECT COUNT(*) FROM events e WHERE e.install = p.install AND e.level = p.level
            AND e.status = 'Start' AND (p.first_complete IS NULL OR e.seq < p.first_complete)),
       p.last_seq
FROM p
"""
FUNNEL_COUNTS = "SELECT level, SUM(started), SUM(completed), SUM(failed) FROM progress GROUP BY level"
FUNNEL_ATTEMPTS = ("SELECT level, {greatest}(1, tries) AS n, COUNT(*) FROM progress"
                   " WHERE first_complete IS NOT NULL GROUP BY level, n")


def _progress_updates(rows, new_ids, current):
    """For the newly kept rows of one install's batch: {(level): summary or None}."""
    by_level = {}
    for r in rows:
        if r[0] in new_ids and r[6] is not None:
            by_level.setdefault(r[6], []).append((r[3], r[7]))
    return {level: apply_progress(current.get(level), ev) for level, ev in by_level.items()}


class SQLiteStore(Store):
    """One file on one machine: one writer at a time (across processes too), readers beside it."""

    def __init__(self, path):
        self.path = path
        self._writer = ThreadPoolExecutor(1, thread_name_prefix="sqlite-write")
        self._reader = ThreadPoolExecutor(1, thread_name_prefix="sqlite-read")
        self._local = threading.local()
        self.setup_sync()

    def _db(self):
        db = getattr(self._local, "db", None)
        if db is None:
            db = sqlite3.connect(self.path, isolation_level=None, timeout=30)
            db.execute("PRAGMA journal_mode=WAL")
            db.execute("PRAGMA synchronous=NORMAL")
            self._local.db = db
        return db

    def setup_sync(self):
        db = sqlite3.connect(self.path, isolation_level=None, timeout=30)
        try:
            db.execute("PRAGMA journal_mode=WAL")
            db.executescript(SQLITE_SCHEMA)
            db.execute("BEGIN IMMEDIATE")
            try:
                # A database kept before the summary existed gets it counted once.
                if db.execute("SELECT 1 FROM progress LIMIT 1").fetchone() is None:
                    db.execute("INSERT INTO progress " + SUMMARY_OF_EVENTS.format(where=""))
                db.execute("COMMIT")
            except BaseException:
                db.execute("ROLLBACK")
                raise
        finally:
            db.close()

    def add_sync(self, rows):
        if not rows:
            return 0
        db = self._db()
        now = time.time()
        install = rows[0][2]
        try:
            db.execute("BEGIN IMMEDIATE")
        except sqlite3.Error as err:
            raise StoreDown(f"the database is busy: {err}")
        try:
            ids = [r[0] for r in rows]
            known = set()
            for i in range(0, len(ids), 500):
                part = ids[i:i + 500]
                known.update(x for (x,) in db.execute(
                    f"SELECT id FROM events WHERE id IN ({','.join('?' * len(part))})", part))
            new = [r for r in rows if r[0] not in known]
            db.executemany(
                "INSERT INTO events (id, install, seq, service, event, level, status, time, received, body)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                [(r[0], r[2], r[3], r[4], r[5], r[6], r[7], r[8], now, r[9]) for r in new])
            levels = sorted({r[6] for r in new if r[6] is not None})
            if levels:
                current = {row[0]: list(row[1:]) for row in db.execute(
                    "SELECT level, started, completed, failed, first_complete, tries, last_seq FROM progress"
                    f" WHERE install = ? AND level IN ({','.join('?' * len(levels))})", [install] + levels)}
                for level, summary in _progress_updates(new, {r[0] for r in new}, current).items():
                    if summary is None:
                        summary = list(db.execute(SUMMARY_OF_EVENTS.format(where="AND install = ? AND level = ?"),
                                                  (install, level)).fetchone()[2:])
                    db.execute("INSERT OR REPLACE INTO progress VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                               [level, install] + summary)
            db.execute("COMMIT")
            return len(new)
        except BaseException as err:
            db.execute("ROLLBACK")
            if isinstance(err, (sqlite3.Error, ValueError)):
                raise StoreDown(f"the database refused the batch: {err}")
            raise

    def funnel_sync(self):
        db = self._db()
        db.execute("BEGIN")  # one snapshot for both reads
        try:
            counts = db.execute(FUNNEL_COUNTS).fetchall()
            attempts = db.execute(FUNNEL_ATTEMPTS.format(greatest="MAX")).fetchall()
        finally:
            db.execute("COMMIT")
        return funnel_from(counts, attempts)

    def count_sync(self):
        return self._db().execute("SELECT COUNT(*) FROM events").fetchone()[0]

    async def _run(self, pool, fn, *args):
        return await asyncio.get_running_loop().run_in_executor(pool, fn, *args)

    async def add(self, rows):
        return await self._run(self._writer, self.add_sync, rows)

    async def funnel(self):
        return await self._run(self._reader, self.funnel_sync)

    async def count(self):
        return await self._run(self._reader, self.count_sync)

    async def ping(self):
        try:
            await self._run(self._reader, lambda: self._db().execute("SELECT 1").fetchone())
            return True
        except sqlite3.Error:
            return False

    async def close(self):
        self._writer.shutdown()
        self._reader.shutdown()


PG_SCHEMA = """
CREATE TABLE IF NOT EXISTS events (
    id text NOT NULL,
    day date NOT NULL,
    install text NOT NULL,
    seq bigint NOT NULL,
    service text NOT NULL,
    event text NOT NULL,
    level integer,
    status text,
    time text NOT NULL,
    received timestamptz NOT NULL DEFAULT now(),
    body text NOT NULL,
    PRIMARY KEY (id, day)
) PARTITION BY RANGE (day);
CREATE TABLE IF NOT EXISTS events_default PARTITION OF events DEFAULT;
CREATE INDEX IF NOT EXISTS events_install_seq ON events (install, seq);
CREATE TABLE IF NOT EXISTS progress (
    level integer NOT NULL,
    install text NOT NULL,
    started smallint NOT NULL,
    completed smallint NOT NULL,
    failed smallint NOT NULL,
    first_complete bigint,
    tries integer NOT NULL,
    last_seq bigint NOT NULL,
    PRIMARY KEY (level, install)
);
"""
# A batch in one round trip: the install's lock (its batches one after another, so its summary is
# read and written whole), the events kept once, and the summary of each level they touch brought
# up to date, counted again from the events when some came out of order.
PG_ADD_FUNCTION = """
CREATE OR REPLACE FUNCTION collector_add(p_install text, p_rows json) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    kept integer;
    seqs bigint[];
    levels integer[];
    statuses text[];
BEGIN
    PERFORM pg_advisory_xact_lock(hashtextextended(p_install, 0));
    WITH ins AS (
        INSERT INTO events (id, day, install, seq, service, event, level, status, time, body)
        SELECT e->>0, (e->>1)::date, e->>2, (e->>3)::bigint, e->>4, e->>5, (e->>6)::integer, e->>7, e->>8, e->>9
        FROM json_array_elements(p_rows) AS e
        ON CONFLICT DO NOTHING RETURNING seq, level, status)
    SELECT count(*), array_agg(seq) FILTER (WHERE level IS NOT NULL),
           array_agg(level) FILTER (WHERE level IS NOT NULL), array_agg(status) FILTER (WHERE level IS NOT NULL)
    INTO kept, seqs, levels, statuses FROM ins;
    IF seqs IS NULL THEN
        RETURN kept;
    END IF;
    -- Some earlier than what was counted: those levels counted again from the events.
    INSERT INTO progress AS p
    SUMMARY_OF_LEVELS
    ON CONFLICT (level, install) DO UPDATE SET
        started = excluded.started, completed = excluded.completed, failed = excluded.failed,
        first_complete = excluded.first_complete, tries = excluded.tries, last_seq = excluded.last_seq;
    -- All later than what was counted: added to the summary.
    WITH n AS (SELECT * FROM unnest(seqs, levels, statuses) AS n(seq, level, status)),
    agg AS (
        SELECT n.level, min(n.seq) AS first_seq, max(n.seq) AS last_seq,
               max((n.status = 'Start')::int) AS started, max((n.status = 'Complete')::int) AS completed,
               max((n.status = 'Fail')::int) AS failed, min(n.seq) FILTER (WHERE n.status = 'Complete') AS first_complete
        FROM n GROUP BY n.level)
    INSERT INTO progress AS p
    SELECT a.level, p_install, a.started, a.completed, a.failed, a.first_complete,
           (SELECT count(*) FROM n WHERE n.level = a.level AND n.status = 'Start'
                AND (a.first_complete IS NULL OR n.seq < a.first_complete)),
           a.last_seq
    FROM agg a LEFT JOIN progress o ON o.level = a.level AND o.install = p_install
    WHERE o.level IS NULL OR o.last_seq < a.first_seq
    ON CONFLICT (level, install) DO UPDATE SET
        started = greatest(p.started, excluded.started), completed = greatest(p.completed, excluded.completed),
        failed = greatest(p.failed, excluded.failed), first_complete = coalesce(p.first_complete, excluded.first_complete),
        tries = p.tries + CASE WHEN p.first_complete IS NULL THEN excluded.tries ELSE 0 END,
        last_seq = excluded.last_seq;
    RETURN kept;
END $$;
""".replace("SUMMARY_OF_LEVELS", SUMMARY_OF_EVENTS.format(
    where="AND install = p_install AND level IN (SELECT n.level FROM unnest(seqs, levels) AS n(seq, level)"
          " JOIN progress o ON o.level = n.level AND o.install = p_install"
          " GROUP BY n.level HAVING min(n.seq) <= max(o.last_seq))"))
PARTITION_DAYS_BACK, PARTITION_DAYS_AHEAD = 60, 7  # a day of its own; clocks beyond go to the default


def describe_db(db):
    """The database for the log, without a password."""
    if db.startswith(("postgres://", "postgresql://")):
        return "PostgreSQL " + re.sub(r"//[^@/]*@", "//", db).split("?")[0]
    if "=" in db and not os.path.exists(db):
        return "PostgreSQL " + re.sub(r"password=\S*", "password=...", db)
    return "SQLite " + db


def is_postgres(db):
    return db.startswith(("postgres://", "postgresql://")) or ("=" in db and not os.path.exists(db))


class PostgresStore(Store):
    """Any number of collector processes on one PostgreSQL: events partitioned by the event's own
    day, kept once by id, and the funnel read from the summary, which no writer waits for."""

    def __init__(self, dsn, connections=8):
        import psycopg  # only the PostgreSQL engine needs it

        self.psycopg = psycopg
        self.dsn = dsn
        self.size = connections
        self._pool = None
        self._made = 0
        self._days = {}  # day -> monotonic time after which a missing partition is tried again

    async def _connect(self):
        conn = await self.psycopg.AsyncConnection.connect(self.dsn, autocommit=True)
        # A database that stops answering fails the batch (503, sent again) instead of holding it.
        await conn.execute("SET statement_timeout = '15s'")
        return conn

    async def _get(self):
        if self._pool is None:
            self._pool = asyncio.Queue()
        if self._pool.empty() and self._made < self.size:
            self._made += 1
            try:
                return await self._connect()
            except BaseException:
                self._made -= 1
                raise
        return await self._pool.get()

    def _put(self, conn):
        if conn.closed or conn.broken:
            self._made -= 1
            asyncio.ensure_future(conn.close())
        else:
            self._pool.put_nowait(conn)

    async def _with(self, fn):
        try:
            conn = await self._get()
        except self.psycopg.Error as err:
            raise StoreDown(f"no database connection: {err}")
        try:
            return await fn(conn)
        finally:
            self._put(conn)

    async def setup(self):
        async def go(conn):
            async with conn.transaction():
                await conn.execute("SELECT pg_advisory_xact_lock(4206)")
                await conn.execute(PG_SCHEMA)
                await conn.execute(PG_ADD_FUNCTION)
            today = datetime.datetime.now(datetime.timezone.utc).date()
            for d in range(-1, 3):
                await self._partition(conn, today + datetime.timedelta(days=d))

        await self._with(go)

    async def _partition(self, conn, day):
        """A table of its own for `day`, made once by whichever process sees the day first."""
        now = time.monotonic()
        if self._days.get(day, 0) > now:
            return
        today = datetime.datetime.now(datetime.timezone.utc).date()
        if not -PARTITION_DAYS_BACK <= (day - today).days <= PARTITION_DAYS_AHEAD:
            self._days[day] = now + 3600
            return
        name = f"events_{day:%Y%m%d}"
        try:
            async with conn.transaction():
                await conn.execute("SET LOCAL lock_timeout = '2s'")
                await conn.execute("SELECT pg_advisory_xact_lock(4207)")
                exists = await (await conn.execute("SELECT to_regclass(%s)", (name,))).fetchone()
                if exists[0] is None:
                    # Made apart, then attached: attaching takes a lock writers do not wait for.
                    await conn.execute(f"CREATE TABLE {name} (LIKE events INCLUDING DEFAULTS INCLUDING CONSTRAINTS)")
                    await conn.execute(f"ALTER TABLE events ATTACH PARTITION {name} FOR VALUES"
                                       f" FROM ('{day}') TO ('{day + datetime.timedelta(days=1)}')")
            self._days[day] = float("inf")
        except self.psycopg.errors.CheckViolation:
            self._days[day] = float("inf")  # the day's early events are in the default: it stays there
        except self.psycopg.Error as err:
            print(f"collector: no partition for {day} yet ({err}); events wait in the default", file=sys.stderr)
            self._days[day] = now + 60

    async def add(self, rows):
        if not rows:
            return 0
        install = rows[0][2]

        async def go(conn):
            # The coming days' tables are made before their events come, so none lands in the default.
            today = datetime.datetime.now(datetime.timezone.utc).date()
            days = {r[1] for r in rows} | {today + datetime.timedelta(days=d) for d in range(3)}
            for day in days:
                if self._days.get(day, 0) != float("inf"):
                    await self._partition(conn, day)
            cur = await conn.execute("SELECT collector_add(%s, %s)", (install, json.dumps(rows, default=str)))
            return (await cur.fetchone())[0]

        try:
            return await self._with(go)
        except (self.psycopg.Error, ValueError) as err:
            raise StoreDown(f"the database refused the batch: {err}")

    async def funnel(self):
        async def go(conn):
            async with conn.transaction():
                await conn.execute("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ READ ONLY")
                counts = await (await conn.execute(FUNNEL_COUNTS)).fetchall()
                attempts = await (await conn.execute(FUNNEL_ATTEMPTS.format(greatest="GREATEST"))).fetchall()
            return funnel_from(counts, attempts)

        return await self._with(go)

    async def count(self):
        async def go(conn):
            return (await (await conn.execute("SELECT COUNT(*) FROM events")).fetchone())[0]

        return await self._with(go)

    async def ping(self):
        async def go(conn):
            await conn.execute("SELECT 1")
            return True

        try:
            return await self._with(go)
        except (StoreDown, self.psycopg.Error):
            return False

    async def close(self):
        while self._pool is not None and not self._pool.empty():
            await self._pool.get_nowait().close()


def open_store(db, connections=8):
    """A PostgreSQL connection string or URL, else a SQLite file (made when missing)."""
    return PostgresStore(db, connections) if is_postgres(db) else SQLiteStore(db)


def run_sync(coro_fn, db):
    """A store call from a plain (non-async) tool: `run_sync(lambda s: s.funnel(), db)`."""

    async def go():
        store = open_store(db, connections=1)
        try:
            await store.setup()
            return await coro_fn(store)
        finally:
            await store.close()

    return asyncio.run(go())


# -- The HTTP side ---------------------------------------------------------------------------------


class Options:
    def __init__(self, **kw):
        self.rate = 5.0  # batches per second per install
        self.burst = 20
        self.address_rate = 100.0  # batches per second per client address
        self.address_burst = 400
        self.rate_table = 100000  # keys each limit remembers
        self.allow_origin = "*"
        self.read_token = ""
        self.request_timeout = 10.0  # seconds for a whole request (headers and body) to arrive
        self.idle_timeout = 15.0  # seconds a kept-alive connection may wait for its next request
        self.shutdown_timeout = 30.0
        self.verbose = False
        for k, v in kw.items():
            if not hasattr(self, k):
                raise TypeError(f"no collector option {k}")
            setattr(self, k, v)


class Worker:
    """One process's (or one test's) HTTP service on a listening socket."""

    def __init__(self, store, options):
        from aiohttp import web  # noqa: F401 (fails early when missing)

        self.store = store
        self.options = options
        self.install_limit = RateLimit(options.rate, options.burst, options.rate_table)
        self.address_limit = RateLimit(options.address_rate, options.address_burst, options.rate_table)
        self.in_flight = 0
        self.draining = False
        self._server = None
        self._listener = None

    def _answer(self, status, payload, headers=None):
        from aiohttp import web

        resp = web.Response(status=status, text=json.dumps(payload), content_type="application/json",
                            headers=headers or {})
        if self.options.allow_origin:
            resp.headers["Access-Control-Allow-Origin"] = self.options.allow_origin
        if self.draining:
            resp.force_close()
        return resp

    async def handle(self, request):
        request.protocol.fc_started = True
        self.in_flight += 1
        try:
            return await self._route(request)
        finally:
            self.in_flight -= 1

    async def _route(self, request):
        from aiohttp import web

        path, method = request.path, request.method
        if path == "/v1/events" and method == "POST":
            return await self._post(request)
        if path == "/v1/events" and method == "OPTIONS":
            resp = web.Response(status=204, headers={"Access-Control-Allow-Methods": "POST",
                                                     "Access-Control-Allow-Headers": "Content-Type",
                                                     "Access-Control-Max-Age": "86400"})
            if self.options.allow_origin:
                resp.headers["Access-Control-Allow-Origin"] = self.options.allow_origin
            return resp
        if path == "/healthz" and method == "GET":
            if await self.store.ping():
                return self._answer(200, "ok")
            return self._answer(503, {"error": "the database does not answer"})
        if path == "/v1/funnel" and method == "GET":
            token = self.options.read_token
            given = request.headers.get("Authorization", "")
            if not token:
                return self._answer(403, {"error": "reading is off: the collector has no read token"})
            if not hmac.compare_digest(given.encode("utf-8", "replace"), f"Bearer {token}".encode()):
                return self._answer(401, {"error": "a read token is needed"}, {"WWW-Authenticate": "Bearer"})
            try:
                return self._answer(200, await self.store.funnel())
            except StoreDown as err:
                return self._answer(503, {"error": str(err)})
        return self._answer(404, {"error": "no such page"})

    async def _post(self, request):
        from aiohttp.http_exceptions import HttpProcessingError

        wait = self.address_limit.take(address_key(request.remote))
        if wait > 0:
            return self._answer(429, {"error": "too many batches from this address"},
                                {"Retry-After": str(max(1, math.ceil(wait)))})
        length = request.headers.get("Content-Length")
        if length is None or not (length.isascii() and length.isdigit()):
            return self._answer(411, {"error": "Content-Length is required"})
        if int(length) > MAX_BODY:
            resp = self._answer(413, {"error": f"a batch is at most {MAX_BODY} bytes"})
            resp.force_close()  # the body is not read
            return resp
        try:
            body = await asyncio.wait_for(request.read(), self.options.request_timeout)
        except asyncio.TimeoutError:
            resp = self._answer(408, {"error": "the batch came too slowly"})
            resp.force_close()
            return resp
        except (ConnectionError, HttpProcessingError) as err:  # the sender hung up or cut it short
            resp = self._answer(400, {"error": f"the batch was cut short: {err}"})
            resp.force_close()
            return resp
        try:
            install, rows = check_batch(body)
        except BadBatch as err:
            return self._answer(400, {"error": str(err)})
        wait = self.install_limit.take(install)
        if wait > 0:
            return self._answer(429, {"error": "too many batches from this install"},
                                {"Retry-After": str(max(1, math.ceil(wait)))})
        try:
            # A sender that hangs up does not cut the batch in half: it is kept or refused whole.
            added = await asyncio.shield(self.store.add(rows))
        except StoreDown as err:
            print(f"collector: {err}", file=sys.stderr, flush=True)
            return self._answer(503, {"error": str(err)}, {"Retry-After": "5"})
        return self._answer(200, {"accepted": added, "duplicates": len(rows) - added})

    async def start(self, sock):
        from aiohttp import web
        from aiohttp.web_protocol import RequestHandler

        from aiohttp.http_exceptions import HttpProcessingError

        first_request = self.options.request_timeout
        verbose = self.options.verbose

        class Connection(RequestHandler):
            fc_started = False

            def connection_made(self, transport):
                super().connection_made(transport)
                # A connection must bring its first request in time; later ones are watched by the
                # keep-alive timer.
                self._loop.call_later(first_request, self._first_request_late)

            def _first_request_late(self):
                if not self.fc_started and self.transport is not None:
                    self.force_close()

            def log_exception(self, *args, exc_info=None, **kw):
                # A malformed request got its 400; one line, not a traceback.
                if isinstance(exc_info, HttpProcessingError):
                    if verbose:
                        print(f"collector: refused a malformed request: {exc_info.message}", file=sys.stderr)
                    return
                super().log_exception(*args, exc_info=exc_info, **kw)

        class Server(web.Server):
            def __call__(self):
                return Connection(self, loop=self._loop, **self._kwargs)

        self._server = Server(self.handle, keepalive_timeout=self.options.idle_timeout,
                              max_line_size=4096, max_field_size=4096, max_headers=32,
                              lingering_time=1.0, access_log=None)
        self._listener = await asyncio.get_running_loop().create_server(self._server, sock=sock, backlog=1024)

    async def stop(self):
        """Takes no new connection, finishes the requests under way, then closes."""
        self.draining = True
        if self._listener is not None:
            self._listener.close()
            await self._listener.wait_closed()
        deadline = time.monotonic() + self.options.shutdown_timeout
        while self.in_flight and time.monotonic() < deadline:
            await asyncio.sleep(0.02)
        if self._server is not None:
            await self._server.shutdown(1.0)
        await self.store.close()


def raise_file_limit():
    """Open connections up to the system's hard limit (a server's, not a shell's 1,024), so a
    crowd of idle connections meets the timeouts before it meets the limit."""
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    want = hard if hard != resource.RLIM_INFINITY else 1 << 20
    if soft < want:
        try:
            resource.setrlimit(resource.RLIMIT_NOFILE, (want, hard))
        except (ValueError, OSError):
            pass


def listen(host, port, reuse_port=False, backlog=1024):
    """A listening socket; with `reuse_port`, one of several on the same port, among which the
    kernel spreads new connections (a worker process each). backlog 0: the port only reserved."""
    family = socket.AF_INET6 if ":" in host else socket.AF_INET
    sock = socket.socket(family, socket.SOCK_STREAM)
    sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    if reuse_port:
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEPORT, 1)
    sock.bind((host, port))
    if backlog:
        sock.listen(backlog)
    sock.setblocking(False)
    return sock


class Collector:
    """A collector inside this process, on a thread of its own (tests and tools)."""

    def __init__(self, db, host="127.0.0.1", port=0, **options):
        self.db = db
        self.options = Options(**options)
        self.sock = listen(host, port)
        self.port = self.sock.getsockname()[1]
        self.store = open_store(db)
        self.worker = None
        self._loop = asyncio.new_event_loop()
        self._thread = threading.Thread(target=self._loop.run_forever, daemon=True)

    def start(self):
        raise_file_limit()
        self._thread.start()
        self.call(self.store.setup())
        self.worker = Worker(self.store, self.options)
        self.call(self.worker.start(self.sock))
        return self

    def call(self, coro):
        return asyncio.run_coroutine_threadsafe(coro, self._loop).result()

    def funnel(self):
        return self.call(self.store.funnel())

    def count(self):
        return self.call(self.store.count())

    def stop(self):
        if self._loop.is_closed():
            return
        self.call(self.worker.stop())

        async def rest():
            tasks = [t for t in asyncio.all_tasks() if t is not asyncio.current_task()]
            for t in tasks:
                t.cancel()
            await asyncio.gather(*tasks, return_exceptions=True)

        self.call(rest())
        self._loop.call_soon_threadsafe(self._loop.stop)
        self._thread.join()
        self._loop.close()
        self.sock.close()


def _serve_worker(host, port, db, options, connections, ready):
    """A worker process: serves until SIGTERM, then finishes what it took."""
    for s in (signal.SIGTERM, signal.SIGINT):
        signal.signal(s, signal.SIG_DFL)
    raise_file_limit()
    sock = listen(host, port, reuse_port=True)

    async def go():
        store = open_store(db, connections)
        worker = Worker(store, options)
        await worker.start(sock)
        os.write(ready, b".")
        stop = asyncio.Event()
        loop = asyncio.get_running_loop()
        for s in (signal.SIGTERM, signal.SIGINT):
            loop.add_signal_handler(s, stop.set)
        await stop.wait()
        await worker.stop()

    asyncio.run(go())


def read_token_of(args):
    if args.read_token_file:
        with open(args.read_token_file, encoding="utf-8") as f:
            return f.read().strip()
    return os.environ.get("COLLECTOR_READ_TOKEN", "")


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--db", required=True,
                   help="a SQLite file (made when missing), or a PostgreSQL connection string or URL "
                        "(postgresql://user@host/dbname; a password comes from PGPASSWORD or ~/.pgpass)")
    p.add_argument("--host", default="127.0.0.1")
    p.add_argument("--port", type=int, default=8080, help="0 picks a free one")
    p.add_argument("--workers", type=int, default=1, help="processes serving the port (PostgreSQL: several)")
    p.add_argument("--connections", type=int, default=8, help="PostgreSQL connections per worker")
    p.add_argument("--rate", type=float, default=5.0, help="batches per second per install")
    p.add_argument("--burst", type=int, default=20, help="batches at once per install")
    p.add_argument("--address-rate", type=float, default=100.0, help="batches per second per client address")
    p.add_argument("--address-burst", type=int, default=400, help="batches at once per client address")
    p.add_argument("--request-timeout", type=float, default=10.0,
                   help="seconds a request (headers and body) may take to arrive")
    p.add_argument("--idle-timeout", type=float, default=15.0, help="seconds an idle connection is kept")
    p.add_argument("--read-token-file",
                   help="file holding the token that reading the funnel needs (else COLLECTOR_READ_TOKEN; "
                        "without either, reading is off)")
    p.add_argument("--allow-origin", default="*",
                   help="pages that may post events (the phone build's origin; \"\" for none)")
    p.add_argument("--verbose", action="store_true")
    a = p.parse_args(argv)
    options = Options(rate=a.rate, burst=a.burst, address_rate=a.address_rate, address_burst=a.address_burst,
                      request_timeout=a.request_timeout, idle_timeout=a.idle_timeout,
                      read_token=read_token_of(a), allow_origin=a.allow_origin, verbose=a.verbose)
    try:
        run_sync(lambda s: s.ping(), a.db)  # the schema, once, before any worker
    except Exception as err:  # noqa: BLE001 - any failure to reach the database ends the start
        print(f"collector: cannot open {describe_db(a.db)}: {err}", file=sys.stderr)
        return 1
    # The port held for the workers' own sockets on it; the kernel spreads connections among them.
    sock = listen(a.host, a.port, reuse_port=True, backlog=0)
    port = sock.getsockname()[1]
    ready_r, ready_w = os.pipe()  # a worker writes a byte once it listens
    workers = {}
    stopping = False

    def spawn():
        pid = os.fork()
        if pid == 0:
            code = 0
            try:
                sock.close()
                os.close(ready_r)
                _serve_worker(a.host, port, a.db, options, a.connections, ready_w)
            except BaseException as err:  # noqa: BLE001 - a worker reports and ends
                print(f"collector: worker failed: {err!r}", file=sys.stderr, flush=True)
                code = 1
            finally:
                os._exit(code)
        workers[pid] = time.monotonic()
        return pid

    def wait_ready(pids):
        for pid in pids:
            if select.select([ready_r], [], [], 30)[0]:
                os.read(ready_r, 1)
            else:
                print("collector: a worker did not start in 30 s", file=sys.stderr, flush=True)
        for pid in pids:
            print(f"collector: worker {pid} up", flush=True)

    def stop(_sig, _frame):
        nonlocal stopping
        stopping = True
        for pid in list(workers):
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    first = [spawn() for _ in range(max(1, a.workers))]
    if select.select([ready_r], [], [], 30)[0]:  # serving once one listens
        os.read(ready_r, 1)
    print(f"collector: listening on http://{a.host}:{port} ({describe_db(a.db)}, "
          f"{a.workers} worker{'s' if a.workers != 1 else ''})", flush=True)
    print(f"collector: worker {first[0]} up", flush=True)
    wait_ready(first[1:])
    while workers:
        try:
            pid, status = os.wait()
        except ChildProcessError:
            break
        except InterruptedError:
            continue
        started = workers.pop(pid, None)
        if started is None or stopping:
            continue
        print(f"collector: worker {pid} ended ({status}); starting another", file=sys.stderr, flush=True)
        if time.monotonic() - started < 1:
            time.sleep(1)  # a worker that cannot start does not spin
        wait_ready([spawn()])
    sock.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
