#!/bin/bash
# A signal at a menu or in the middle of a READ: a fatal fault ends on the
# run-time error screen and one key later, a terminating signal at once; either
# way the terminal and the serial port get their settings back, the port is
# left free for the next user, and the trace tells it to the last line.
source "$(dirname "$0")/lib.sh"
ORVK20="$1"
RADIOSIM="$2"
RADIO="$3"

"$RADIOSIM" --image "$RADIO" --wire-timing --link "$E2E_WORK/radio.pty" --log /dev/null >/dev/null &
sim=$!
trap 'kill "$sim" 2>/dev/null; e2e_cleanup' EXIT
for _ in $(seq 50); do [ -e "$E2E_WORK/radio.pty" ] && break; sleep 0.1; done
pty="$(readlink -f "$E2E_WORK/radio.pty")"
# So that an unprivileged user could open it, but for an exclusive claim.
chmod 666 "$pty"
trace="$E2E_WORK/serial.trace"
head -c 212 /dev/zero > "$E2E_WORK/ORVK20.CFG"
cat > "$E2E_WORK/run.sh" <<'EOF'
stty -g > tty.before
"$@"
status=$?
stty -g > tty.after
exit $status
EOF

program_pid() {
  local pane shell
  pane="$(tmux display -p -t "$E2E_SESSION" '#{pane_pid}')"
  shell="$(pgrep -P "$pane" | head -1)"
  pgrep -P "$shell" | head -1
}

# signal_case SIGNAL PLACE EXIT_STATUS
signal_case() {
  local signal="$1" place="$2" expected="$3"
  echo "# SIG$signal at $place"
  rm -f "$E2E_WORK/status" "$trace"
  stty -F "$pty" -g > "$E2E_WORK/port.before"
  e2e_start ORVK20_COM1="$E2E_WORK/radio.pty" ORVK20_TRACE="$trace" bash run.sh "$ORVK20"
  e2e_expect "Press Any Key To Continue"
  e2e_keys Space
  e2e_expect "MAIN MENU"
  if [ "$place" = menu ]; then
    # Leaving SETUP sets the port up for the radio.
    e2e_keys F9
    e2e_expect "TUNEWRIGHT CONFIGURATION MENU"
    e2e_keys F10
    e2e_expect "MAIN MENU"
    e2e_check "the port was set up" grep -q "COM1 LINE 9600 8N1" "$trace"
  else
    e2e_keys F3
    e2e_expect "GET / SAVE MENU"
    e2e_keys F2
    e2e_expect "Reading Codeplug Block"
  fi
  kill -"$signal" "$(program_pid)"
  if [ "$signal" = SEGV ]; then
    e2e_expect "A Run Time Error Has Occurred"
    e2e_expect "Error Code -  216"
    e2e_expect "General Protection Fault"
    e2e_expect "Press Any Key to Return to DOS"
    e2e_keys F1
  fi
  e2e_check "exit status $expected" test "$(e2e_exit_status)" = "$expected"
  e2e_check "terminal settings back" cmp -s "$E2E_WORK/tty.before" "$E2E_WORK/tty.after"
  e2e_check "terminal back on the normal screen" test "$(tmux display -p -t "$E2E_SESSION" '#{alternate_on}')" = 0
  e2e_check "port settings back" test "$(stty -F "$pty" -g)" = "$(cat "$E2E_WORK/port.before")"
  e2e_check "the trace ends with the port restored" bash -c "tail -1 '$trace' | grep -q 'COM1 RESTORED$'"
  e2e_check "another user can open the port" setpriv --reuid=65534 --regid=65534 --clear-groups stty -F "$pty" -g >/dev/null
  tmux kill-session -t "$E2E_SESSION"
}

for place in menu read; do
  signal_case SEGV "$place" 1
  signal_case TERM "$place" 143
  signal_case HUP "$place" 129
done
e2e_finish
