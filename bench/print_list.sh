#!/bin/bash
# The archive list of 100,000 radios printed to a file by the program (PRINT
# F6, F8), against `orvk20-codeplug archive list` of the same table.
# Usage: bench/print_list.sh BUILD_DIR
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
radios=100000
work="$(mktemp -d)"
export TMUX_TMPDIR="$work"
trap 'tmux kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
head -c 212 /dev/zero > "$work/ORVK20.CFG"   # a saved configuration: the archive in the start folder
"$build/bench/print/orvk20_make_archive" "$work" "$radios"

now_ms() { date +%s%3N; }
start="$(now_ms)"
"$build/bin/orvk20-codeplug" archive list "$work" > "$work/tool.txt"
tool_ms=$(($(now_ms) - start))

tmux -f /dev/null new-session -d -s bench -x 80 -y 25 \
  "cd '$work' && LC_ALL=C.UTF-8 TERM=xterm-256color ORVK20_COM1=/nonexistent ORVK20_LPT1='$work/list.prn' \
   '$build/bin/orvk20'; sleep 5"
shows() { tmux capture-pane -p -t bench | grep -qF "$1"; }
# press KEY TEXT: the key, again while TEXT does not show, for a key typed
# while a screen is still being set up may be dropped with the type-ahead.
press() {
  for _ in $(seq 10); do
    tmux send-keys -t bench "$1"
    for _ in $(seq 100); do shows "$2" && return 0; sleep 0.01; done
  done
  echo "print bench: '$2' never appeared" >&2
  tmux capture-pane -p -t bench >&2
  exit 1
}
for _ in $(seq 200); do shows "Press Any Key" && break; sleep 0.01; done
press Space "F5  - PRINT Codeplug Data"
press F5 "PRINT MENU"
press F6 "Archive Path:"
sleep 0.2
start="$(now_ms)"
tmux send-keys -t bench F8
for _ in $(seq 6000); do tmux capture-pane -p -t bench | grep -qF "Print Complete." && break; sleep 0.005; done
print_ms=$(($(now_ms) - start))
lines="$(grep -c $'\r$' "$work/list.prn")"
awk -v p="$print_ms" -v t="$tool_ms" -v b="$(stat -c %s "$work/list.prn")" -v l="$lines" -v n="$radios" 'BEGIN {
  printf "archive list of %d radios: printed to a file in %d ms (%d lines, %.1f MB), orvk20-codeplug archive list %d ms: %.2f x (target < 2 x)\n",
    n, p, l, b / 1e6, t, (t > 0 ? p / t : 0) }'
