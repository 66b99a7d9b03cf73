#!/bin/bash
# Looking changes nothing: READ a radio with both options, open and leave
# every CHANGE/VIEW screen answering each question with its default, PROGRAM,
# and the radio holds the very bytes it was read with.
source "$(dirname "$0")/lib.sh"
ORVK20="$1"
RADIOSIM="$2"

e2e_radio "$3" "$RADIOSIM"

e2e_start_and_read "$ORVK20"
e2e_keys F10
e2e_expect "MAIN MENU"
e2e_keys F4
e2e_expect "CHANGE/VIEW CODEPLUG MENU"
e2e_keys F2
e2e_expect "RADIO-WIDE CONFIGURATION"
e2e_keys F10
e2e_expect "CHANGE/VIEW CODEPLUG MENU"
e2e_keys F5
e2e_expect "CHANNEL CONFIGURATION"
e2e_keys F10
e2e_expect "LOCAL OSCILLATOR  FREQUENCY MUST BE  ENTERED IN"
e2e_check "the dialogue opens at the radio's own choice" e2e_wait_for "18.355  Mhz"
e2e_keys F10
e2e_expect "CHANGE/VIEW CODEPLUG MENU"
e2e_keys F6
e2e_expect "ADVANCED DUAL-PAGE II"
e2e_keys F10
e2e_expect "CHANGE/VIEW CODEPLUG MENU"
e2e_keys F7
e2e_expect "PTT ENCODING"
e2e_keys F10
e2e_expect "CHANGE/VIEW CODEPLUG MENU"
e2e_keys F10
e2e_expect "MAIN MENU"

e2e_keys F3
e2e_expect "GET / SAVE MENU"
e2e_program_radio
e2e_programmed
e2e_check "the radio holds the bytes it was read with" cmp "$3" "$E2E_RADIO"
e2e_leave "program ends with status 0"
e2e_finish
