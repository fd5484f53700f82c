#!/usr/bin/env bash
# Sets up a Debian 12 machine for Velloran, builds it, and starts it or runs every test.
#   bash scripts/dev.sh start   build and start Velloran
#   bash scripts/dev.sh test    build and run every test
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake make g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libqt6svg6
  libgtest-dev
  fonts-liberation
  desktop-file-utils appstream
)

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
    ;;
  *)
    echo "usage: bash scripts/dev.sh start|test" >&2
    exit 2
    ;;
esac
