#!/usr/bin/env bash
# Times the real program's start, from launch to its window on screen, with a hung FUSE mount on
# the system against the same mount answering: an exFAT image mounted through exfat-fuse whose
# driver is stopped (SIGSTOP) for every other round. The program starts in a folder of its own,
# elsewhere. Everything happens in a private mount namespace under a display of its own (Xvfb and
# openbox), so no other program on the machine ever sees the hung mount. Runs as root.
#   bench/hung_mount_start.sh PROGRAM [ROUNDS]   (5 rounds of each unless given)
# A start that shows no window within 20 seconds is printed as "no window".
set -euo pipefail
program=$(realpath "$1")
rounds=${2:-5}
limit=20

if [ "$(id -u)" -ne 0 ]; then
  echo "mounting needs root" >&2
  exit 77
fi
if [ "${HUNG_MOUNT_NAMESPACE:-}" != 1 ]; then
  exec unshare --mount --propagation private env HUNG_MOUNT_NAMESPACE=1 "$0" "$@"
fi

work=$(mktemp -d)
driver=
loop=
xserver=
manager=
cleanup() {
  # The driver goes on first: nothing may stay waiting on it.
  [ -n "$driver" ] && kill -CONT "$driver" 2>/dev/null || true
  umount -l "$work/mnt" 2>/dev/null || true
  [ -n "$loop" ] && losetup -d "$loop" 2>/dev/null || true
  [ -n "$manager" ] && kill "$manager" 2>/dev/null || true
  [ -n "$xserver" ] && kill "$xserver" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/mnt" "$work/start" "$work/program"
for i in $(seq 1 20); do : >"$work/start/photo $i.jpg"; done
cp "$program" "$work/program/velloran"

truncate -s 64M "$work/image"
mkfs.exfat "$work/image" >/dev/null
loop=$(losetup --find --show "$work/image")
mount.exfat-fuse "$loop" "$work/mnt" >/dev/null 2>&1
: >"$work/mnt/on the stick.jpg"
for pid in /proc/[0-9]*; do
  if { tr '\0' ' ' <"$pid/cmdline"; } 2>/dev/null | grep -q -- "$work/mnt"; then
    driver=${pid#/proc/}
  fi
done
[ -n "$driver" ] || { echo "no exfat-fuse driver found" >&2; exit 1; }

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xserver=$!
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=:$(cat "$work/display")
openbox >/dev/null 2>&1 &
manager=$!
sleep 1

# Milliseconds from launch to the program's window mapped; "no window" past the limit.
start_once() {
  local started ended pid
  started=$(date +%s%N)
  (cd "$work/start" && exec "$work/program/velloran") >/dev/null 2>&1 &
  pid=$!
  # Looked for every 10 ms: xdotool's own --sync looks only twice a second.
  ended=
  while [ $(($(date +%s%N) - started)) -lt $((limit * 1000000000)) ]; do
    if xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; then
      ended=$(date +%s%N)
      break
    fi
    sleep 0.01
  done
  if [ -n "$ended" ]; then echo "$(((ended - started) / 1000000)) ms"; else echo "no window"; fi
  kill -TERM "$pid" 2>/dev/null || true
  # A program stuck on the hung mount answers nothing but SIGKILL.
  for _ in $(seq 1 40); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

answering=()
hung=()
for round in $(seq 1 "$rounds"); do
  # Turns at going first.
  for state in $([ $((round % 2)) -eq 1 ] && echo "answering hung" || echo "hung answering"); do
    if [ "$state" = hung ]; then kill -STOP "$driver"; else kill -CONT "$driver"; fi
    result=$(start_once)
    kill -CONT "$driver"
    echo "round $round, mount $state: $result"
    if [ "$state" = hung ]; then hung+=("${result% ms}"); else answering+=("${result% ms}"); fi
  done
done

summary() {  # label values...
  local label=$1
  shift
  printf '%s\n' "$@" | grep -qv '^[0-9]*$' && { echo "$label: at least one start showed no window"; return; }
  printf '%s\n' "$@" | sort -n | awk -v label="$label" '
    { v[NR] = $1 }
    END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
          printf "%s: median %d ms (min %d, max %d)\n", label, m, v[1], v[NR] }'
}
summary "start, every mount answering" "${answering[@]}"
summary "start, one mount hung" "${hung[@]}"
