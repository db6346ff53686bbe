#!/usr/bin/env bash
# Starts a throw-away PostgreSQL server for the server-engine tests, in a
# temporary folder, listening on a unix socket only (no TCP), and prints
# its connection string. Stop it with: test-server.sh stop FOLDER
#   scripts/test-server.sh start   -> prints "FOLDER<TAB>CONNECTION"
set -euo pipefail
pgbin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)"
[ -x "$pgbin/initdb" ] || { echo "PostgreSQL server programs not found (install postgresql)" >&2; exit 1; }
# The server refuses to run as root: it runs as the postgres account then.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
case "${1:-}" in
  start)
    dir="$(mktemp -d "${TMPDIR:-/tmp}/zorvek-pg.XXXXXX")"
    [ "$(id -u)" -eq 0 ] && chown postgres "$dir"
    as_owner "$pgbin/initdb" -D "$dir/data" -U zorvek -A trust -E UTF8 --locale=C.UTF-8 >/dev/null
    as_owner "$pgbin/pg_ctl" -D "$dir/data" -l "$dir/log" -w \
      -o "-c listen_addresses='' -k $dir -c max_connections=300 -c fsync=off -c synchronous_commit=off" \
      start >/dev/null
    as_owner "$pgbin/createdb" -h "$dir" -U zorvek zorvek
    printf '%s\t%s\n' "$dir" "host=$dir user=zorvek dbname=zorvek"
    ;;
  stop)
    dir="${2:?folder}"
    as_owner "$pgbin/pg_ctl" -D "$dir/data" -m fast stop >/dev/null 2>&1 || true
    rm -rf "$dir"
    ;;
  *) echo "usage: $0 start | stop FOLDER" >&2; exit 2 ;;
esac
