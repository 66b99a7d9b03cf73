#!/bin/bash
# A fatal fault ends on the run-time error screen; one key later the terminal
# is back and the exit status says the run failed.
source "$(dirname "$0")/lib.sh"
ORVK20="$1"

head -c 212 /dev/zero > "$E2E_WORK/ORVK20.CFG"
e2e_start ORVK20_COM1=/nonexistent/port "$ORVK20"
e2e_expect "Press Any Key To Continue"
e2e_keys Space
e2e_expect "MAIN MENU"
program="$(pgrep -P "$(tmux display -p -t "$E2E_SESSION" '#{pane_pid}')" | head -1)"
kill -SEGV "$program"
e2e_expect "A Run Time Error Has Occurred"
e2e_expect "Error Code -  216"
e2e_expect "Press Any Key to Return to DOS"
e2e_keys Space
e2e_check "exit status is not 0" bash -c "s=\$(cat '$E2E_WORK/status' 2>/dev/null || (sleep 2; cat '$E2E_WORK/status')); [ \"\${s#EXIT=}\" != 0 ]"
e2e_check "terminal back on the normal screen" test "$(tmux display -p -t "$E2E_SESSION" '#{alternate_on}')" = 0
e2e_finish
