#!/bin/bash
# A radio that misbehaves on the bus: a stale reply during a READ is retried
# and the copy is exact, a PROGRAM that breaks off at block 11 or whose reset
# is never answered is told as such, so is a READ whose reset is never
# answered, and a READ with no room for its HISTORY copy completes and says so.
source "$(dirname "$0")/lib.sh"
ORVK20="$1"
RADIOSIM="$2"
RADIO="$3"

# radio_with FAULT...: a fresh simulated radio, holding what the last one kept.
radio_with() {
  kill "$E2E_SIM" 2>/dev/null
  wait "$E2E_SIM" 2>/dev/null
  rm -f "$E2E_WORK/radio.pty"
  "$RADIOSIM" --image "$E2E_RADIO" --persist --link "$E2E_WORK/radio.pty" --log "$E2E_WORK/radiosim.log" "$@" \
    >/dev/null &
  E2E_SIM=$!
  for _ in $(seq 50); do [ -e "$E2E_WORK/radio.pty" ] && break; sleep 0.1; done
}

# program_with FAULT...: PROGRAM from GET/SAVE into a radio with the fault,
# past the crystals warning, up to what the radio's fault leads to.
program_with() {
  radio_with "$@"
  e2e_program_radio
}

# The stale reply lands on the 20th block read: four requests come first.
e2e_radio "$RADIO" "$RADIOSIM"
radio_with --stale-reply 1@24
e2e_start_and_read "$ORVK20"
e2e_check "the stale reply was sent" grep -q "answered with the reply to the request before" "$E2E_WORK/radiosim.log"
kept="$(ls "$E2E_WORK"/HISTORY/*-READ.DTA 2>/dev/null | head -1)"
e2e_check "the codeplug read is byte-exact" cmp -s "$kept" "$RADIO"

# Block 11 is request 23 of a PROGRAM; the radio refuses it and all it is
# sent afterwards.
program_with --nak 30@23
e2e_check "the bus error is shown" e2e_wait_for "Error Number   8 Has Occurred:" 60
e2e_keys F2
e2e_expect "The Radio Is Only Partly Programmed."
e2e_expect "It Must Be PROGRAMMED Again"
e2e_keys F2
e2e_expect "GET / SAVE MENU"

# Five byte reads of the check, the serial number's read and the 32 blocks,
# then silence: the reset goes unanswered.
program_with --silent-after 38
e2e_check "a missing reset is told" e2e_wait_for "The Radio Did Not Restart After" 60
e2e_expect "Programming.  Switch It Off And On"
e2e_keys F2
e2e_expect "GET / SAVE MENU"

# Every block of a READ, then silence: its reset goes unanswered.
radio_with --silent-after 64
e2e_keys F2
e2e_check "a READ's missing reset is told" e2e_wait_for "Reading.  Switch It Off And On" 60
e2e_keys F2
e2e_expect "GET / SAVE MENU"

rm -rf "$E2E_WORK/HISTORY"
echo "a file in the folder's place" >"$E2E_WORK/HISTORY"
radio_with
e2e_keys F2
e2e_keys F2
e2e_check "READ ends" e2e_wait_for "Reading Codeplug Block  64 of 64." 60
e2e_expect "History Copy Not Kept:"
e2e_expect "GET / SAVE MENU"
e2e_check "the file in HISTORY's place is left alone" grep -q "folder's place" "$E2E_WORK/HISTORY"
e2e_leave "program ends with status 0"
e2e_finish
