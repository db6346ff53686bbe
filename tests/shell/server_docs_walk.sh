#!/usr/bin/env bash
# Walks docs/server-mode.md from an empty machine to two workstations: every
# fenced block tagged `server`, `admin` or `workstation` is run in the order
# of the document, on a throw-away server of scripts/test-server.sh, with
# the document's server "db1" standing for that server. Workstation blocks
# run once for each of two workstations (users of their own), each of
# which must bring the real program up to its menu; an operator loaded into
# the program answers the password prompt and reports the menu.
#   server_docs_walk.sh SOURCE_DIR PROGRAM_DIR OPERATOR_LIBRARY
set -euo pipefail
source_dir="$1"; program_dir="$2"; operator="$3"
doc="$source_dir/docs/server-mode.md"

pgbin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)"
[ -x "$pgbin/initdb" ] || { echo "SKIP: PostgreSQL server programs not found"; exit 77; }

IFS=$'\t' read -r server_dir _ < <("$source_dir/scripts/test-server.sh" start)
work="$(mktemp -d "${TMPDIR:-/tmp}/zorvek-walk.XXXXXX")"
trap '"$source_dir/scripts/test-server.sh" stop "$server_dir"; rm -rf "$work"' EXIT

# The blocks of one place, each as one script, in the document's order.
blocks() {
  awk -v place="$1" '
    /^```/ && inside { inside = 0; print "\x1e"; next }
    /^```sh / { inside = ($2 == place); next }
    inside { print }
  ' "$doc"
}

# A block's text with the document's server and data folder put to the test's.
localised() { sed -e "s|host=db1|host=$server_dir|g" -e "s|/data/|$work/data/|g"; }

# Runs every block of a place in a shell of its own, without a terminal, a
# password prompt answered "secret"; the output goes to $2. $preload is
# loaded into every program the blocks run.
preload=""
run_blocks() {
  local place="$1" log="$2" block
  : > "$log"
  while IFS= read -r -d $'\x1e' block; do
    printf 'secret\nsecret\n' |
      setsid env ${preload:+LD_PRELOAD="$preload"} bash -euo pipefail -c "$(printf '%s\n' "$block" | localised)" \
        >> "$log" 2>&1 || { echo "a $place block failed:"; printf '%s\n' "$block"; cat "$log"; exit 1; }
  done < <(blocks "$place")
}

export PATH="$program_dir:$pgbin:$PATH"

# The server's administrator: the test server's superuser over its socket;
# `sudo -u postgres` stands for being that administrator.
mkdir -p "$work/bin"
printf '#!/bin/sh\n[ "$1" = -u ] && shift 2\nexec "$@"\n' > "$work/bin/sudo"
chmod +x "$work/bin/sudo"
PATH="$work/bin:$PATH" PGHOST="$server_dir" PGUSER=zorvek PGDATABASE=zorvek run_blocks server "$work/server.log"

# The shop's files of last year, as a workstation keeps them, for --copy.
admin_home="$work/admin"
mkdir -p "$admin_home"
HOME="$admin_home" XDG_CONFIG_HOME="$admin_home/.config" zorvek-makedb "$work/data/2025" > /dev/null
HOME="$admin_home" XDG_CONFIG_HOME="$admin_home/.config" run_blocks admin "$work/admin.log"

years="$(psql -h "$server_dir" -U zorvek -d shop -Atc \
  "SELECT string_agg(nspname, ' ' ORDER BY nspname) FROM pg_namespace WHERE nspname ~ '^(master|slip)_'")"
[ "$years" = "master_2026 slip_2026" ] || { echo "the server's years after the admin blocks: $years"; exit 1; }

for n in 1 2; do
  home="$work/workstation$n"
  mkdir -p "$home/run" && chmod 700 "$home/run"
  (
    unset XDG_CONFIG_HOME
    export HOME="$home" XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=offscreen LANG=C.UTF-8
    preload="$operator"
    run_blocks workstation "$work/workstation$n.log"
  )
  grep -qx 'menu:  メニュー' "$work/workstation$n.log" || {
    echo "workstation $n did not reach the menu:"; cat "$work/workstation$n.log"; exit 1; }
  [ "$(cat "$home/zorvek/NENDO" | tr -d '\r')" = 2026 ] || { echo "workstation $n: NENDO is not 2026"; exit 1; }
done
echo "walked $doc: two workstations reached the menu"
