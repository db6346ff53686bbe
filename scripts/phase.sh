# phase NAME COMMAND...: runs the command and prints how long it took and
# the processor time its processes used (user and system, all cores), so
# a run shows where its time goes on any machine, busy or not.
# Gives the command's status back.
phase() {
  local name="$1" start=$SECONDS status=0 before
  shift
  phase_processor_ms
  before=$phase_ms
  "$@" || status=$?
  phase_processor_ms
  echo "== $name: $((SECONDS - start)) s, $(( (phase_ms - before + 500) / 1000 )) s of processor" >&2
  return "$status"
}
# Sets phase_ms to the processor time of the shell's finished child
# processes, in ms: the second line of `times`, which runs in this shell
# itself (a subshell, as of $(...), counts children of its own).
phase_processor_ms() {
  local file
  file="$(mktemp)"
  times >"$file"
  phase_ms=$(awk 'NR == 2 {
      total = 0
      for (i = 1; i <= 2; i++) { split($i, t, /[ms]/); total += t[1] * 60 + t[2] }
      printf "%d", total * 1000 }' "$file")
  rm -f "$file"
}
