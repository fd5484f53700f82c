# Sourced by the tests that start the program as a desktop would and end it as the system does.
# shellcheck disable=SC2154  # pid and program are the caller's, as said below

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Bounded wait on a condition, checked every 20 ms: wait_until SECONDS COMMAND...
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.02
  done
}

# desktop_command_line FILE [PATH...]: sets command_line to the command that the one Exec line of a
# desktop entry (or of a file manager's action) runs on the given paths, as a desktop reads it: the
# value's own escaping undone (\\), its quoting the shell's double quoting, %F given every PATH
# (dropped without one), and %% a plain %.
desktop_command_line() {
  local entry=$1 value word words=()
  shift
  [ "$(grep -c '^Exec=' "$entry")" -eq 1 ] || fail "$entry has not one Exec line"
  value=$(sed -n 's/^Exec=//p' "$entry")
  value=${value//\\\\/\\}
  eval "words=($value)"
  command_line=()
  for word in "${words[@]}"; do
    case $word in
      %F) command_line+=("$@") ;;
      *) command_line+=("${word//%%/%}") ;;
    esac
  done
}

# The program started in the background: the caller sets pid to its process id and program to
# its executable.
ended() { [ ! -e "/proc/$pid" ] || grep -q '^State:[[:space:]]*Z' "/proc/$pid/status" 2>/dev/null; }

# Until the program has set up its handler, SIGTERM would end it before it could save anything.
handles_sigterm() {
  ! ended || fail "the program ended before it was asked to"
  [ "$(readlink "/proc/$pid/exe")" = "$program" ] || return 1
  local caught sigterm
  sigterm=$(kill -l TERM)
  caught=$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$pid/status") || return 1
  [ -n "$caught" ] && (((16#$caught >> (sigterm - 1)) & 1))
}

# Asks the program to end as the system does, which closes its window the normal way, and waits
# until it has ended, successfully.
end_with_sigterm() {
  wait_until 30 handles_sigterm || fail "the program did not set up its SIGTERM handler"
  kill -TERM "$pid"
  wait_until 30 ended || fail "the program did not end on SIGTERM"
  local status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}
