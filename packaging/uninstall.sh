#!/bin/bash
# Removes from a prefix what `make install` put there: the build's install rules,
# staged into a scratch folder, give the list of files, so nothing else goes.
# Usage: packaging/uninstall.sh BUILD_DIR PREFIX (DESTDIR included)
set -euo pipefail
build="$1"
prefix="$2"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
env -u DESTDIR cmake --install "$build" --prefix "$stage" >/dev/null
cd "$stage"
find . ! -type d | while read -r file; do
  [ -e "$prefix/$file" ] || [ -L "$prefix/$file" ] || continue
  rm -f "$prefix/$file"
  echo "-- Removed: $prefix/${file#./}"
done
# The program's own folders (share/orvk20), once empty; shared ones such as share/man stay.
find . -depth -type d -name 'orvk20*' | while read -r folder; do
  rmdir "$prefix/$folder" 2>/dev/null || true
done
