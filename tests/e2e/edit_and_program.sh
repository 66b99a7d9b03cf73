#!/bin/bash
# The job itself: READ a radio, give channel 1 a new receive frequency and a
# digital squelch code on CHANGE/VIEW, PROGRAM it, and find the code in the
# radio's memory.
source "$(dirname "$0")/lib.sh"
ORVK20="$1"
RADIOSIM="$2"
RADIO="$3"
CODEPLUG_TOOL="$4"

e2e_radio "$RADIO" "$RADIOSIM"

e2e_start_and_read "$ORVK20"
e2e_keys F10
e2e_expect "MAIN MENU"
e2e_keys F4
e2e_expect "CHANGE/VIEW CODEPLUG MENU"
e2e_keys F5
e2e_expect "CHANNEL CONFIGURATION"
e2e_check "channel 1 receives ACG 100.0 Hz" e2e_wait_for "ACG       100.0 1Z"
# The editor drops keys typed ahead of it: each entry waits for its field.
e2e_keys "155.0000" Enter
e2e_expect "Use UP / DOWN Arrows To Select."
e2e_keys n Enter
e2e_expect "Enter NCG Code.  Ex:  031"
e2e_keys 25 Enter
e2e_check "the code is shown as three digits" e2e_wait_for "NCG       025"
e2e_check "the frequency with four decimals" e2e_wait_for "155.0000"
e2e_keys F10
e2e_expect "LOCAL OSCILLATOR  FREQUENCY MUST BE  ENTERED IN"
e2e_expect "17.445"
e2e_keys Up
e2e_expect "18.355"
e2e_keys F10
e2e_expect "CHANGE/VIEW CODEPLUG MENU"
e2e_keys F10
e2e_expect "MAIN MENU"
e2e_keys F3
e2e_expect "GET / SAVE MENU"
# Channel 2's frequency was not entered: the crystals warning, then on.
e2e_program_radio
e2e_programmed
e2e_expect "Radio Programmed OK."
e2e_leave "program ends with status 0"
decoded="$("$CODEPLUG_TOOL" decode "$E2E_RADIO" | tr -d ' \n')"
e2e_check "the radio receives NCG on both channels" grep -qF '"rx_squelch_type":[2,2]' <<<"$decoded"
e2e_check "channel 1 receives 025" grep -qF '"rx_code":[25,23]' <<<"$decoded"
e2e_check "by the codes' own words (18.355 MHz)" grep -qF '"rx_code_normal":true' <<<"$decoded"
e2e_finish
