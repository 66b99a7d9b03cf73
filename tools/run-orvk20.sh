#!/bin/bash
# Starts the service program in the current terminal, in a scratch working
# directory, with a simulated radio on a pseudo-terminal as COM1.
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
work="${ORVK20_RUN_DIR:-$PWD/run}"
radio="${ORVK20_RUN_RADIO:-$source_dir/samples/vhf-options.dta}"
mkdir -p "$work"
cd "$work"

# The radio keeps what is programmed into it, in a copy of its own.
[ -f RADIO.DTA ] || cp "$radio" RADIO.DTA
link="$work/radio.pty"
rm -f "$link"
"$build/bin/orvk20-radiosim" --image RADIO.DTA --persist --link "$link" --log radiosim.log >/dev/null &
sim=$!
trap 'kill "$sim" 2>/dev/null; wait "$sim" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  [ -e "$link" ] && break
  kill -0 "$sim" 2>/dev/null || { echo "orvk20-radiosim did not start; see $work/radiosim.log" >&2; exit 1; }
  sleep 0.1
done
[ -e "$link" ] || { echo "orvk20-radiosim gave no device; see $work/radiosim.log" >&2; exit 1; }
ORVK20_COM1="$link" "$build/bin/orvk20"
