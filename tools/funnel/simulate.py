#!/usr/bin/env python3
"""Simulated players for the funnel and the collector: each install plays the levels in order
with a skill of its own and sends the game's own progression events in batches.

    simulate.py --url http://127.0.0.1:8080/v1/events --players 300 --levels 12 [--seed 1]

A player clears level n with a chance that falls with n and rises with skill, may give up after
failures, and retries otherwise.
"""
import argparse
import http.client
import json
import random
import sys
import urllib.parse


def play(rng, install, levels):
    skill = rng.choice([0.55, 0.7, 0.85, 0.95])  # a few kinds of player
    events, seq = [], 0

    def add(status, level):
        nonlocal seq
        seq += 1
        events.append({"id": f"{install}-{seq}", "seq": seq, "service": "game-analytics", "event": "progression",
                       "time": f"2026-12-23T12:{seq // 60 % 60:02d}:{seq % 60:02d}.000Z",
                       "status": {"Start": 1, "Complete": 2, "Fail": 3}[status], "statusName": status,
                       "progression": f"Level_{level}"})

    for level in range(1, levels + 1):
        clear = max(0.05, min(0.98, skill - 0.035 * level + (0.2 if level <= 2 else 0)))
        while True:
            add("Start", level)
            if rng.random() < clear:
                add("Complete", level)
                break
            add("Fail", level)
            if rng.random() < 0.3:
                return events
        if rng.random() < 0.06:  # some players simply stop
            return events
    return events


def send(url, install, events, batch=50):
    u = urllib.parse.urlsplit(url)
    conn = http.client.HTTPConnection(u.hostname, u.port or 80, timeout=10)
    for i in range(0, len(events), batch):
        body = json.dumps({"install": install, "events": events[i:i + batch]})
        conn.request("POST", u.path, body=body, headers={"Content-Type": "application/json"})
        r = conn.getresponse()
        r.read()
        if r.status != 200:
            raise SystemExit(f"simulate: the collector answered {r.status}")
    conn.close()


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--url", required=True)
    p.add_argument("--players", type=int, default=300)
    p.add_argument("--levels", type=int, default=12)
    p.add_argument("--seed", type=int, default=1)
    a = p.parse_args(argv)
    rng = random.Random(a.seed)
    total = 0
    for _ in range(a.players):
        install = "%032x" % rng.getrandbits(128)
        events = play(rng, install, a.levels)
        send(a.url, install, events)
        total += len(events)
    print(f"simulate: {a.players} players sent {total} events")
    return 0


if __name__ == "__main__":
    sys.exit(main())
