#!/usr/bin/env bash
# A player offline, then online: every event of both runs reaches the collector exactly once.
# Usage: analytics_delivery.sh SOURCE_DIR GAME_BINARY
set -euo pipefail
src="$1"
game="$2"
py=/usr/bin/python3
work="$(mktemp -d)"
collector_pid=""
cleanup() {
  [ -n "$collector_pid" ] && kill "$collector_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
[ -n "${KEEP:-}" ] && trap - EXIT && echo "work: $work"

port="$($py -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
cp -r "$src/content" "$work/content"
$py - "$work/content/settings/Analytics.json" "$port" <<'PY'
import json, sys
path, port = sys.argv[1], sys.argv[2]
s = json.load(open(path))
s["uploadEndpoint"] = f"http://127.0.0.1:{port}/v1/events"
json.dump(s, open(path, "w"), indent=2)
PY
cat > "$work/input.json" <<'JSON'
{"events": [{"at": 1.5, "click": "Core:Canvas/Buttons/Play Button"}]}
JSON
play() {
  "$game" --headless --content "$work/content" --prefs "$work/prefs" --frames 240 \
    --input "$work/input.json" --report "$work/report-$1.json" >/dev/null
}

play offline
waiting="$(wc -l < "$work/prefs/outbox.jsonl")"
if [ "$waiting" -lt 3 ]; then
  echo "FAIL: offline run left $waiting events in the outbox" >&2
  exit 1
fi

$py "$src/tools/collector/collector.py" --db "$work/events.db" --port "$port" > "$work/collector.log" 2>&1 &
collector_pid=$!
for _ in $(seq 100); do
  grep -q listening "$work/collector.log" 2>/dev/null && break
  sleep 0.05
done
play online

recorded=$(cat "$work/prefs/game-analytics.jsonl" "$work/prefs/app-events.jsonl" | wc -l)
$py - "$work/events.db" "$recorded" <<'PY'
import sqlite3, sys
db, recorded = sys.argv[1], int(sys.argv[2])
c = sqlite3.connect(db)
stored = c.execute("SELECT COUNT(*) FROM events").fetchone()[0]
starts = c.execute("SELECT COUNT(*) FROM events WHERE level = 1 AND status = 'Start'").fetchone()[0]
if stored != recorded or starts != 2:
    sys.exit(f"FAIL: recorded {recorded} events on the device, the collector stored {stored} "
             f"(level starts: {starts}, expected 2)")
print(f"ok: {stored} events from an offline and an online run, each stored once")
PY
