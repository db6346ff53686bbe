# phase NAME COMMAND...: runs the command and prints how long it took, so
# a run shows where its time goes.
phase() {
  local name="$1" start=$SECONDS
  shift
  "$@"
  echo "== $name: $((SECONDS - start)) s" >&2
}
