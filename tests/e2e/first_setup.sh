#!/bin/bash
# A new user's first run through SETUP: a path typed in lower case and saved
# in capitals, a "/" refused, COM 2 chosen, the colours changed, ORVK20.CFG
# written as laid out, and a second start that uses it.
source "$(dirname "$0")/lib.sh"
ORVK20="$1"

mkdir "$E2E_WORK/Archive"
e2e_start ORVK20_COM1=/nonexistent/port ORVK20_COM2=/nonexistent/port "$ORVK20"
e2e_expect "Press Any Key To Continue"
e2e_keys Space
e2e_expect "TUNEWRIGHT CONFIGURATION MENU"
e2e_keys F3
e2e_expect "CONFIGURE COMPUTER"
e2e_keys -l 'c:\archive\'
e2e_keys Tab
e2e_keys -l 'a/b'
e2e_keys Tab
e2e_expect "Invalid Path."
e2e_keys -l '   '
e2e_keys Tab
e2e_check "the path shows in capitals" e2e_wait_for 'C:\ARCHIVE\'
e2e_keys Up
e2e_expect "COM 2"
e2e_keys F8
e2e_expect "Configuration File Saved."
sleep 2.5 # keys typed while it shows are dropped, as type-ahead always is
e2e_keys F10
e2e_expect "TUNEWRIGHT CONFIGURATION MENU"
e2e_keys F7
e2e_expect "CONFIGURE SCREEN"
e2e_keys Tab Up
e2e_expect "White"
e2e_keys F10
e2e_expect "TUNEWRIGHT CONFIGURATION MENU"
e2e_keys F10
e2e_expect "MAIN MENU"
e2e_keys F10
e2e_expect "Press F10 to Exit to DOS or"
e2e_keys F10
e2e_check "program ends with status 0" test "$(e2e_exit_status)" = 0

cfg="$E2E_WORK/ORVK20.CFG"
e2e_check "ORVK20.CFG has 212 bytes" test "$(stat -c %s "$cfg" 2>/dev/null)" = 212
e2e_check "archive path stored as typed, padded to 64" \
  test "$(dd if="$cfg" bs=1 skip=77 count=64 2>/dev/null)" = "$(printf '%-64s' 'C:\ARCHIVE\')"
e2e_check "COM 2 and its other port" test "$(od -An -tu1 -j208 -N4 "$cfg" | tr -s ' ')" = " 2 0 1 0"
e2e_check "the text colour was not saved without F8" test "$(od -An -tu1 -j4 -N1 "$cfg" | tr -d ' ')" = 14

rm -f "$E2E_WORK/status"
tmux kill-session -t "$E2E_SESSION" 2>/dev/null || true
E2E_SESSION="$E2E_SESSION-again"
e2e_start ORVK20_COM1=/nonexistent/port ORVK20_COM2=/nonexistent/port "$ORVK20"
e2e_expect "Press Any Key To Continue"
e2e_keys Space
e2e_expect "MAIN MENU"
e2e_check "a second start goes straight to the MAIN MENU" \
  bash -c "! tmux capture-pane -p -t $E2E_SESSION | grep -q 'TUNEWRIGHT CONFIGURATION MENU'"
e2e_keys F10
e2e_keys F10
e2e_finish
