#!/usr/bin/env python3
"""Load on a collector from many simulated installs: events per second accepted, latency, and
whether every event acknowledged was stored, optionally with one collector process killed midway.

    loadtest.py --db events.db [--workers 1] [--installs 1000] [--seconds 60] [--processes 8]
                [--kill-at 30]

Starts its own collector (`--workers` processes on one port) with that database (a SQLite file or
a PostgreSQL connection string; it must hold no events yet), drives it from `processes` client
processes (each install sends a batch of `--batch` events every `--interval` seconds at most,
and sends a batch again after a failure, as the game does), kills one collector process with
SIGKILL at `--kill-at` seconds, then counts what was stored.
"""
import argparse
import http.client
import json
import multiprocessing
import os
import random
import signal
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import collector  # noqa: E402


def worker(port, installs, seconds, seed, batch, interval, out):
    rng = random.Random(seed)
    stats = {"batches": 0, "events": 0, "refused": 0, "latencies": []}
    lock = threading.Lock()
    deadline = time.monotonic() + seconds

    def run(my_installs):
        conn = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
        seqs = {i: 0 for i in my_installs}
        next_at = {i: time.monotonic() + rng.random() * interval for i in my_installs}
        while time.monotonic() < deadline:
            install = min(next_at, key=next_at.get)
            wait = next_at[install] - time.monotonic()
            if wait > 0:
                time.sleep(wait)
            events = []
            for _ in range(batch):
                seqs[install] += 1
                s = seqs[install]
                events.append({"id": f"{install}-{s}", "seq": s, "service": "game-analytics", "event": "progression",
                               "time": time.strftime("%Y-%m-%dT%H:%M:%S.000Z", time.gmtime()), "status": 1,
                               "statusName": ["Start", "Fail", "Start", "Complete"][s % 4],
                               "progression": f"Level_{1 + s // 4 % 12}"})
            body = json.dumps({"install": install, "events": events})
            t0 = time.perf_counter()
            try:
                conn.request("POST", "/v1/events", body=body, headers={"Content-Type": "application/json"})
                r = conn.getresponse()
                r.read()
                status = r.status
            except (OSError, http.client.HTTPException):
                conn.close()
                conn = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
                status = 0
            dt = time.perf_counter() - t0
            with lock:
                stats["latencies"].append(dt)
                if status == 200:
                    stats["batches"] += 1
                    stats["events"] += len(events)
                else:
                    stats["refused"] += 1
                    seqs[install] -= len(events)  # sent again next time, as the game would
            next_at[install] = time.monotonic() + (interval if status == 200 else 0.2)
        conn.close()

    threads = [threading.Thread(target=run, args=(installs[i::8],)) for i in range(8)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    out.put(stats)


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--db", required=True)
    p.add_argument("--workers", type=int, default=1, help="collector processes")
    p.add_argument("--installs", type=int, default=1000)
    p.add_argument("--seconds", type=float, default=60)
    p.add_argument("--processes", type=int, default=8, help="client processes")
    p.add_argument("--batch", type=int, default=10, help="events per batch")
    p.add_argument("--interval", type=float, default=0.5, help="seconds between one install's batches")
    p.add_argument("--kill-at", type=float, help="SIGKILL one collector process this many seconds in")
    p.add_argument("--port", type=int, default=18240)
    a = p.parse_args(argv)
    before = collector.run_sync(lambda s: s.count(), a.db)
    if before:
        print(f"loadtest: {collector.describe_db(a.db)} already holds {before} events; give an empty one",
              file=sys.stderr)
        return 2
    # Every simulated install posts from this machine: the per-address limit is lifted.
    server = subprocess.Popen([sys.executable, os.path.join(HERE, "collector.py"), "--db", a.db, "--port", str(a.port),
                               "--workers", str(a.workers), "--address-rate", "1000000", "--address-burst", "1000000"],
                              stdout=subprocess.PIPE, text=True)
    print(server.stdout.readline().strip(), file=sys.stderr)
    pids = [int(server.stdout.readline().split()[2]) for _ in range(a.workers)]
    killed = None
    try:
        rng = random.Random(1)
        installs = ["%032x" % rng.getrandbits(128) for _ in range(a.installs)]
        out = multiprocessing.Queue()
        procs = [multiprocessing.Process(target=worker, args=(a.port, installs[i::a.processes], a.seconds, i,
                                                              a.batch, a.interval, out))
                 for i in range(a.processes)]
        t0 = time.monotonic()
        for pr in procs:
            pr.start()
        if a.kill_at is not None:
            time.sleep(a.kill_at)
            killed = pids[0]
            os.kill(killed, signal.SIGKILL)
        results = [out.get() for _ in procs]
        for pr in procs:
            pr.join()
        elapsed = time.monotonic() - t0
    finally:
        server.send_signal(signal.SIGTERM)
        server.wait()
    stored = collector.run_sync(lambda s: s.count(), a.db)
    sent = sum(r["events"] for r in results)
    lat = sorted(x for r in results for x in r["latencies"])
    p50, p99 = lat[len(lat) // 2], lat[int(len(lat) * 0.99)]
    print(f"{collector.describe_db(a.db).split()[0]}, {a.workers} collector process{'es' if a.workers > 1 else ''}"
          f"{f' (one killed at {a.kill_at:g} s)' if killed else ''}, {a.installs} installs, {elapsed:.1f} s: "
          f"{sum(r['batches'] for r in results)} batches, {sent} events acknowledged ({sent / elapsed:.0f}/s), "
          f"{sum(r['refused'] for r in results)} refused or unanswered; latency p50 {p50 * 1000:.1f} ms, "
          f"p99 {p99 * 1000:.1f} ms; stored {stored} ({'nothing lost' if stored == sent else 'MISMATCH'})")
    return 0 if stored == sent else 1


if __name__ == "__main__":
    sys.exit(main())
