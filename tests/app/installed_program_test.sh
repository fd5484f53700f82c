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
share/file-manager/actions/$id.desktop
share/icons/hicolor/scalable/apps/$id.svg
share/kio/servicemenus/$id.desktop
share/metainfo/$id.metainfo.xml
share/nemo/actions/$id.nemo_action
END
)
[ "$(installed_files)" = "$expected" ] ||
  fail "installed files differ: $(installed_files | tr '\n' ' ')"
[ -x "$prefix/bin/velloran" ] || fail "the installed program is not executable"

# Started from the menu, as its desktop entry starts it without files (the installed files test
# checks the entry with files).
entry="$prefix/share/applications/$id.desktop"
desktop_command_line "$entry"

elsewhere="$scratch/elsewhere"
mkdir "$elsewhere"
program="$prefix/bin/velloran"
(cd "$elsewhere" && QT_QPA_PLATFORM=offscreen exec "${command_line[@]}") &
pid=$!
stop_program() {
  kill -KILL "$pid" 2>/dev/null || true
  remove_temporary_install
}
trap stop_program EXIT
end_with_sigterm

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
