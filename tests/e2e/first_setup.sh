#!/bin/bash
# A new user's first run through SETUP: an empty path accepted, a missing
# folder and a "/" refused, a path typed in lower case and saved in capitals,
# COM 2 chosen and tested against a radio and without one, the colours
# changed and saved, ORVK20.CFG written as laid out, and a second start, on an
# eight-colour terminal, that uses it.
source "$(dirname "$0")/lib.sh"
ORVK20="$1"
RADIOSIM="$2"
RADIO="$3"

# e2e_row_shows ROW TEXT: true once screen row ROW holds TEXT.
e2e_row_shows() {
  local deadline=$((SECONDS + 10))
  while ((SECONDS < deadline)); do
    e2e_row "$1" | grep -qF -- "$2" && return 0
    sleep 0.1
  done
  return 1
}

mkdir "$E2E_WORK/Archive"
e2e_radio "$RADIO" "$RADIOSIM"
e2e_start ORVK20_COM1=/nonexistent/port ORVK20_COM2="$E2E_WORK/radio.pty" "$ORVK20"
e2e_expect "Press Any Key To Continue"
e2e_keys Space
e2e_expect "TUNEWRIGHT CONFIGURATION MENU"
e2e_keys F3
e2e_expect "CONFIGURE COMPUTER"
e2e_key Tab
e2e_key -l 'c:\nowhere'
e2e_key Tab
e2e_expect "Path Does Not Exist."
e2e_check "an empty Archive path is accepted" e2e_row_shows 13 'Backup  C:\NOWHERE'
e2e_key -l '/         '
e2e_key Tab
e2e_expect "Invalid Path."
e2e_check "a \"/\" is not also reported missing" bash -c "! tmux capture-pane -p -t $E2E_SESSION | grep -q 'Path Does Not Exist.'"
e2e_key -l '          '
e2e_key Tab
e2e_key Up
e2e_check "COM 2 chosen" e2e_row_shows 17 'LKU.......................COM 2'
e2e_key F3
e2e_check "the radio on COM 2 answers" e2e_wait_for "Radio Communications OK." 15
kill "$E2E_SIM"
wait "$E2E_SIM" 2>/dev/null
e2e_key F3
e2e_check "without a radio the bus error shows" e2e_wait_for "Serial Bus Error:" 15
e2e_key Tab
e2e_key -l 'c:\archive\'
e2e_key Tab
e2e_check "the path shows in capitals" e2e_row_shows 12 'Archive C:\ARCHIVE\'
e2e_keys F8
e2e_expect "Configuration File Saved."
# The message is waited out: keys typed while it shows are dropped, as type-ahead always is.
e2e_key F10
e2e_expect "TUNEWRIGHT CONFIGURATION MENU"
e2e_keys F7
e2e_expect "CONFIGURE SCREEN"
e2e_key Tab
e2e_key Up
e2e_check "text Yellow goes up to White" e2e_row_shows 12 'Text                      White'
e2e_key Up
e2e_check "White wraps to Black" e2e_row_shows 12 'Text                      Black'
for _ in 1 2 3 4 5 6 7 8; do e2e_key Up; done
e2e_check "text Dk Gray" e2e_row_shows 12 'Text                    Dk Gray'
for _ in 1 2 3 4; do e2e_key Tab; done
for _ in 1 2 3 4 5 6; do e2e_key Up; done
e2e_check "background Lt Gray" e2e_row_shows 16 'Background              Lt Gray'
e2e_key Up
e2e_check "the background stops at Lt Gray" e2e_row_shows 16 'Background                Black'
e2e_keys F8
e2e_expect "Configuration File Saved."
e2e_key F10
e2e_expect "TUNEWRIGHT CONFIGURATION MENU"
e2e_leave "program ends with status 0"

cfg="$E2E_WORK/ORVK20.CFG"
# Colours status, outline, text (Dk Gray), title, message, highlight, popup,
# background (Black); then the third, archive and backup paths, each a length
# byte, 64 characters and one unused byte; then COM 2 and its other port.
{
  printf '\0\0\x0f\x0c\x08\x0b\x0f\x0f\x0f\x00'
  printf '\x40%-64s\0' '' 'C:\ARCHIVE\' ''
  printf '\x02\0\x01\0'
} >"$E2E_WORK/expected.cfg"
e2e_check "ORVK20.CFG byte for byte" cmp "$cfg" "$E2E_WORK/expected.cfg"

rm -f "$E2E_WORK/status"
tmux kill-session -t "$E2E_SESSION" 2>/dev/null || true
E2E_SESSION="$E2E_SESSION-again"
e2e_start TERM=xterm ORVK20_COM1=/nonexistent/port ORVK20_COM2=/nonexistent/port "$ORVK20"
e2e_expect "Press Any Key To Continue"
e2e_keys Space
e2e_check "a second start goes to the MAIN MENU, dark grey on black showing on eight colours" \
  e2e_wait_for "MAIN MENU"
e2e_check "and not to SETUP" \
  bash -c "! tmux capture-pane -p -t $E2E_SESSION | grep -q 'TUNEWRIGHT CONFIGURATION MENU'"
e2e_keys F9
e2e_expect "TUNEWRIGHT CONFIGURATION MENU"
e2e_keys F3
e2e_check "the saved path comes back" e2e_row_shows 12 'Archive C:\ARCHIVE\'
e2e_check "and the saved port" e2e_row_shows 17 'LKU.......................COM 2'
e2e_keys F10
e2e_expect "TUNEWRIGHT CONFIGURATION MENU"
e2e_keys F10
e2e_expect "MAIN MENU"
e2e_keys F10
e2e_keys F10
e2e_finish
