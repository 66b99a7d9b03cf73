#!/bin/bash
# make install into a DESTDIR, then the installed programs run from another
# folder: the service program finds its installed help file (past a cut-off copy
# in the start folder), the tools run; make uninstall takes it all away again.
# Usage: installed_run.sh SOURCE_DIR BUILD_DIR SAMPLE
source "$(dirname "$0")/../e2e/lib.sh"
source_dir="$1"
build="$2"
sample="$3"
stage="$E2E_WORK/stage"
bin="$stage/usr/bin"
# quietly LOG COMMAND...: the command's output goes to LOG, shown only when it fails.
quietly() {
  local log="$1"
  shift
  "$@" >"$log" 2>&1 || { cat "$log"; return 1; }
}

e2e_check "make install into a DESTDIR" quietly "$E2E_WORK/install.log" \
  make -C "$source_dir" install BUILD="$build" DESTDIR="$stage" PREFIX=/usr
for file in bin/orvk20 bin/orvk20-codeplug bin/orvk20-radiosim share/orvk20/ORVK20.HLP \
  share/man/man1/orvk20.1.gz share/man/man1/orvk20-codeplug.1.gz share/man/man1/orvk20-radiosim.1.gz \
  share/bash-completion/completions/orvk20-codeplug share/bash-completion/completions/orvk20-radiosim; do
  e2e_check "installs $file" test -s "$stage/usr/$file"
done
for program in orvk20 orvk20-codeplug orvk20-radiosim; do
  e2e_check "$program is stripped" bash -c "! readelf -S '$bin/$program' | grep -q '\.debug_info\|\.symtab'"
done

cd "$E2E_WORK"
e2e_check "the installed orvk20 --version runs" bash -c "'$bin/orvk20' --version | grep -q '^orvk20 '"
e2e_check "the installed orvk20-codeplug decodes a sample" \
  bash -c "'$bin/orvk20-codeplug' decode '$sample' | grep -q '\"serial_number\"'"
"$bin/orvk20-radiosim" --image "$sample" --link "$E2E_WORK/radio.pty" --log /dev/null >"$E2E_WORK/radiosim.out" &
sim=$!
e2e_check "the installed orvk20-radiosim gives its device" \
  bash -c "for _ in \$(seq 50); do [ -e '$E2E_WORK/radio.pty' ] && grep -q '^/dev/' '$E2E_WORK/radiosim.out' && exit 0; sleep 0.1; done; exit 1"
kill "$sim"
wait "$sim" 2>/dev/null

# A saved configuration (no first-run SETUP) and a help file cut off half-way.
head -c 212 /dev/zero >"$E2E_WORK/ORVK20.CFG"
head -c 2000 "$stage/usr/share/orvk20/ORVK20.HLP" >"$E2E_WORK/ORVK20.HLP"
e2e_start env -u ORVK20_DATA ORVK20_COM1=/nonexistent/port "$bin/orvk20"
e2e_expect "Press Any Key To Continue"
e2e_keys Space
e2e_expect "MAIN MENU"
e2e_keys F1
e2e_check "help of the MAIN MENU from the installed help file" e2e_wait_for "Page = 01 of"
e2e_keys F10
e2e_expect "F9  - SETUP Computer Configuration"
e2e_keys F10
e2e_expect "Press F10 to Exit to DOS or"
e2e_keys F10
e2e_check "program ends with status 0" test "$(e2e_exit_status)" = 0

e2e_check "make uninstall" quietly "$E2E_WORK/uninstall.log" \
  make -C "$source_dir" uninstall BUILD="$build" DESTDIR="$stage" PREFIX=/usr
e2e_check "nothing installed is left" test -z "$(find "$stage" ! -type d)"
e2e_finish
