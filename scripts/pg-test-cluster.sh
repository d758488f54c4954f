#!/usr/bin/env bash
# A throw-away PostgreSQL for the collector's tests and load runs: a cluster in a temporary folder,
# reached only through a socket in that folder, and gone again after `stop`.
# Usage: scripts/pg-test-cluster.sh start INFO_FILE   writes the connection string to INFO_FILE
#        scripts/pg-test-cluster.sh stop INFO_FILE    stops the cluster and removes its folder
# PG_FSYNC=on keeps it as safe as a real server (load runs); tests go without.
# PostgreSQL refuses to run as root; as root the cluster runs as the user `nobody`.
set -euo pipefail
action="${1:-}"
info="${2:-}"
if [ -z "$action" ] || [ -z "$info" ]; then
  echo "usage: $0 start|stop INFO_FILE" >&2
  exit 2
fi
bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u nobody -- "$@"
  else
    "$@"
  fi
}

case "$action" in
  start)
    if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
      echo "pg-test-cluster: no PostgreSQL server installed (scripts/setup.sh test installs it)" >&2
      exit 1
    fi
    # A short path of its own: the socket's name must fit in 107 bytes.
    dir="$(mktemp -d /tmp/fc-pg.XXXXXX)"
    chmod 755 "$dir"
    mkdir "$dir/data"
    [ "$(id -u)" -eq 0 ] && chown nobody "$dir" "$dir/data"
    if ! as_owner "$bin/initdb" -D "$dir/data" -U collector --auth=trust -E UTF8 --locale=C.UTF-8 \
      >"$dir/initdb.log" 2>&1; then
      cat "$dir/initdb.log" >&2
      rm -rf "$dir"
      exit 1
    fi
    if ! as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-c listen_addresses='' -k $dir -c fsync=${PG_FSYNC:-off} -c max_connections=200" start >/dev/null; then
      cat "$dir/server.log" >&2
      rm -rf "$dir"
      exit 1
    fi
    mkdir -p "$(dirname "$info")"
    echo "host=$dir dbname=postgres user=collector" >"$info"
    echo "pg-test-cluster: PostgreSQL up in $dir" >&2
    ;;
  stop)
    [ -f "$info" ] || exit 0
    dir="$(sed -n 's/^host=\([^ ]*\) .*/\1/p' "$info")"
    rm -f "$info"
    case "$dir" in /tmp/fc-pg.*) ;; *) exit 0 ;; esac
    if [ -d "$dir/data" ]; then
      as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
    ;;
  *)
    echo "usage: $0 start|stop INFO_FILE" >&2
    exit 2
    ;;
esac
