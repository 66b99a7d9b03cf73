#!/bin/bash
# A technician's paging and PTT job: READ a radio with both options, blank a
# paging tone and let channel 1 decode CB on ADVANCED DUAL-PAGE II, set a
# 5-tone tone on PTT ENCODING, PROGRAM, and find the edits in the radio.
source "$(dirname "$0")/lib.sh"
ORVK20="$1"
RADIOSIM="$2"
CODEPLUG_TOOL="$4"

e2e_radio "$3" "$RADIOSIM"


# The line editor discards type-ahead when a field is entered and left, as a
# technician's keys never come faster than the screen: e2e_type gives them one
# at a time.
e2e_start_and_read "$ORVK20"
e2e_keys F10
e2e_expect "MAIN MENU"
e2e_keys F4
e2e_expect "F6  - ADVANCED Dual-Page II"

e2e_keys F6
e2e_expect "ADVANCED DUAL-PAGE II"
e2e_expect "Tone A.....349.0"
e2e_expect "1      Enabled    Enabled    Disabled   Disabled   Disabled   Disabled"
e2e_type Home
e2e_expect "Tone A.... 349.0"
e2e_type B Enter
e2e_expect "Tone A.....Blank"
e2e_check "AB, AC and CA are gone" e2e_wait_for "1                            Disabled              Disabled   Disabled"
e2e_type Enter
e2e_expect "Tone B.....553.9"
e2e_type Enter Up
e2e_check "CB decoded on channel 1" e2e_wait_for "1                            Enabled               Disabled   Disabled"
e2e_check "CB's alert appears" e2e_wait_for "ALERT                         1KHz Cont"
e2e_type F10
e2e_expect "CHANGE/VIEW CODEPLUG MENU"

e2e_keys F7
e2e_expect "PTT ENCODING"
e2e_type Enter Enter 1500.0 Enter
e2e_expect "TONE 3    1500.0     100"
e2e_type F10
e2e_expect "CHANGE/VIEW CODEPLUG MENU"
e2e_keys F10
e2e_expect "MAIN MENU"

e2e_keys F3
e2e_expect "GET / SAVE MENU"
e2e_program_radio
e2e_programmed

decoded="$("$CODEPLUG_TOOL" decode "$E2E_RADIO" | tr -d ' \n')"
e2e_check "tone A blank in the radio" bash -c "[[ '$decoded' == *'\"paging_tone\":[0,5539,10069]'* ]]"
e2e_check "masks settled: CB on channel 1, nothing on channel 2" bash -c "[[ '$decoded' == *'\"call_mask\":[4,0]'* ]]"
e2e_check "only CB keeps an alert, 1KHz Cont" bash -c "[[ '$decoded' == *'\"call_alert\":[0,0,5,0,0,0]'* ]]"

# The radio holds the image it was read with, changed in these bytes alone,
# worked out by hand from the edits.
expected="$E2E_WORK/expected.dta"
cp "$3" "$expected"
put() { printf "\\x$2" | dd of="$expected" bs=1 seek=$(($1)) conv=notrunc status=none; }
put 0x0BE 02 && put 0x0BF 88 # 5-tone tone 3, 1500.0 Hz: 9720000 / 15000 = 648
put 0x102 00 && put 0x103 00 # tone A blank: no word,
put 0x108 FF && put 0x10B FF && put 0x10C FF && put 0x114 06 && put 0x115 06 # the blank decoder settings,
put 0x112 04                 # not all three tones set
put 0x123 04 && put 0x124 00 # call masks: CB on channel 1; AB, AC and CA went with tone A
for at in 0x126 0x127 0x129 0x12A 0x12B; do put $at 00; done # alerts AC, AB, C, B, CA: decoded by no one
put 0x128 05                 # CB, stored as 0 and shown as 1KHz Cont
put 0x1FF ED                 # checksum 0x41 + 172
e2e_check "the radio holds the edits and nothing else" cmp "$expected" "$E2E_RADIO"

e2e_leave "program ends with status 0"
e2e_finish
