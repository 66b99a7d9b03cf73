#!/bin/bash
# A codeplug read from one radio, another radio attached, PROGRAM: the pop-up
# shows both serial numbers; F10 leaves the radio untouched with error 30, F2
# programs the settings and leaves the radio its serial number and its own bytes.
source "$(dirname "$0")/lib.sh"
ORVK20="$1"
RADIOSIM="$2"
RADIO="$3"

e2e_radio "$RADIO" "$RADIOSIM"
e2e_start_and_read "$ORVK20"

# The other radio: the same kind, serial number 2730007777, bytes of its own at 0x140.
kill "$E2E_SIM"
wait "$E2E_SIM" 2>/dev/null
rm -f "$E2E_WORK/radio.pty"
{ head -c 234 "$RADIO"; printf '2730007777'; tail -c +245 "$RADIO" | head -c 76; printf 'OWN BYTES OF IT!'
  tail -c +337 "$RADIO"; } >"$E2E_WORK/other.dta"
cp "$E2E_WORK/other.dta" "$E2E_WORK/other-before.dta"
"$RADIOSIM" --image "$E2E_WORK/other.dta" --persist --link "$E2E_WORK/radio.pty" >/dev/null 2>&1 &
E2E_SIM=$!
for _ in $(seq 50); do [ -e "$E2E_WORK/radio.pty" ] && break; sleep 0.1; done

program_to_the_question() {
  e2e_program_radio
  e2e_check "the question comes" e2e_wait_for "Serial Number Does Not Match Radio" 30
  e2e_expect "Radio Serial Number:     2730007777"
  e2e_expect "Codeplug Serial Number:  2730001234"
  e2e_expect "KEEP RADIO ID  WRITE CODEPLUG  ABORT"
}

program_to_the_question
e2e_keys F10
e2e_expect "Error Number  30 Has Occurred:"
e2e_keys F2
e2e_expect "GET / SAVE MENU"
e2e_check "F10 leaves the radio untouched" cmp -s "$E2E_WORK/other.dta" "$E2E_WORK/other-before.dta"

program_to_the_question
e2e_keys F2
e2e_check "the radio is read first" e2e_wait_for "Reading Codeplug Block  64 of 64." 60
e2e_check "then programmed" e2e_wait_for "Programming Codeplug Block  32 of 32." 60
e2e_expect "Radio Programmed OK."
e2e_check "the radio keeps its serial number" test "$(dd if="$E2E_WORK/other.dta" bs=1 skip=234 count=10 2>/dev/null)" = 2730007777
e2e_check "and its own bytes" test "$(dd if="$E2E_WORK/other.dta" bs=1 skip=320 count=16 2>/dev/null)" = "OWN BYTES OF IT!"
e2e_check "and the codeplug's settings" cmp -s <(head -c 234 "$E2E_WORK/other.dta") <(head -c 234 "$RADIO")
e2e_check "its READ is kept in HISTORY" ls "$E2E_WORK"/HISTORY/2730007777-*-READ.DTA
e2e_leave "program ends with status 0"
e2e_finish
