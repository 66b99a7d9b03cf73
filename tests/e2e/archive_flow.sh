#!/bin/bash
# A radio through the archive: READ it, SAVE it into a new archive with its
# backup, change it and SAVE again, then in a fresh run GET it back and
# PROGRAM it: the radio holds what was saved, the archive the version before.
source "$(dirname "$0")/lib.sh"
ORVK20="$1"
RADIOSIM="$2"

cp "$3" "$E2E_WORK/radio.dta"
"$RADIOSIM" --image "$E2E_WORK/radio.dta" --persist --link "$E2E_WORK/radio.pty" \
  --log "$E2E_WORK/radiosim.log" >/dev/null &
sim=$!
trap 'kill "$sim" 2>/dev/null; e2e_cleanup' EXIT
for _ in $(seq 50); do [ -e "$E2E_WORK/radio.pty" ] && break; sleep 0.1; done

# ORVK20.CFG with the archive in C:\ARCH and the backup in C:\BACK.
python3 - "$E2E_WORK/ORVK20.CFG" <<'PY'
import sys
cfg = bytearray(212)
for offset, path in ((76, b"C:\\ARCH"), (142, b"C:\\BACK")):
    cfg[offset] = len(path)
    cfg[offset + 1:offset + 1 + len(path)] = path
open(sys.argv[1], "wb").write(cfg)
PY
mkdir "$E2E_WORK/ARCH" "$E2E_WORK/BACK"

start() {
  e2e_start ORVK20_COM1="$E2E_WORK/radio.pty" "$ORVK20"
  e2e_expect "Press Any Key To Continue"
  e2e_keys Space
  e2e_expect "MAIN MENU"
  e2e_keys F3
  e2e_expect "GET / SAVE MENU"
}
# The warning waits for its key before the work starts, or the work goes on
# without it: to the next screen's key, or on the radio.
rx_warning_if_shown() {
  local deadline=$((SECONDS + 20))
  until e2e_waiting_for_key || e2e_screen | grep -qF "Codeplug Block"; do
    ((SECONDS < deadline)) || break
    sleep 0.05
  done
  if e2e_screen | grep -qF "If Radio Crystals Have Been Changed"; then e2e_keys F2; fi
}

start
e2e_keys F2
e2e_check "READ ends" e2e_wait_for "Reading Codeplug Block  64 of 64." 60
e2e_expect "GET / SAVE MENU"
serial="$(od -An -c -j 234 -N 10 "$E2E_WORK/radio.dta" | tr -d ' \n')"
data="D${serial:0:7}.${serial:7:3}"

e2e_keys F7
rx_warning_if_shown
e2e_expect "NOT Exist.  Continue to Create New"
e2e_keys F2
e2e_expect "S/N Not In Archive."
e2e_expect "Enter OPTIONAL Customer Name or ID;"
# The line editor discards type-ahead when a field is entered: one key at a time.
e2e_type A C M E F8
e2e_check "the save is told after its data file" e2e_wait_for "Archive Updated OK."
e2e_expect "FILE BACKUP PROCEDURE"
e2e_keys F8
e2e_expect "NOT Exist.  Continue to Create New"
e2e_keys F2
e2e_expect "GET / SAVE MENU"
cp "$E2E_WORK/ARCH/$data" "$E2E_WORK/first.dta"
e2e_check "the backup holds the data file" cmp -s "$E2E_WORK/BACK/$data" "$E2E_WORK/first.dta"
e2e_check "the backup table lists the radio" grep -q "ACME" "$E2E_WORK/BACK/ORVK20M.DBF"

e2e_keys F10
e2e_expect "MAIN MENU"
e2e_keys F4
e2e_expect "CHANGE/VIEW CODEPLUG MENU"
e2e_keys F7
e2e_expect "PTT ENCODING"
e2e_type Enter Enter 1500.0 Enter F10
e2e_expect "CHANGE/VIEW CODEPLUG MENU"
e2e_keys F10
e2e_expect "MAIN MENU"
e2e_keys F3
e2e_expect "GET / SAVE MENU"
e2e_keys F7
rx_warning_if_shown
e2e_expect "S/N Already In Archive."
e2e_expect "Enter OPTIONAL Customer Name or ID;"
e2e_check "the stored customer is offered" e2e_wait_for "ACME"
e2e_keys F8
e2e_expect "FILE BACKUP PROCEDURE"
e2e_keys F10
e2e_expect "GET / SAVE MENU"
e2e_check "the B file keeps the first version" cmp -s "$E2E_WORK/ARCH/B${data:1}" "$E2E_WORK/first.dta"
e2e_check "the D file holds the change" bash -c "! cmp -s '$E2E_WORK/ARCH/$data' '$E2E_WORK/first.dta'"
e2e_check "one record in the archive" test "$(stat -c %s "$E2E_WORK/ARCH/ORVK20M.DBF")" = 256
e2e_leave "the first run ends with status 0"

tmux kill-session -t "$E2E_SESSION" 2>/dev/null || true
rm -f "$E2E_WORK/status"
E2E_SESSION="$E2E_SESSION-again"
start
e2e_keys F3
e2e_expect "RADIO SERIAL NUMBERS"
e2e_expect "$serial"
# Screen row 7 is the work area's first: the path line, then the heading on its
# third row and the radio's line on its fifth; nothing has scrolled.
e2e_check "the path line on row 1" bash -c "tmux capture-pane -p -t '$E2E_SESSION' | sed -n 7p | grep -q 'Archive Path: C:.ARCH'"
e2e_check "the heading on row 3" bash -c "tmux capture-pane -p -t '$E2E_SESSION' | sed -n 9p | grep -q 'RADIO SERIAL NUMBERS'"
e2e_check "the radio's line on row 5" bash -c "tmux capture-pane -p -t '$E2E_SESSION' | sed -n 11p | grep -q 'Customer:  ACME'"
e2e_keys F8
e2e_expect "GET / SAVE MENU"
e2e_keys F8
e2e_expect "Press F8 AGAIN To Program Radio"
e2e_keys F8
rx_warning_if_shown
e2e_programmed
e2e_check "the radio holds what was saved" cmp -s "$E2E_WORK/radio.dta" "$E2E_WORK/ARCH/$data"
e2e_leave "the second run ends with status 0"
e2e_finish
