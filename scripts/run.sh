#!/usr/bin/env bash
# Sets up and starts Zorvek on this machine: packages, build, a data folder
# with the empty databases (first run), then the program in that folder.
#   DATA=~/zorvek-data scripts/run.sh
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
data="${DATA:-$HOME/zorvek-data}"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" -DZORVEK_TESTS=OFF -DZORVEK_BENCH=OFF
mkdir -p "$data"
# A new data folder gets the installation's empty databases; the program's
# first-run set-up then moves them into the year folder.
if ! ls "$data" | grep -qiE '^(nendo|pathmaster)$'; then
  "$here/build/zorvek-makedb" "$data" "$here/schema" "$("$here/scripts/postal-data.sh")"
fi
# The spreadsheet templates the program fills; ones already there are kept.
"$here/build/zorvek-templates" --keep "$data/Prt"
cd "$data"
exec "$here/build/zorvek"
