# Sourced by the install tests: installs the build into a temporary prefix and removes it when the
# test ends, whichever way it ends.
#
# The prefix's name holds a space, as a home folder's may. `cmake --install` records what it
# installed in the build's install_manifest.txt, which the README's uninstall line reads for the
# user's own install: the test puts that file back as it found it.

# shellcheck source=program_fixture.sh
source "$(dirname "${BASH_SOURCE[0]}")/program_fixture.sh"

remove_temporary_install() {
  if [ -e "$scratch/saved_manifest" ]; then
    mv -f -- "$scratch/saved_manifest" "$manifest"
  else
    rm -f -- "$manifest"
  fi
  rm -rf -- "$scratch"
}

# install_into_temporary_prefix CMAKE BUILD_FOLDER: sets scratch (a folder of the test's own),
# prefix (the install inside it) and manifest.
install_into_temporary_prefix() {
  local cmake=$1 build=$2
  manifest=$build/install_manifest.txt
  scratch=$(mktemp -d)
  trap remove_temporary_install EXIT
  trap 'exit 1' TERM INT HUP
  if [ -e "$manifest" ]; then cp -p -- "$manifest" "$scratch/saved_manifest"; fi
  prefix="$scratch/velloran prefix"
  "$cmake" --install "$build" --prefix "$prefix" >/dev/null
}
