#!/bin/bash
# FIFOs in the place of the configuration file and the trace: the program
# starts at once, as without a configuration, and leaves the FIFOs alone.
source "$(dirname "$0")/lib.sh"
ORVK20="$1"

mkfifo "$E2E_WORK/ORVK20.CFG" "$E2E_WORK/trace.fifo"
e2e_start ORVK20_COM1=/nonexistent/port ORVK20_TRACE="$E2E_WORK/trace.fifo" "$ORVK20"
e2e_expect "Press Any Key To Continue"
e2e_keys Space
e2e_expect "TUNEWRIGHT CONFIGURATION MENU"
e2e_keys F10
e2e_expect "MAIN MENU"
e2e_keys Escape
e2e_expect "Press F10 to Exit to DOS or"
e2e_keys F10
e2e_check "program ends with status 0" test "$(e2e_exit_status)" = 0
e2e_check "the trace FIFO was refused" e2e_wait_for "trace.fifo: not a regular file"
e2e_check "ORVK20.CFG is still a FIFO" test -p "$E2E_WORK/ORVK20.CFG"
e2e_finish
