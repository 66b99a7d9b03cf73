#!/bin/bash
# The Debian package, made as make deb makes it, extracted into a folder: its
# programs run from there, and it declares the libraries they need.
# Usage: package_run.sh BUILD_DIR SAMPLE
set -u
build="$1"
sample="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fails=0
check() {
  local what="$1"
  shift
  if "$@"; then echo "ok - $what"; else echo "not ok - $what"; fails=$((fails + 1)); fi
}

cpack --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1 || cat "$work/cpack.log"
package="$(ls "$work"/deb/*.deb 2>/dev/null | head -1)"
check "cpack makes a package" test -s "$package"
dpkg-deb -x "$package" "$work/root"
check "it depends on the terminal library" bash -c "dpkg-deb -f '$package' Depends | grep -q libncursesw6"
mkdir "$work/elsewhere"
cd "$work/elsewhere"
check "the extracted orvk20 --version runs" bash -c "'$work/root/usr/bin/orvk20' --version | grep -q '^orvk20 '"
check "the extracted orvk20-codeplug decodes a sample" \
  bash -c "'$work/root/usr/bin/orvk20-codeplug' decode '$sample' | grep -q '\"serial_number\"'"
check "it holds the help file and the manual pages" test -s "$work/root/usr/share/orvk20/ORVK20.HLP" \
  -a -s "$work/root/usr/share/man/man1/orvk20.1.gz"
[ "$fails" -eq 0 ]
