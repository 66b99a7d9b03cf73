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
   /usr/bin/time -f '%U %S %M' -o '$work/usage' '$build/src/shell/orvk20'; sleep 5"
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
for _ in $(seq 100); do [ -s "$work/usage" ] && break; sleep 0.05; done
read -r user sys peak_kb < "$work/usage"
awk -v u="$user" -v s="$sys" -v m="$peak_kb" 'BEGIN {
  printf "startup to MAIN MENU and out: processor %.1f ms (target < 20 ms), peak resident %.1f MB (target < 8 MB)\n", (u + s) * 1000, m / 1024 }'
