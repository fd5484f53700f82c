#!/usr/bin/env bash
# Sets up a Debian 12 machine for Velloran and builds it, to start it, test it or package it.
#   bash scripts/dev.sh start           build and start Velloran
#   bash scripts/dev.sh test            build and run every test, then again built with
#                                       AddressSanitizer and UndefinedBehaviorSanitizer
#   bash scripts/dev.sh fuzz [SECONDS]  build the fuzz targets with clang and run each for
#                                       SECONDS (300 unless given), adding what they find to
#                                       the corpus in tests/fuzz/corpus
#   bash scripts/dev.sh package         build the Debian package velloran_<version>_<arch>.deb
#                                       into the current folder (scripts/package.sh)
set -euo pipefail
started_in=$PWD
cd "$(dirname "$0")/.."

packages=(
  cmake make g++ pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools libgl-dev
  zlib1g-dev
  libqt6svg6
  # The translations: Qt's Linguist tools build them, and Qt's own texts come translated.
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  libgtest-dev
  fonts-liberation
  desktop-file-utils appstream
  # What the tests ask for the handler of folders, as the desktops' own tools answer it.
  xdg-utils libglib2.0-bin
  dpkg-dev lintian
  # The file systems of camera cards, USB sticks and Windows disks, which the tests make on
  # images of their own and mount (as root): FUSE drivers and the tools that format them.
  fuse3 exfat-fuse fusefat ntfs-3g exfatprogs dosfstools e2fsprogs
)

# Only the fuzz command needs clang and its libFuzzer runtime.
fuzz_packages=(clang libclang-rt-14-dev)

install_missing() {
  local missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

build() {  # build folder, extra cmake arguments...
  local folder=$1
  shift
  cmake -S . -B "$folder" -G "Unix Makefiles" "$@" >/dev/null
  cmake --build "$folder" -j "$(nproc)"
}

case "${1:-}" in
  start)
    install_missing "${packages[@]}"
    build build
    exec build/app/velloran
    ;;
  test)
    install_missing "${packages[@]}"
    build build
    QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$(nproc)"
    # The second pass: every test again, built with the sanitizers; any report fails it.
    build build-sanitize -DVELLORAN_SANITIZE=ON
    QT_QPA_PLATFORM=offscreen ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"
    ;;
  fuzz)
    seconds=${2:-300}
    install_missing "${packages[@]}" "${fuzz_packages[@]}"
    build build-fuzz -DVELLORAN_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
    for target in names ini journal; do
      # New inputs go to a scratch folder first; -merge=1 then keeps only the ones that add
      # coverage, so the kept corpus stays small.
      found=$(mktemp -d)
      build-fuzz/tests/fuzz/fuzz_$target -max_total_time="$seconds" -max_len=4096 \
        -print_final_stats=1 -artifact_prefix="tests/fuzz/corpus/$target/crash-" \
        "$found" "tests/fuzz/corpus/$target"
      build-fuzz/tests/fuzz/fuzz_$target -merge=1 "tests/fuzz/corpus/$target" "$found"
      rm -rf "$found"
    done
    ;;
  package)
    install_missing "${packages[@]}"
    bash scripts/package.sh build-package "$started_in"
    ;;
  *)
    echo "usage: bash scripts/dev.sh start|test|fuzz [SECONDS]|package" >&2
    exit 2
    ;;
esac
