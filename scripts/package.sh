#!/usr/bin/env bash
# Builds the Debian package of Velloran for every user of the machine: the program built with its
# settings kept per user and with Debian's hardening flags, then packaged by CPack. Prints the
# package's path.
#   bash scripts/package.sh BUILD_FOLDER OUTPUT_FOLDER
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: bash scripts/package.sh BUILD_FOLDER OUTPUT_FOLDER" >&2; exit 2; }
source_folder=$(cd "$(dirname "$0")/.." && pwd)
build=$1
output=$2

# Debian's flags alone (build type None), every hardening feature on. No debugging information:
# the package's program is stripped, and leaving it out halves the build's time.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g
flags() { dpkg-buildflags --get "$1"; }
cmake -S "$source_folder" -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=None \
  -DVELLORAN_SETTINGS_PER_USER=ON \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
# The package holds the program alone: the tests and benchmarks need not be built.
cmake --build "$build" -j "$(nproc)" --target velloran >&2
rm -f -- "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
mkdir -p -- "$output"
for package in "$build"/*.deb; do
  mv -f -- "$package" "$output/"
  echo "$output/${package##*/}"
done
