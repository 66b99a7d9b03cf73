#!/bin/bash
# Help from the built help file, paging, printing a topic to LPT1, and the
# PRINT menu's guard without a codeplug.
source "$(dirname "$0")/lib.sh"
ORVK20="$1"

# The built program finds the help file of the build tree by itself.
e2e_start ORVK20_COM1=/nonexistent/port "$ORVK20"
e2e_expect "Press Any Key To Continue"
e2e_keys Space
e2e_expect "TUNEWRIGHT CONFIGURATION MENU"
e2e_keys F1
e2e_expect "SETUP keeps the program's own settings"
e2e_keys F10
e2e_expect "TUNEWRIGHT CONFIGURATION MENU"
e2e_keys F10
e2e_expect "MAIN MENU"
e2e_keys F1
e2e_expect "Page = 01 of 02"
e2e_check "help path on row 5" bash -c "[[ \"$(e2e_row 5)\" == *':HELP'* ]]"
e2e_keys PageDown
e2e_expect "Page = 02 of 02"
e2e_expect "A typical service job"
e2e_keys F5
e2e_expect "Print Complete."
e2e_keys F10
e2e_expect "F9  - SETUP Computer Configuration"
e2e_keys F5
e2e_expect "PRINT MENU"
e2e_keys F2
e2e_expect "Before Printing."
e2e_keys F2
e2e_keys F10
e2e_expect "F9  - SETUP Computer Configuration"
e2e_exit_to_dos "program ends with status 0"
e2e_check "the topic went to ORVK20.PRN" grep -q "SCREEN PRINT UTILITY" "$E2E_WORK/ORVK20.PRN"
e2e_check "both pages on one sheet" grep -q "A typical service job" "$E2E_WORK/ORVK20.PRN"
e2e_check "CR LF lines and one form feed" bash -c "[ \"\$(tr -cd '\\f' < '$E2E_WORK/ORVK20.PRN' | wc -c)\" = 1 ] && [ \"\$(grep -c \$'\\r\$' '$E2E_WORK/ORVK20.PRN')\" = 61 ]"
e2e_finish
