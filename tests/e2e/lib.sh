# Drives the real program in an 80 x 25 tmux pane and reads what it shows.
set -u
E2E_SESSION="orvk20-e2e-$$-$RANDOM"
E2E_FAILS=0
E2E_PASSES=0
E2E_WORK="$(mktemp -d)"
export TMUX_TMPDIR="$E2E_WORK"

e2e_cleanup() {
  tmux kill-server 2>/dev/null || true
  rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

# e2e_start COMMAND...: runs the command in a fresh pane, in the work directory.
e2e_start() {
  tmux -f /dev/null new-session -d -s "$E2E_SESSION" -x 80 -y 25 \
    "cd '$E2E_WORK' && env LC_ALL=C.UTF-8 TERM=xterm-256color $* ; echo \"EXIT=\$?\" > '$E2E_WORK/status'; sleep 30"
}

# e2e_radio IMAGE RADIOSIM: a simulated radio holding a copy of IMAGE, which
# keeps what is programmed into it, on $E2E_WORK/radio.pty.
E2E_RADIO="$E2E_WORK/radio.dta"
e2e_radio() {
  cp "$1" "$E2E_RADIO"
  "$2" --image "$E2E_RADIO" --persist --link "$E2E_WORK/radio.pty" --log "$E2E_WORK/radiosim.log" >/dev/null &
  E2E_SIM=$!
  trap 'kill "$E2E_SIM" 2>/dev/null; e2e_cleanup' EXIT
  for _ in $(seq 50); do [ -e "$E2E_WORK/radio.pty" ] && break; sleep 0.1; done
}

# e2e_start_and_read ORVK20: the program on the radio of e2e_radio, with a
# configuration of defaults, through the title page to GET/SAVE, where F2 READs
# the radio; it ends back on the GET/SAVE menu.
e2e_start_and_read() {
  head -c 212 /dev/zero >"$E2E_WORK/ORVK20.CFG"
  e2e_start ORVK20_COM1="$E2E_WORK/radio.pty" "$1"
  e2e_expect "Press Any Key To Continue"
  e2e_keys Space
  e2e_expect "MAIN MENU"
  e2e_keys F3
  e2e_expect "GET / SAVE MENU"
  e2e_keys F2
  e2e_check "READ ends" e2e_wait_for "Reading Codeplug Block  64 of 64." 60
  e2e_expect "GET / SAVE MENU"
}

# e2e_program_radio: from the GET/SAVE menu, PROGRAM (F8 twice) past the
# crystals warning (F2); what the radio answers comes next.
e2e_program_radio() {
  e2e_keys F8
  e2e_expect "Press F8 AGAIN To Program Radio"
  e2e_keys F8
  e2e_expect "If Radio Crystals Have Been Changed"
  e2e_keys F2
}

# e2e_programmed: the PROGRAM under way writes every block and ends back on
# the GET/SAVE menu.
e2e_programmed() {
  e2e_check "PROGRAM ends" e2e_wait_for "Programming Codeplug Block  32 of 32." 60
  e2e_expect "GET / SAVE MENU"
}

e2e_screen() { tmux capture-pane -p -t "$E2E_SESSION"; }

# e2e_wait_for TEXT [SECONDS]: true once TEXT is on the screen.
e2e_wait_for() {
  local deadline=$((SECONDS + ${2:-20}))
  while ((SECONDS < deadline)); do
    e2e_screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  return 1
}

# The program in the pane: the one child of the pane's shell.
e2e_program() {
  local shell
  shell="$(tmux display -p -t "$E2E_SESSION" '#{pane_pid}' 2>/dev/null)" || return 1
  pgrep -P "$shell" | head -n 1
}

# Bytes the program PID has read so far: its keys, and its files.
e2e_bytes_read() { sed -n 's/^rchar: //p' "/proc/$1/io" 2>/dev/null; }

# e2e_keys KEY...: sends keys as tmux send-keys takes them, at once; what the
# program had read by then tells when it has taken them.
E2E_KEYS_PID=
E2E_KEYS_AT=
e2e_keys() {
  E2E_KEYS_PID="$(e2e_program)"
  E2E_KEYS_AT="$([ -n "$E2E_KEYS_PID" ] && e2e_bytes_read "$E2E_KEYS_PID")"
  tmux send-keys -t "$E2E_SESSION" "$@"
}

# The number of read(2), on which the program waits for a key.
case "$(uname -m)" in
  aarch64 | riscv64) E2E_READ_CALL=63 ;;
  *) E2E_READ_CALL=0 ;;
esac

# e2e_waiting_for_key: true when the program has taken the keys sent last and
# waits for the next one, blocked reading its terminal. Each wait for a key
# drops what was typed ahead, so a key sent before this would be lost.
e2e_waiting_for_key() {
  local pid call fd
  pid="$(e2e_program)"
  [ -n "$pid" ] && read -r call fd _ <"/proc/$pid/syscall" 2>/dev/null &&
    [ "$call" = "$E2E_READ_CALL" ] && [ "$fd" = 0x0 ] &&
    { [ "$pid" != "$E2E_KEYS_PID" ] || [ -z "$E2E_KEYS_AT" ] || (($(e2e_bytes_read "$pid") > E2E_KEYS_AT)); }
}

# e2e_ready [SECONDS]: true once the program waits for a key, false when that
# does not come in time.
e2e_ready() {
  local deadline=$((SECONDS + ${1:-20}))
  while ((SECONDS < deadline)); do
    e2e_waiting_for_key && return 0
    sleep 0.05
  done
  return 1
}

# e2e_key KEY...: sends the keys once the program waits for them, as a
# technician types: each a moment after the screen has taken the one before.
e2e_key() {
  e2e_ready || e2e_check "ready for the key $*" false
  e2e_keys "$@"
}

# e2e_type KEY...: the keys one at a time, each by e2e_key.
e2e_type() {
  local k
  for k in "$@"; do e2e_key "$k"; done
}

# e2e_absent TEXT: true when, once the program waits for a key, TEXT is not on the screen.
e2e_absent() { e2e_ready && ! e2e_screen | grep -qF -- "$1"; }

e2e_check() {
  local what="$1"
  shift
  if "$@"; then
    E2E_PASSES=$((E2E_PASSES + 1))
    echo "ok - $what"
  else
    E2E_FAILS=$((E2E_FAILS + 1))
    echo "not ok - $what"
    echo "--- screen ---"
    e2e_screen
    echo "--------------"
  fi
}

e2e_expect() { e2e_check "shows \"$1\"" e2e_wait_for "$1"; }

e2e_row() { e2e_screen | sed -n "${1}p"; }

e2e_exit_status() {
  local deadline=$((SECONDS + 10))
  while ((SECONDS < deadline)); do
    [ -f "$E2E_WORK/status" ] && { sed 's/EXIT=//' "$E2E_WORK/status"; return; }
    sleep 0.1
  done
  echo none
}

# e2e_exit_to_dos WHAT: from the MAIN MENU, F10 and F10 again end the program,
# with status 0.
e2e_exit_to_dos() {
  e2e_keys F10
  e2e_expect "Press F10 to Exit to DOS or"
  e2e_keys F10
  e2e_check "$1" test "$(e2e_exit_status)" = 0
}

# e2e_leave WHAT: F10 back to the MAIN MENU, and the program ends from there.
e2e_leave() {
  e2e_keys F10
  e2e_expect "MAIN MENU"
  e2e_exit_to_dos "$1"
}

e2e_finish() {
  echo "$E2E_PASSES passed, $E2E_FAILS failed"
  [ "$E2E_FAILS" -eq 0 ]
}
