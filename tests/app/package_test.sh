#!/usr/bin/env bash
# The Debian package, built as scripts/package.sh builds it: named after the version record, with
# dependencies worked out from the program, its files where a system-wide install puts them, and
# nothing for lintian to report as an error or a warning; its desktop entry and file manager actions
# start the installed program with the selected files, and leave the handler of folders as it was.
# Its program, unpacked and started as the desktop entry starts it with a home folder of the test's
# own, keeps its settings under that home's .config (or under XDG_CONFIG_HOME when that is
# absolute) and writes nowhere else. A second build, from scratch in a folder of another name and
# depth, gives the same package byte for byte, all of it stamped with the last commit's time.
# Skipped (77) where the packaging tools are not installed.
#   package_test.sh SOURCE_FOLDER PACKAGE_BUILD_FOLDER VERSION DESKTOP_ID
set -euo pipefail
for tool in ar cpack dpkg-buildflags dpkg-deb dpkg-shlibdeps lintian update-desktop-database \
  xdg-mime; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
# shellcheck source=file_manager_fixture.sh
source "$(dirname "$0")/file_manager_fixture.sh"
source_folder=$(cd "$1" && pwd -P) build=$2 version=$3 id=$4

scratch=$(mktemp -d)
pid=
remove_scratch() {
  [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true
  rm -rf -- "$scratch"
}
trap remove_scratch EXIT
trap 'exit 1' TERM INT HUP

bash "$source_folder/scripts/package.sh" "$build" "$scratch/out" >"$scratch/package.log" 2>&1 ||
  fail "the package build failed: $(tail -n 20 "$scratch/package.log")"
package="$scratch/out/velloran_${version}_$(dpkg --print-architecture).deb"
made=$(cd "$scratch/out" && echo *)
[ "$made" = "${package##*/}" ] || fail "the package build made $made, not ${package##*/}"

# package_differences A B: where two packages differ: the files whose contents differ, then the
# members' and files' names, modes, owners and times.
package_differences() {
  mkdir -p -- "$scratch/compare"
  dpkg-deb -R "$1" "$scratch/compare/first"
  dpkg-deb -R "$2" "$scratch/compare/second"
  diff -rq "$scratch/compare/first" "$scratch/compare/second"
  diff <(ar tv "$1") <(ar tv "$2")
  local part
  for part in --ctrl-tarfile --fsys-tarfile; do
    diff <(dpkg-deb "$part" "$1" | tar -tv --full-time) \
      <(dpkg-deb "$part" "$2" | tar -tv --full-time)
  done
}
again="$scratch/again/build folder"
mkdir -p -- "$again"
bash "$source_folder/scripts/package.sh" "$again" "$scratch/again/out" >"$scratch/again.log" 2>&1 ||
  fail "the second package build failed: $(tail -n 20 "$scratch/again.log")"
if ! cmp -- "$package" "$scratch/again/out/${package##*/}"; then
  fail "two builds of the same sources differ: $(
    package_differences "$package" "$scratch/again/out/${package##*/}" 2>&1 | head -n 40)"
fi

# lintian exits 0 on warnings: its report is read line by line.
report=$(lintian "$package" 2>&1) || fail "lintian failed: $report"
if grep -E '^(E|W): ' <<<"$report"; then fail "lintian reports the errors or warnings above"; fi

field() { dpkg-deb --field "$package" "$1"; }
[ "$(field Version)" = "$version" ] || fail "the package's version is $(field Version)"
# The libraries the program links come from dpkg-shlibdeps; the SVG plugin and the font that
# stands in for Arial are named by hand.
for dependency in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 fonts-liberation; do
  [[ ", $(field Depends)," == *", $dependency"[\ ,]* ]] ||
    fail "the package does not depend on $dependency: $(field Depends)"
done

root="$scratch/root"
dpkg-deb -x "$package" "$root"
packaged_files() { (cd "$root" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }
expected=$(LC_ALL=C sort <<END
usr/bin/velloran
usr/share/applications/$id.desktop
usr/share/doc/velloran/changelog.gz
usr/share/doc/velloran/copyright
usr/share/file-manager/actions/$id.desktop
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/kio/servicemenus/$id.desktop
usr/share/man/man1/velloran.1.gz
usr/share/metainfo/$id.metainfo.xml
usr/share/nemo/actions/$id.nemo_action
END
)
[ "$(packaged_files)" = "$expected" ] ||
  fail "the package holds other files: $(packaged_files | tr '\n' ' ')"

# Every file and folder carries one time; for sources that are a checkout of their own, with no
# time given, the last commit's.
times=$(find "$root" -mindepth 1 -exec stat -c %Y {} + | sort -u)
[ "$(wc -l <<<"$times")" -eq 1 ] || fail "the package's files carry several times: $times"
if [ -z "${SOURCE_DATE_EPOCH:-}" ] &&
  [ "$(git -C "$source_folder" rev-parse --show-toplevel 2>/dev/null)" = "$source_folder" ]; then
  commit_time=$(git -C "$source_folder" log -1 --format=%ct)
  [ "$times" = "$commit_time" ] || fail "the package's time is $times, not $commit_time"
fi

expect_exec "$root/usr/share/applications/$id.desktop" /usr/bin/velloran
file_manager_actions_valid "$root/usr/share" "$id" /usr/bin/velloran
folders_unclaimed "$root/usr/share" "$scratch/folders"
program="$root/usr/bin/velloran"

# run_program CONFIG_HOME_VALUE EXPECTED_SETTINGS: starts the unpacked program in a folder of its
# own with a new, empty home folder, XDG_CONFIG_HOME unset when CONFIG_HOME_VALUE is "-", ends
# it, and checks that the one settings file written anywhere in the test's folder is
# EXPECTED_SETTINGS, in folders open to the user alone.
run_program() {
  local config_home=$1 expected_settings=$2 environment=(env -u XDG_CONFIG_HOME)
  rm -rf -- "$home" "$elsewhere" "$scratch/config"
  mkdir -- "$home" "$elsewhere"
  [ "$config_home" = "-" ] || environment+=("XDG_CONFIG_HOME=$config_home")
  (cd "$elsewhere" &&
    exec "${environment[@]}" HOME="$home" QT_QPA_PLATFORM=offscreen "$program") &
  pid=$!
  end_with_sigterm
  pid=

  local written
  written=$(find "$scratch" -name '*.ini')
  [ "$written" = "$expected_settings" ] ||
    fail "XDG_CONFIG_HOME=$config_home: settings written to '$written', not $expected_settings"
  grep -qx '\[Rename\]' "$written" || fail "no [Rename] section in: $(cat "$written")"
  grep -qx 'BaseNumber=1' "$written" || fail "no starting number in: $(cat "$written")"
  local folder=${written%/*}
  for folder in "$folder" "${folder%/*}"; do
    [ "$(stat -c %a "$folder")" = 700 ] || fail "$folder is open to others"
  done
  [ -z "$(ls -A "$elsewhere")" ] || fail "the program wrote into its working folder"
  [ "$(packaged_files)" = "$expected" ] || fail "the program wrote beside itself"
}
# A home folder's name may hold a space and letters beyond ASCII.
home="$scratch/home "$'\xc3\xa9'
elsewhere="$scratch/elsewhere"
run_program - "$home/.config/velloran/velloran.ini"
run_program "relative/config" "$home/.config/velloran/velloran.ini"
run_program "$scratch/config" "$scratch/config/velloran/velloran.ini"
echo "package: built twice the same, lintian clean, settings written under the user's" \
  "configuration folder only"
