#!/bin/bash
# orvk20-codeplug clone onto four simulated radios at once against one radio
# alone, the characters paced at the line's speed: wall time, and processor
# time per radio. Usage: bench/clone.sh BUILD_DIR
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
template="$(cd "$(dirname "$0")/.." && pwd)/samples/uhf-plain.dta"
work="$(mktemp -d)"
sim=""
trap '[ -n "$sim" ] && kill "$sim" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"

# clone_onto N: prints "wall user system" of one clone onto N radios of their own.
clone_onto() {
  local n="$1" args=() ports=()
  for i in $(seq "$n"); do
    # The template with a serial number of the radio's own.
    { head -c 234 "$template"; printf '27300000%02d' "$i"; tail -c +245 "$template"; } >"radio$i.dta"
    [ "$i" -gt 1 ] && args+=(--radio)
    args+=(--image "radio$i.dta" --wire-timing)
  done
  "$build/bin/orvk20-radiosim" "${args[@]}" >paths 2>/dev/null &
  sim=$!
  for _ in $(seq 50); do [ "$(wc -l <paths)" -ge "$n" ] && break; sleep 0.1; done
  while read -r p; do ports+=(--port "$p"); done <paths
  /usr/bin/time -f '%e %U %S' -o times "$build/bin/orvk20-codeplug" clone "$template" "${ports[@]}" \
    >/dev/null 2>clone.err || { cat clone.err >&2; exit 1; }
  kill "$sim"
  wait "$sim" 2>/dev/null || true
  sim=""
  cat times
}

read -r wall1 user1 sys1 < <(clone_onto 1)
read -r wall4 user4 sys4 < <(clone_onto 4)
awk -v w1="$wall1" -v u1="$user1" -v s1="$sys1" -v w4="$wall4" -v u4="$user4" -v s4="$sys4" 'BEGIN {
  printf "clone, 1 radio:           wall %6.2f s, processor %5.3f s per radio\n", w1, u1 + s1
  printf "clone, 4 radios at once:  wall %6.2f s = %.3f x one radio (target <= 1.15), processor %5.3f s per radio\n",
         w4, w4 / w1, (u4 + s4) / 4 }'
