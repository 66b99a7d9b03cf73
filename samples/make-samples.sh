#!/bin/bash
# Rebuilds every samples/NAME.dta from samples/NAME.json: the values are encoded into an
# unprogrammed image (every byte 0xFF) carrying the sample's serial number.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
tool="${1:-$here/../build/bin/orvk20-codeplug}"
base="$(mktemp)"
trap 'rm -f "$base"' EXIT
for json in "$here"/*.json; do
  serial="$(sed -n 's/.*"serial_number": *"\([^"]*\)".*/\1/p' "$json")"
  head -c 512 /dev/zero | tr '\0' '\377' >"$base"
  printf '%s' "$serial" | dd of="$base" bs=1 seek=234 conv=notrunc status=none
  "$tool" encode "$json" --base "$base" "${json%.json}.dta"
done
