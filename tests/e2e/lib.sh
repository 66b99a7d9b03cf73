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

e2e_keys() { tmux send-keys -t "$E2E_SESSION" "$@"; }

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

e2e_finish() {
  echo "$E2E_PASSES passed, $E2E_FAILS failed"
  [ "$E2E_FAILS" -eq 0 ]
}
