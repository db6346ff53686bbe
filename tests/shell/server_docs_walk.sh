#!/usr/bin/env bash
# Walks docs/server-mode.md from an empty machine to two workstations: every
# fenced block tagged `server`, `admin` or `workstation` is run, one after
# the other in the order of the document, on a throw-away server of
# scripts/test-server.sh, with the document's server "db1" standing for that
# server. Where the document offers two ways of putting the shop's year on
# the server, a block names its way as a third word (`files`: the shop's
# files copied; `new`: an empty year made), and the document is walked once
# for each way, on a server of its own. The server asks the role `shop` for
# its password over its socket, as it asks the workstations over the
# network. A workstation block runs once for each of two workstations
# (users of their own); each time the real program starts, an operator
# loaded into it answers the password prompt and reports the menu, which
# must come up. Untagged blocks show other ways and are not run. The
# blocks of "Back to files" run on machines that reach no server: the
# server is stopped before them, and each workstation's NENDO names
# another year than its backup's (as after `--workstation ... 2026`), so
# the steps must set it themselves for the start on files to come up.
#   server_docs_walk.sh SOURCE_DIR PROGRAM_DIR OPERATOR_LIBRARY
set -euo pipefail
source_dir="$1"; program_dir="$2"; operator="$3"
doc="$source_dir/docs/server-mode.md"

pgbin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)"
[ -x "$pgbin/initdb" ] || { echo "SKIP: PostgreSQL server programs not found"; exit 77; }

# The server's own programs run as the account that owns its folder.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

# The blocks of the document for one way, in order, each as
# "PLACE<tab>SECTION<newline>TEXT", SECTION the heading of its "##" section.
blocks() {
  awk -v way="$1" '
    /^## / && !inside { section = substr($0, 4) }
    /^```/ && inside { inside = 0; print "\x1e"; next }
    /^```sh / && ($2 == "server" || $2 == "admin" || $2 == "workstation") && ($3 == "" || $3 == way) {
      inside = 1; print $2 "\t" section; next
    }
    inside { print }
  ' "$doc"
}
files_section="Back to files"

server_dir=""; work=""
clean_up() {
  [ -z "$server_dir" ] || "$source_dir/scripts/test-server.sh" stop "$server_dir"
  [ -z "$work" ] || rm -rf "$work"
  server_dir=""; work=""
}
trap clean_up EXIT

# A block's text with the document's server and data folder put to the test's.
localised() {
  sed -e "s|host=db1|host=$server_dir|g" -e "s|db1:5432:|$server_dir:5432:|g" -e "s|/data/|$work/data/|g"
}

# Runs a block in a shell of its own, without a terminal, a password
# prompt answered "secret", appending its output to $2.
run_block() {
  local text="$1" log="$2"
  printf 'secret\nsecret\n' |
    setsid bash -euo pipefail -c "$(printf '%s\n' "$text" | localised)" >> "$log" 2>&1 ||
    { echo "a block failed:"; printf '%s\n' "$text"; cat "$log"; exit 1; }
}

# The server holds the one year the guide puts there.
server_years() {
  local years
  years="$(psql -h "$server_dir" -U zorvek -d shop -Atc \
    "SELECT string_agg(nspname, ' ' ORDER BY nspname) FROM pg_namespace WHERE nspname ~ '^(master|slip)_'")"
  [ "$years" = "master_2025 slip_2025" ] || { echo "$1: the server's years before going back to files: $years"; exit 1; }
}

walk() {
  local way="$1"
  IFS=$'\t' read -r server_dir _ < <("$source_dir/scripts/test-server.sh" start)
  [ -n "${server_dir:-}" ] || { echo "the test server did not start"; exit 1; }
  work="$(mktemp -d "${TMPDIR:-/tmp}/zorvek-walk.XXXXXX")"

  # The role `shop` logs in with its password, over the socket too (the
  # superuser of the test server keeps its trust).
  local hba="$server_dir/data/pg_hba.conf"
  { echo 'local shop shop scram-sha-256'; cat "$hba"; } > "$work/hba" && cat "$work/hba" > "$hba"
  as_owner "$pgbin/pg_ctl" -D "$server_dir/data" reload > /dev/null

  # The server's administrator: the test server's superuser over its socket;
  # `sudo -u postgres` stands for being that administrator, and restarting
  # the system's service for restarting the test server.
  mkdir -p "$work/bin"
  printf '#!/bin/sh\n[ "$1" = -u ] && shift 2\nexec "$@"\n' > "$work/bin/sudo"
  cat > "$work/bin/systemctl" <<SCRIPT
#!/bin/sh
[ "\$1" = restart ] || exit 1
if [ "\$(id -u)" -eq 0 ]; then set -- runuser -u postgres --; else set --; fi
exec "\$@" "$pgbin/pg_ctl" -D "$server_dir/data" -l "$server_dir/log" -w -m fast restart > /dev/null
SCRIPT
  chmod +x "$work/bin/sudo" "$work/bin/systemctl"

  # The shop's files of 2025, as a workstation working with files keeps
  # them, for --copy; and the same two files as a backup of 2025 in each
  # workstation's folder, for "back to files".
  local admin_home="$work/admin" n home
  mkdir -p "$admin_home"
  HOME="$admin_home" XDG_CONFIG_HOME="$admin_home/.config" zorvek-makedb "$work/data/2025" > /dev/null
  sqlite3 "$work/data/2025/MASTER.MDB" "UPDATE Com SET Kaisya = '山田商店', SKai = '20250401', EKai = '20260331'"
  for n in 1 2; do
    home="$work/workstation$n"
    mkdir -p "$home/run" "$home/zorvek" && chmod 700 "$home/run"
    cp "$work/data/2025/MASTER.MDB" "$home/zorvek/MAST2025.MDB"
    cp "$work/data/2025/SLIP.MDB" "$home/zorvek/SLIP2025.MDB"
    : > "$work/workstation$n.log"
  done

  local block head place section text on_files=""
  while IFS= read -r -d $'\x1e' block; do
    block="${block#$'\n'}"
    head="${block%%$'\n'*}"
    place="${head%%$'\t'*}"
    section="${head#*$'\t'}"
    text="${block#*$'\n'}"
    if [ "$section" = "$files_section" ] && [ -z "$on_files" ]; then
      on_files=1
      server_years "$way"
      as_owner "$pgbin/pg_ctl" -D "$server_dir/data" -m fast -w stop > /dev/null
      for n in 1 2; do printf '2026\r\n' > "$work/workstation$n/zorvek/NENDO"; done
    fi
    case "$place" in
      server)
        PATH="$work/bin:$PATH" PGHOST="$server_dir" PGUSER=zorvek PGDATABASE=zorvek \
          run_block "$text" "$work/server.log" ;;
      admin)
        HOME="$admin_home" XDG_CONFIG_HOME="$admin_home/.config" run_block "$text" "$work/admin.log" ;;
      workstation)
        for n in 1 2; do
          home="$work/workstation$n"
          (
            unset XDG_CONFIG_HOME PGHOST PGUSER PGDATABASE PGPASSWORD
            export HOME="$home" XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=offscreen LANG=C.UTF-8
            export LD_PRELOAD="$operator"
            run_block "$text" "$work/workstation$n.log"
          )
        done ;;
    esac
  done < <(blocks "$way")
  [ -n "$on_files" ] || { echo "$way: no block of \"$files_section\" was walked"; exit 1; }

  local log menus
  for n in 1 2; do
    log="$work/workstation$n.log"
    menus="$(grep -cx 'menu:  メニュー' "$log" || true)"
    [ "$menus" -eq 2 ] || { echo "$way: workstation $n reached the menu $menus times, not 2:"; cat "$log"; exit 1; }
    [ "$(tr -d '\r' < "$work/workstation$n/zorvek/NENDO")" = 2025 ] || { echo "$way: workstation $n: NENDO is not 2025"; exit 1; }
  done
  clean_up
  echo "walked $doc the way \"$way\": two workstations reached the menu on the server and again on files, the server stopped"
}

export PATH="$program_dir:$pgbin:$PATH"
for way in files new; do
  grep -Eq "^\`\`\`sh (server|admin|workstation) $way\$" "$doc" || { echo "no block of the way \"$way\""; exit 1; }
  walk "$way"
done
