# Sourced by the install and package tests: what file managers read from an install's share/
# folder, checked as they read it.
# shellcheck source=program_fixture.sh
source "$(dirname "${BASH_SOURCE[0]}")/program_fixture.sh"

# expect_exec FILE PROGRAM: the file's Exec line starts PROGRAM with every selected path, as
# separate arguments (a path may hold spaces).
expect_exec() {
  local paths=("/a folder/one file.txt" "/a folder/another folder" "/b")
  desktop_command_line "$1" "${paths[@]}"
  local expected=("$2" "${paths[@]}")
  [ "${command_line[*]@Q}" = "${expected[*]@Q}" ] ||
    fail "$1 runs ${command_line[*]@Q}, not ${expected[*]@Q}: $(grep '^Exec=' "$1")"
}

# folder_handler TOOL DESKTOP DATA_DIRS HOME: what TOOL (xdg-mime or gio) answers for the handler
# of folders under the rules of DESKTOP, with XDG_DATA_DIRS set to DATA_DIRS and nothing else set
# but the clean HOME.
folder_handler() {
  local command=(xdg-mime query default inode/directory)
  [ "$1" = xdg-mime ] || command=(gio mime inode/directory)
  env -i PATH=/usr/bin:/bin HOME="$4" XDG_CONFIG_HOME="$4/.config" XDG_DATA_DIRS="$3" \
    XDG_CURRENT_DESKTOP="$2" "${command[@]}" 2>&1
}

# folders_unclaimed SHARE WORK: installing SHARE's desktop files changes nobody's handler of
# folders. With its applications indexed as the package's trigger does, SHARE first on
# XDG_DATA_DIRS gives the same answers from xdg-mime (and gio, where installed) as without it,
# under the rules of each desktop, both on the system as it is and beside a file manager that
# opens folders, which must stay their handler. Prints the answers; works in the empty folder WORK.
folders_unclaimed() {
  local share=$1 work=$2 tools=(xdg-mime) tool desktop base with without label
  command -v gio >/dev/null && tools+=(gio)
  mkdir -p -- "$work/home" "$work/share" "$work/file-manager/applications"
  cp -R -- "$share/applications" "$work/share/"
  cat >"$work/file-manager/applications/test-file-manager.desktop" <<END
[Desktop Entry]
Type=Application
Name=Test File Manager
Exec=/bin/true %U
MimeType=inode/directory;
END
  update-desktop-database "$work/share/applications"
  update-desktop-database "$work/file-manager/applications"
  for base in /usr/local/share:/usr/share "$work/file-manager:/usr/local/share:/usr/share"; do
    for desktop in "" XFCE LXDE GNOME KDE; do
      for tool in "${tools[@]}"; do
        label="$tool, XDG_CURRENT_DESKTOP='$desktop'"
        without=$(folder_handler "$tool" "$desktop" "$base" "$work/home")
        with=$(folder_handler "$tool" "$desktop" "$work/share:$base" "$work/home")
        if [[ $base == "$work"* && $without != *test-file-manager.desktop* ]]; then
          fail "$label does not see the test's file manager: $without"
        fi
        [ "$with" = "$without" ] || fail "$label answers '$with' with $share, '$without' without"
        echo "${base%%:*} $label: ${without//$'\n'/ | }"
      done
    done
  done
}
