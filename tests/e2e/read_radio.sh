#!/bin/bash
# A technician's first job: READ a radio through the interface box, look at
# its model, open CHANGE/VIEW, and find the radio's image kept in HISTORY.
source "$(dirname "$0")/lib.sh"
ORVK20="$1"
RADIOSIM="$2"
RADIO="$3"
CODEPLUG_TOOL="$4"

e2e_radio "$RADIO" "$RADIOSIM"

head -c 212 /dev/zero > "$E2E_WORK/ORVK20.CFG"
e2e_start ORVK20_COM1="$E2E_WORK/radio.pty" "$ORVK20"
e2e_expect "Press Any Key To Continue"
e2e_keys Space
e2e_expect "MAIN MENU"
e2e_keys F3
e2e_expect "GET / SAVE MENU"
e2e_keys F2
e2e_expect "READ RADIO CODEPLUG"
e2e_expect "Reading Codeplug Block"
e2e_check "counts up to 64 of 64" e2e_wait_for "Reading Codeplug Block  64 of 64." 60
e2e_expect "Decoding Codeplug Data. Please Wait."
e2e_check "the bar is full" bash -c "tmux capture-pane -p -t $E2E_SESSION | grep -q '$(printf '▒%.0s' $(seq 61))'"
model="$("$CODEPLUG_TOOL" decode "$RADIO" |
  sed -n 's/.*"model_number": *"\([^"]*\)".*/\1/p')"
e2e_check "the radio's model in the title block" e2e_wait_for "Model: $model"
e2e_expect "GET / SAVE MENU"
e2e_keys F10
e2e_expect "MAIN MENU"
e2e_keys F4
e2e_expect "CHANGE/VIEW CODEPLUG MENU"
kept="$(ls "$E2E_WORK"/HISTORY/*-READ.DTA 2>/dev/null | head -1)"
e2e_check "HISTORY keeps the image as read" cmp -s "$kept" "$RADIO"
e2e_leave "program ends with status 0"
e2e_finish
