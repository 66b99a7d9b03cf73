#!/bin/bash
# The manual pages and the bash completion say what --help says: every command,
# long option and variable that a program's --help names is in its manual page,
# and every option the page describes is in --help (--help itself may go
# unnamed); every command, subcommand and option is offered by the completion.
# Usage: docs_follow_help.sh BIN_DIR SOURCE_DIR
set -u
bin="$1"
source_dir="$2"
fails=0
fail() {
  echo "not ok - $*"
  fails=$((fails + 1))
}

# Commands: the first word of each line indented by two spaces; options: every --word.
help_commands() { sed -n 's/^  \([a-z][a-z]*\) .*/\1/p'; }
long_options() { grep -o -- '--[a-z][a-z-]*' | sort -u; }

for program in orvk20 orvk20-codeplug orvk20-radiosim; do
  help="$("$bin/$program" --help)" || fail "$program --help exits with $?"
  page="$(cat "$source_dir/docs/man/$program.1.scd")"
  for word in $(help_commands <<<"$help") $(long_options <<<"$help") $(grep -o 'ORVK20_[A-Z0-9]*' <<<"$help"); do
    grep -qF -- "*$word" <<<"$page" || fail "$program(1) does not tell of $word, which --help names"
  done
  for option in $(grep '^\*--' <<<"$page" | long_options); do
    [ "$option" = --help ] && continue
    long_options <<<"$help" | grep -qx -- "$option" || fail "$program(1) describes $option, which --help does not name"
  done
done

# What the completion offers for the words typed so far (the last one being completed).
offered() {
  local program="$1"
  shift
  COMP_WORDS=("$program" "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  "$(complete -p "$program" | sed 's/.*-F \([^ ]*\) .*/\1/')"
  printf '%s\n' "${COMPREPLY[@]}"
}
offers() {
  local want="$1" program="$2"
  shift 2
  offered "$program" "$@" | grep -qx -- "$want" || fail "completion of '$program $*' does not offer $want"
}

source "$source_dir/completion/orvk20-codeplug"
source "$source_dir/completion/orvk20-radiosim"

codeplug_help="$("$bin/orvk20-codeplug" --help)"
commands="$(grep '^  [a-z]' <<<"$codeplug_help")"
while read -r command usage; do
  offers "$command" orvk20-codeplug ""
  for option in $(long_options <<<"$usage"); do offers "$option" orvk20-codeplug "$command" --; done
  # Subcommands: the first word of each alternative of the usage, where it is a word.
  while IFS= read -r alternative; do
    read -r first _ <<<"$alternative"
    [[ $first =~ ^[a-z]+$ ]] && offers "$first" orvk20-codeplug "$command" ""
  done < <(tr '|' '\n' <<<"$usage")
done <<<"$commands"
# Every other option of --help: offered before a command or after one.
for option in $(long_options <<<"$codeplug_help"); do
  anywhere="$(offered orvk20-codeplug --; while read -r command _; do offered orvk20-codeplug "$command" --; done <<<"$commands")"
  grep -qx -- "$option" <<<"$anywhere" || fail "completion of orvk20-codeplug never offers $option"
done
for option in $("$bin/orvk20-radiosim" --help | long_options); do
  offers "$option" orvk20-radiosim --
done
# An option's value is not taken for the command.
offers --verify orvk20-codeplug program --port /dev/ttyS0 --

[ "$fails" -eq 0 ] && echo "ok - manual pages and completion follow --help"
[ "$fails" -eq 0 ]
