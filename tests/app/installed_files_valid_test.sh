#!/usr/bin/env bash
# The installed desktop entry and catalogue data pass the desktop's own validators, with nothing
# to report, not even a pedantic hint; the file managers' actions have the keys they need; each
# starts the installed program with every selected file; and the install leaves the handler of
# folders as it was. Skipped (77) where the validators are not installed.
#   installed_files_valid_test.sh CMAKE BUILD_FOLDER DESKTOP_ID
set -euo pipefail
for tool in desktop-file-validate appstreamcli update-desktop-database xdg-mime; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
# shellcheck source=install_fixture.sh
source "$(dirname "$0")/install_fixture.sh"
# shellcheck source=file_manager_fixture.sh
source "$(dirname "$0")/file_manager_fixture.sh"
install_into_temporary_prefix "$1" "$2"
build=$2 id=$3

report=$(desktop-file-validate "$prefix/share/applications/$id.desktop" 2>&1) ||
  fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"

# A clean run ends on the bare success line; any issue adds a count after it.
appstream_clean() {  # COMMAND FILE_OR_FOLDER
  local report
  report=$(appstreamcli "$1" --no-net --pedantic "$2" 2>&1) || fail "appstreamcli $1: $report"
  [[ $report == *"Validation was successful." ]] || fail "appstreamcli $1: $report"
}
appstream_clean validate "$prefix/share/metainfo/$id.metainfo.xml"
# The tree: the catalogue data together with the desktop entry it launches.
appstream_clean validate-tree "$prefix"

program="$prefix/bin/velloran"
expect_exec "$prefix/share/applications/$id.desktop" "$program"
file_manager_actions_valid "$prefix/share" "$id" "$program"
# A service menu the user owns runs only when it is executable; the package's is root's.
service_menu="$prefix/share/kio/servicemenus/$id.desktop"
if grep -qx 'VELLORAN_SETTINGS_PER_USER:BOOL=ON' "$build/CMakeCache.txt"; then
  [ ! -x "$service_menu" ] || fail "the package build's service menu is executable"
else
  [ -x "$service_menu" ] || fail "the user's service menu is not executable"
fi
folders_unclaimed "$prefix/share" "$scratch/folders"
echo "desktop entry, catalogue data and file manager actions: clean; folders left to their handler"
