# Sourced by the install and package tests: what file managers read from an install's share/
# folder, the "Rename with Velloran" actions and the handler of folders, checked as those file
# managers read them.
# shellcheck source=program_fixture.sh
source "$(dirname "${BASH_SOURCE[0]}")/program_fixture.sh"

# key_value FILE GROUP KEY: prints the value of KEY in [GROUP]; fails when either is missing.
key_value() {
  awk -v group="[$2]" -v key="$3" '
    /^\[/ { in_group = ($0 == group); next }
    in_group && index($0, key "=") == 1 { print substr($0, length(key) + 2); found = 1; exit }
    END { exit !found }' "$1" || fail "$1 has no $3 in [$2]"
}

# expect_key FILE GROUP KEY VALUE
expect_key() {
  local value
  value=$(key_value "$1" "$2" "$3")
  [ "$value" = "$4" ] || fail "$1: [$2] $3 is '$value', not '$4'"
}

# expect_in_list FILE GROUP KEY ITEM: the ;-separated list KEY holds ITEM.
expect_in_list() {
  local value
  value=$(key_value "$1" "$2" "$3")
  [[ ";$value;" == *";$4;"* ]] || fail "$1: [$2] $3 ($value) does not hold $4"
}

# key_file_well_formed FILE: the syntax every one of these files shares (the key files of the
# desktop entry format): a group first, then only groups, key=value lines, comments and blank
# lines, with no group or key twice.
key_file_well_formed() {
  local problems
  problems=$(awk '
    /^[[:space:]]*$/ || /^#/ { next }
    /^\[[^][]+\]$/ { group = $0; if (groups[group]++) print "group " $0 " twice"; next }
    group != "" && /^[A-Za-z0-9-]+(\[[^]=]+\])?=/ {
      key = substr($0, 1, index($0, "=") - 1)
      if (keys[group, key]++) print "key " key " twice in " group
      next
    }
    { print "line " NR ": " $0 }' "$1")
  [ -z "$problems" ] || fail "$1 is not a well-formed key file: $problems"
}

# expect_exec FILE PROGRAM: the file's Exec line starts PROGRAM with every selected path, as
# separate arguments (a path may hold spaces).
expect_exec() {
  local paths=("/a folder/one file.txt" "/a folder/another folder" "/b")
  desktop_command_line "$1" "${paths[@]}"
  local wanted=("$2" "${paths[@]}")
  [ "${command_line[*]@Q}" = "${wanted[*]@Q}" ] ||
    fail "$1 runs ${command_line[*]@Q}, not ${wanted[*]@Q}: $(grep '^Exec=' "$1")"
}

# file_manager_actions_valid SHARE DESKTOP_ID PROGRAM: the three "Rename with Velloran" actions
# under SHARE have the keys their file managers need, take files and folders alike, several at
# once, and start PROGRAM with the selection.
file_manager_actions_valid() {
  local share=$1 id=$2 program=$3 file action profile
  local name="Rename with Velloran"

  # Dolphin and Konqueror (KIO, KDE Frameworks 5.85 and later): a desktop file of type Service
  # whose actions show for the types MimeType lists; all/all takes files and folders alike.
  file="$share/kio/servicemenus/$id.desktop"
  key_file_well_formed "$file"
  expect_key "$file" "Desktop Entry" Type Service
  expect_in_list "$file" "Desktop Entry" MimeType all/all
  expect_key "$file" "Desktop Entry" X-KDE-Protocols file
  action=$(key_value "$file" "Desktop Entry" Actions)
  action=${action%;}
  [[ -n $action && $action != *";"* ]] || fail "$file lists other actions: $action"
  expect_key "$file" "Desktop Action $action" Name "$name"
  expect_key "$file" "Desktop Action $action" Icon "$id"
  expect_exec "$file" "$program"

  # Nemo: a [Nemo Action] group; Extensions=any takes files and folders, notnone one or more.
  file="$share/nemo/actions/$id.nemo_action"
  key_file_well_formed "$file"
  expect_key "$file" "Nemo Action" Active true
  expect_key "$file" "Nemo Action" Name "$name"
  expect_key "$file" "Nemo Action" Selection notnone
  expect_in_list "$file" "Nemo Action" Extensions any
  expect_key "$file" "Nemo Action" Quote double
  expect_key "$file" "Nemo Action" Icon-Name "$id"
  expect_exec "$file" "$program"

  # The file-manager actions of PCManFM, PCManFM-Qt and caja-actions: an Action with one profile,
  # whose conditions take any local file or folder, one or more.
  file="$share/file-manager/actions/$id.desktop"
  key_file_well_formed "$file"
  expect_key "$file" "Desktop Entry" Type Action
  expect_key "$file" "Desktop Entry" Name "$name"
  expect_key "$file" "Desktop Entry" Icon "$id"
  profile=$(key_value "$file" "Desktop Entry" Profiles)
  profile=${profile%;}
  [[ -n $profile && $profile != *";"* ]] || fail "$file lists other profiles: $profile"
  expect_in_list "$file" "X-Action-Profile $profile" MimeTypes all/all
  expect_in_list "$file" "X-Action-Profile $profile" Schemes file
  expect_key "$file" "X-Action-Profile $profile" SelectionCount ">0"
  expect_exec "$file" "$program"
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
