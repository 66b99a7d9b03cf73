#!/bin/bash
# A fatal fault ends on the run-time error screen; one key later the terminal
# is back and the exit status says the run failed.
source "$(dirname "$0")/lib.sh"
ORVK20="$1"
RADIOSIM="$2"

# COM1 is a simulated radio's pseudo-terminal; the serial trace tells what became of it.
"$RADIOSIM" --link "$E2E_WORK/radio.pty" --log /dev/null >/dev/null &
sim=$!
trap 'kill "$sim" 2>/dev/null; e2e_cleanup' EXIT
for _ in $(seq 50); do [ -e "$E2E_WORK/radio.pty" ] && break; sleep 0.1; done
trace="$E2E_WORK/serial.trace"

head -c 212 /dev/zero > "$E2E_WORK/ORVK20.CFG"
e2e_start ORVK20_COM1="$E2E_WORK/radio.pty" ORVK20_TRACE="$trace" "$ORVK20"
e2e_expect "Press Any Key To Continue"
e2e_keys Space
e2e_expect "MAIN MENU"
# Leaving SETUP sets the port up for the radio.
e2e_keys F9
e2e_expect "TUNEWRIGHT CONFIGURATION MENU"
e2e_keys F10
e2e_expect "MAIN MENU"
e2e_check "the port was set up" grep -q "COM1 LINE 9600 8N1" "$trace"
program="$(pgrep -P "$(tmux display -p -t "$E2E_SESSION" '#{pane_pid}')" | head -1)"
kill -SEGV "$program"
e2e_expect "A Run Time Error Has Occurred"
e2e_expect "Error Code -  216"
e2e_expect "Press Any Key to Return to DOS"
e2e_keys Space
e2e_check "exit status is not 0" bash -c "s=\$(cat '$E2E_WORK/status' 2>/dev/null || (sleep 2; cat '$E2E_WORK/status')); [ \"\${s#EXIT=}\" != 0 ]"
e2e_check "COM1 got its settings from before the run back" bash -c "tail -1 '$trace' | grep -q 'COM1 RESTORED'"
e2e_check "terminal back on the normal screen" test "$(tmux display -p -t "$E2E_SESSION" '#{alternate_on}')" = 0
e2e_finish
