#!/usr/bin/env bash
# The layout kept, in two checks:
# - no folder includes a header of a folder above it: names, files, widgets, dialogs, app;
# - only files/ calls the file system: no other library's objects call open, stat, readdir,
#   rename, link, unlink, mknod or their *at forms themselves.
#   layering_test.sh SOURCE_FOLDER BUILD_FOLDER
set -euo pipefail
source_folder=$1 build=$2
layers=(names files widgets dialogs app)
failed=0

for ((low = 0; low < ${#layers[@]}; low++)); do
  for ((high = low + 1; high < ${#layers[@]}; high++)); do
    if grep -rn --include='*.h' --include='*.cpp' "#include \"${layers[high]}/" \
      "$source_folder/${layers[low]}"; then
      echo "${layers[low]}/ includes ${layers[high]}/ above it (the lines above)"
      failed=1
    fi
  done
done

calls='^(open|open64|openat|openat64|creat|stat|stat64|lstat|lstat64|fstatat|fstatat64|__xstat|__lxstat|__fxstatat|statx|opendir|fdopendir|readdir|readdir64|rename|renameat|renameat2|link|linkat|symlink|symlinkat|unlink|unlinkat|mknod|mknodat|__xmknodat|mkdir|mkdirat|rmdir)(@.*)?$'
for layer in names widgets dialogs app; do
  library="$build/$layer/libvelloran_$layer.a"
  [ -f "$library" ] || { echo "$library was not built"; failed=1; continue; }
  found=$(nm --undefined-only --format=posix "$library" 2>/dev/null | awk '{print $1}' |
    grep -E "$calls" | sort -u || true)
  if [ -n "$found" ]; then
    echo "$layer/ calls the file system itself: $(tr '\n' ' ' <<<"$found")"
    failed=1
  fi
done
exit $failed
