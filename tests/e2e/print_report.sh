#!/bin/bash
# READ a radio, PRINT its configuration summary from the PRINT menu, and find
# in ORVK20.PRN exactly what orvk20-codeplug report --printer makes of the
# same image, the date and time aside.
source "$(dirname "$0")/lib.sh"
ORVK20="$1"
RADIOSIM="$2"
RADIO="$3"
CODEPLUG_TOOL="$4"

e2e_radio "$RADIO" "$RADIOSIM"

e2e_start_and_read "$ORVK20"
model="$("$CODEPLUG_TOOL" decode "$RADIO" | sed -n 's/.*"model_number": *"\([^"]*\)".*/\1/p')"
e2e_check "the radio's model in the title block" e2e_wait_for "Model: $model"
e2e_keys F10
e2e_expect "MAIN MENU"
e2e_keys F5
e2e_expect "PRINT MENU"
e2e_keys F2
# Each line's editor drops type-ahead, so each Enter waits for its prompt.
for field in 1 2 3 4; do
  e2e_expect "Customer Field $field : "
  e2e_key Enter
done
e2e_expect "Print Complete."
e2e_leave "program ends with status 0"

# The date and time lines masked, the page is the tool's page, byte for byte.
"$CODEPLUG_TOOL" report --printer "$RADIO" > "$E2E_WORK/tool.prn"
sed -e '2,3s/[0-9]/#/g' "$E2E_WORK/ORVK20.PRN" > "$E2E_WORK/printed.masked"
sed -e '2,3s/[0-9]/#/g' "$E2E_WORK/tool.prn" > "$E2E_WORK/tool.masked"
e2e_check "the printed page is the tool's page" cmp -s "$E2E_WORK/printed.masked" "$E2E_WORK/tool.masked"
e2e_check "one page of CR LF lines ending in a form feed" \
  bash -c "[ \"\$(grep -c \$'\\r\$' '$E2E_WORK/ORVK20.PRN')\" = 61 ] && [ \"\$(tail -c 1 '$E2E_WORK/ORVK20.PRN' | od -An -c | tr -d ' ')\" = '\\f' ]"
e2e_finish
