#!/bin/bash
# A new user's first run: title page, SETUP, MAIN MENU, the guard pop-up, the
# exit pop-up, and the terminal given back.
source "$(dirname "$0")/lib.sh"
ORVK20="$1"

e2e_check "--version names the screens' version too" \
  bash -c "[[ \"\$('$ORVK20' --version)\" == 'orvk20 '*' (screens R02.00.00 of 15-JUL-93)' ]]"
e2e_start ORVK20_COM1=/nonexistent/port "$ORVK20"
e2e_expect "Press Any Key To Continue"
e2e_check "maker centred on row 9" test "$(e2e_row 9)" = "$(printf '%33s%s' '' 'KAVENTRA INC.')"
e2e_check "version line on row 21" bash -c "[[ \"$(e2e_row 21)\" == '               VERSION R02.00.00'* ]]"
e2e_keys Space
e2e_expect "TUNEWRIGHT CONFIGURATION MENU"
e2e_keys F10
e2e_expect "MAIN MENU"
e2e_check "key bar ends in the last cell" bash -c "[[ \"$(e2e_row 25)\" == *'TO DOS' ]]"
e2e_check "outline on row 1" bash -c "[[ \"$(e2e_row 1)\" == '╔'*'╦'*'╗' ]]"
e2e_keys F6
e2e_expect "Key Not Defined.  See Menu Below."
e2e_keys F4
e2e_expect "A CodePlug Must Be READ"
e2e_keys F2
e2e_check "guard pop-up closes" e2e_absent 'Via GET/SAVE'
e2e_keys Escape
e2e_expect "Press F10 to Exit to DOS or"
e2e_keys F10
e2e_check "program ends with status 0" test "$(e2e_exit_status)" = 0
e2e_check "terminal back on the normal screen" test "$(tmux display -p -t "$E2E_SESSION" '#{alternate_on}')" = 0
e2e_check "cursor shown again" test "$(tmux display -p -t "$E2E_SESSION" '#{cursor_flag}')" = 1
e2e_check "ORVK20.CFG not written without SETUP save" test ! -e "$E2E_WORK/ORVK20.CFG"
e2e_finish
