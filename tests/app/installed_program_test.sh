#!/usr/bin/env bash
# The installed program: its files where the desktop looks for them, started through its desktop
# entry from another folder, asked to end with SIGTERM, leaves its settings beside its installed
# executable; removing what the install manifest lists then takes away exactly the install.
#   installed_program_test.sh CMAKE BUILD_FOLDER DESKTOP_ID
set -euo pipefail
# shellcheck source=install_fixture.sh
source "$(dirname "$0")/install_fixture.sh"
install_into_temporary_prefix "$1" "$2"
id=$3

installed_files() { (cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }

expected=$(LC_ALL=C sort <<END
bin/velloran
share/applications/$id.desktop
share/icons/hicolor/scalable/apps/$id.svg
share/metainfo/$id.metainfo.xml
END
)
[ "$(installed_files)" = "$expected" ] ||
  fail "installed files differ: $(installed_files | tr '\n' ' ')"
[ -x "$prefix/bin/velloran" ] || fail "the installed program is not executable"

# The desktop entry's Exec value is read as a desktop reads it: once its own escaping is undone
# (\\ and %%), its quoting is the shell's double quoting.
exec_value=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$id.desktop")
exec_value=${exec_value//\\\\/\\}
exec_value=${exec_value//%%/%}
command_line=()
eval "command_line=($exec_value)"
if [ "${#command_line[@]}" -ne 1 ] || [ "${command_line[0]}" != "$prefix/bin/velloran" ]; then
  fail "the desktop entry does not start the installed program: Exec=$exec_value"
fi

elsewhere="$scratch/elsewhere"
mkdir "$elsewhere"
(cd "$elsewhere" && QT_QPA_PLATFORM=offscreen exec "${command_line[@]}") &
pid=$!
stop_program() {
  kill -KILL "$pid" 2>/dev/null || true
  remove_temporary_install
}
trap stop_program EXIT

ended() { [ ! -e "/proc/$pid" ] || grep -q '^State:[[:space:]]*Z' "/proc/$pid/status" 2>/dev/null; }
sigterm=$(kill -l TERM)
# Until the program has set up its handler, SIGTERM would end it before it could save anything.
handles_sigterm() {
  ! ended || fail "the program ended before it was asked to"
  [ "$(readlink "/proc/$pid/exe")" = "$prefix/bin/velloran" ] || return 1
  local caught
  caught=$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$pid/status") || return 1
  [ -n "$caught" ] && (((16#$caught >> (sigterm - 1)) & 1))
}

wait_until 30 handles_sigterm || fail "the program did not set up its SIGTERM handler"
kill -TERM "$pid"
wait_until 30 ended || fail "the program did not end on SIGTERM"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"

settings="$prefix/bin/velloran.ini"
[ -f "$settings" ] || fail "no settings file beside the installed executable"
grep -qx '\[Rename\]' "$settings" || fail "no [Rename] section in: $(cat "$settings")"
grep -qx 'BaseNumber=1' "$settings" || fail "no starting number in: $(cat "$settings")"
[ -z "$(ls -A "$elsewhere")" ] || fail "the program wrote into its working folder"

# The uninstall: every file the manifest lists goes; the user's settings stay.
xargs -d '\n' rm -f -- <"$manifest"
[ "$(installed_files)" = "bin/velloran.ini" ] ||
  fail "uninstall left or removed the wrong files: $(installed_files | tr '\n' ' ')"
echo "installed program: files, desktop entry, settings on SIGTERM and uninstall all as expected"
