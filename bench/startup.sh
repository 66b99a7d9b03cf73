#!/bin/bash
# Processor time and peak memory of one run: start-up, title page, MAIN MENU,
# and straight back out. Usage: bench/startup.sh BUILD_DIR
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
work="$(mktemp -d)"
export TMUX_TMPDIR="$work"
trap 'tmux kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
head -c 212 /dev/zero > "$work/ORVK20.CFG"   # a saved configuration: no first-run SETUP
tmux -f /dev/null new-session -d -s bench -x 80 -y 25 \
  "cd '$work' && LC_ALL=C.UTF-8 TERM=xterm-256color ORVK20_COM1=/nonexistent \
   /usr/bin/time -f '%M' -o '$work/peak' bash -c \"'$build/bin/orvk20'; times > '$work/usage'\"; sleep 5"
wait_for() {
  for _ in $(seq 100); do tmux capture-pane -p -t bench | grep -qF "$1" && return 0; sleep 0.05; done
  echo "startup bench: '$1' never appeared" >&2
  exit 1
}
wait_for "Press Any Key"
tmux send-keys -t bench Space
wait_for "MAIN MENU"
tmux send-keys -t bench F10
wait_for "Press F10 to Exit"
tmux send-keys -t bench F10
for _ in $(seq 100); do [ -s "$work/peak" ] && break; sleep 0.05; done
# The second line of `times` holds the children's user and system time, as 0m0.004s.
children="$(sed -n 2p "$work/usage")"
awk -v t="$children" -v m="$(cat "$work/peak")" 'BEGIN {
  split(t, f, " "); ms = 0
  for (i = 1; i <= 2; i++) { split(f[i], p, "m"); sub("s", "", p[2]); ms += (p[1] * 60 + p[2]) * 1000 }
  printf "startup to MAIN MENU and out: processor %.1f ms (target < 20 ms), peak resident %.1f MB (target < 8 MB)\n", ms, m / 1024 }'
