#!/usr/bin/env bash
# Builds the Debian package of Velloran for every user of the machine: the program built with its
# settings kept per user and with Debian's hardening flags, then packaged by CPack. Prints the
# package's path. Two builds of the same sources give the same package, byte for byte, whatever
# their build folders.
#   bash scripts/package.sh BUILD_FOLDER OUTPUT_FOLDER
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: bash scripts/package.sh BUILD_FOLDER OUTPUT_FOLDER" >&2; exit 2; }
source_folder=$(cd "$(dirname "$0")/.." && pwd -P)
build=$1
output=$2

# The one time the package holds, unless the caller gives one: the time of the last commit, or
# outside a checkout of its own the release date at the top of the project. CPack stamps every
# file and member of the package with it, and Qt's resource compiler the resources it stores.
if [ -z "${SOURCE_DATE_EPOCH:-}" ] &&
  [ "$(git -C "$source_folder" rev-parse --show-toplevel 2>/dev/null)" = "$source_folder" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$source_folder" log -1 --format=%ct 2>/dev/null) || true
fi
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  release_date=$(sed -n 's/^set(VELLORAN_RELEASE_DATE "\(.*\)")$/\1/p' \
    "$source_folder/CMakeLists.txt")
  SOURCE_DATE_EPOCH=$(date -u -d "$release_date" +%s)
fi
export SOURCE_DATE_EPOCH
# The modes of the package's folders and members follow the umask, as in Debian's own builds.
umask 022

# Debian's flags alone (build type None), every hardening feature on. No debugging information:
# the package's program is stripped, and leaving it out halves the build's time. Asked from the
# source folder, as Debian's builds ask: the flags then map its path to "." in what the compiler
# records.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g
flags() { (cd "$source_folder" && dpkg-buildflags --get "$1"); }
cmake -S "$source_folder" -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=None \
  -DVELLORAN_SETTINGS_PER_USER=ON \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
# Qt's resource compiler writes the time into the sources it makes, and make would not run it again
# for another time alone: those sources are made anew for every package.
find "$build" -path '*/.rcc/qrc_*.cpp' -type f -delete
# The package holds the program alone: the tests and benchmarks need not be built.
cmake --build "$build" -j "$(nproc)" --target velloran >&2
rm -f -- "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
mkdir -p -- "$output"
for package in "$build"/*.deb; do
  mv -f -- "$package" "$output/"
  echo "$output/${package##*/}"
done
