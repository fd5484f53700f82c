#!/usr/bin/env bash
# Every C++ file of the project formatted as .clang-format says; the files that are not are
# named, with what clang-format would change.
#   formatting_test.sh SOURCE_FOLDER
set -euo pipefail
cd "$1"
command -v clang-format >/dev/null || { echo "clang-format is not installed"; exit 1; }
mapfile -d '' files < <(find names files widgets dialogs app tests bench \
  \( -name '*.cpp' -o -name '*.h' \) -not -path '*/corpus/*' -print0 | sort -z)
failed=0
for file in "${files[@]}"; do
  if ! clang-format --style=file "$file" | diff -u "$file" - >/tmp/formatting.$$ 2>&1; then
    cat /tmp/formatting.$$
    failed=1
  fi
done
rm -f /tmp/formatting.$$
exit $failed
