#!/usr/bin/env bash
# The installed desktop entry and catalogue data pass the desktop's own validators, with nothing
# to report, not even a pedantic hint; the entry starts the installed program with every selected
# file; and the install leaves the handler of folders as it was. Skipped (77) where the validators
# are not installed.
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
id=$3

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
folders_unclaimed "$prefix/share" "$scratch/folders"
echo "desktop entry and catalogue data: clean; folders left to their handler"
