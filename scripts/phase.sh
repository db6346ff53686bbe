# phase NAME COMMAND...: runs the command and prints how long it took, so
# a run shows where its time goes.
# Gives the command's status back.
phase() {
  local name="$1" start=$SECONDS status=0
  shift
  "$@" || status=$?
  echo "== $name: $((SECONDS - start)) s" >&2
  return "$status"
}
