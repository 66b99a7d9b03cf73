#!/bin/bash
# Terminals: one that cannot place the cursor is refused with the reason, one
# without colours runs on the monochrome roles.
source "$(dirname "$0")/lib.sh"
ORVK20="$1"

e2e_start TERM=dumb "$ORVK20"
e2e_check "TERM=dumb is refused with the reason" e2e_wait_for 'cannot use the terminal type "dumb": it cannot place the cursor'
e2e_check "and the program fails" test "$(e2e_exit_status)" = 1

rm -f "$E2E_WORK/status"
tmux kill-session -t "$E2E_SESSION" 2>/dev/null || true
E2E_SESSION="$E2E_SESSION-vt100"
# The colour set in ORVK20.CFG: yellow text on blue.
{
  printf '\0\0\x0f\x0c\x0e\x0b\x0f\x0f\x0f\x01'
  printf '\x40%-64s\0' '' '' ''
  printf '\x01\0\x02\0'
} >"$E2E_WORK/ORVK20.CFG"
e2e_start TERM=vt100 ESCDELAY=100 ORVK20_COM1=/nonexistent/port "$ORVK20"
e2e_expect "Press Any Key To Continue"
e2e_keys Space
e2e_expect "MAIN MENU"
# On the colour set every cell would be bold reverse; the monochrome roles
# draw the menu's text in normal video.
e2e_check "menu text is drawn in normal video" \
  bash -c "tmux capture-pane -e -p -t $E2E_SESSION | grep -F 'MAIN MENU' | grep -qF \$'\\e[0m'"
e2e_keys Escape
e2e_expect "Press F10 to Exit to DOS or"
e2e_keys F10
e2e_check "program ends with status 0" test "$(e2e_exit_status)" = 0
e2e_finish
