#!/usr/bin/env python3
"""Load on a collector from many simulated installs: events per second accepted, latency, and
whether every event sent was stored.

    loadtest.py --db events.db [--installs 1000] [--seconds 60] [--processes 8]

Starts its own collector on 127.0.0.1 with that database, drives it from `processes` worker
processes (each install sends a batch of 10 events at most twice a second), then counts.
"""
import argparse
import http.client
import json
import multiprocessing
import os
import random
import subprocess
import sys
import threading
import time


def worker(port, installs, seconds, seed, out):
    rng = random.Random(seed)
    stats = {"batches": 0, "events": 0, "refused": 0, "latencies": []}
    lock = threading.Lock()
    deadline = time.monotonic() + seconds

    def run(my_installs):
        conn = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
        seqs = {i: 0 for i in my_installs}
        next_at = {i: time.monotonic() + rng.random() for i in my_installs}
        while time.monotonic() < deadline:
            install = min(next_at, key=next_at.get)
            wait = next_at[install] - time.monotonic()
            if wait > 0:
                time.sleep(wait)
            events = []
            for _ in range(10):
                seqs[install] += 1
                s = seqs[install]
                events.append({"id": f"{install}-{s}", "seq": s, "service": "game-analytics", "event": "progression",
                               "time": "2026-12-23T12:00:00.000Z", "status": 1, "statusName": "Start",
                               "progression": f"Level_{1 + s % 12}"})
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
            next_at[install] = time.monotonic() + 0.5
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
    p.add_argument("--installs", type=int, default=1000)
    p.add_argument("--seconds", type=float, default=60)
    p.add_argument("--processes", type=int, default=8)
    p.add_argument("--port", type=int, default=18240)
    a = p.parse_args(argv)
    here = os.path.dirname(os.path.abspath(__file__))
    server = subprocess.Popen([sys.executable, os.path.join(here, "collector.py"), "--db", a.db,
                               "--port", str(a.port)], stdout=subprocess.PIPE, text=True)
    server.stdout.readline()
    try:
        rng = random.Random(1)
        installs = ["%032x" % rng.getrandbits(128) for _ in range(a.installs)]
        out = multiprocessing.Queue()
        procs = [multiprocessing.Process(target=worker, args=(a.port, installs[i::a.processes], a.seconds, i, out))
                 for i in range(a.processes)]
        t0 = time.monotonic()
        for pr in procs:
            pr.start()
        results = [out.get() for _ in procs]
        for pr in procs:
            pr.join()
        elapsed = time.monotonic() - t0
    finally:
        server.terminate()
        server.wait()
    import sqlite3
    stored = sqlite3.connect(a.db).execute("SELECT COUNT(*) FROM events").fetchone()[0]
    sent = sum(r["events"] for r in results)
    lat = sorted(x for r in results for x in r["latencies"])
    p50, p99 = lat[len(lat) // 2], lat[int(len(lat) * 0.99)]
    print(f"{a.installs} installs, {elapsed:.1f} s: {sum(r['batches'] for r in results)} batches, "
          f"{sent} events accepted ({sent / elapsed:.0f}/s), {sum(r['refused'] for r in results)} refused; "
          f"latency p50 {p50 * 1000:.1f} ms, p99 {p99 * 1000:.1f} ms; stored {stored} "
          f"({'nothing lost' if stored == sent else 'MISMATCH'})")
    return 0 if stored == sent else 1


if __name__ == "__main__":
    sys.exit(main())
