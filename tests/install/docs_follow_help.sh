#!/bin/bash
# The manual pages and the bash completion say what --help says: every command,
# option and variable that a program's --help (or a command's) names is in its
# manual page, and every option the page describes is in a --help; every
# command, subcommand and long option is offered by the completion where it applies.
# Usage: docs_follow_help.sh BIN_DIR SOURCE_DIR
set -u
bin="$1"
source_dir="$2"
fails=0
fail() {
  echo "not ok - $*"
  fails=$((fails + 1))
}

# Commands: the first word of each line indented by two spaces; options: every
# --word, and the short letters given beside them.
help_commands() { sed -n 's/^  \([a-z][a-z]*\) .*/\1/p'; }
long_options() { grep -o -- '--[a-z][a-z-]*' | sort -u; }
short_options() { grep -o -- '^ *-[a-zA-Z],' | tr -d ' ,' | sort -u; }
# The lines of orvk20-codeplug --help naming a command: COMMAND [SUBCOMMAND] USAGE.
command_lines() { grep '^  [a-z]' <<<"$codeplug_help"; }
codeplug_help="$("$bin/orvk20-codeplug" --help)"

# Every --help of a program: the program's and, for orvk20-codeplug, each command's.
all_help() {
  "$bin/$1" --help
  [ "$1" = orvk20-codeplug ] || return 0
  while read -r command usage; do
    read -r first _ <<<"$usage"
    [[ $first =~ ^[a-z]+$ ]] && command+=" $first"
    "$bin/orvk20-codeplug" $command --help || fail "orvk20-codeplug $command --help exits with $?"
  done < <(command_lines)
}

for program in orvk20 orvk20-codeplug orvk20-radiosim; do
  help="$(all_help "$program")" || fail "$program --help exits with $?"
  page="$(cat "$source_dir/docs/man/$program.1.scd")"
  for word in $(help_commands <<<"$help") $(long_options <<<"$help") $(short_options <<<"$help") \
    $(grep -o 'ORVK20_[A-Z0-9]*' <<<"$help"); do
    grep -qF -- "*$word" <<<"$page" || fail "$program(1) does not tell of $word, which --help names"
  done
  for option in $(grep '^\*-' <<<"$page" | long_options); do
    long_options <<<"$help" | grep -qx -- "$option" || fail "$program(1) describes $option, which --help does not name"
  done
done

# What the completion offers for the words typed so far (the last one being completed).
offered() {
  local program="$1"
  shift
  COMP_WORDS=("$program" "$@")
  COMP_CWORD=$#
  COMP_LINE="${COMP_WORDS[*]}"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  "$(complete -p "$program" | sed 's/.*-F \([^ ]*\) .*/\1/')" 2>/dev/null
  printf '%s\n' "${COMPREPLY[@]}" | sed 's/=$//'
}
offers() {
  local want="$1" program="$2"
  shift 2
  offered "$program" "$@" | grep -qx -- "$want" || fail "completion of '$program $*' does not offer $want"
}

source /usr/share/bash-completion/bash_completion
source "$source_dir/completion/orvk20-codeplug"
source "$source_dir/completion/orvk20-radiosim"

anywhere="$(offered orvk20-codeplug --)"
while read -r command usage; do
  offers "$command" orvk20-codeplug ""
  read -r first _ <<<"$usage"
  if [[ $first =~ ^[a-z]+$ ]]; then
    offers "$first" orvk20-codeplug "$command" ""
    command+=" $first"
  fi
  for option in $("$bin/orvk20-codeplug" $command --help | long_options); do
    offers "$option" orvk20-codeplug $command --
  done
  anywhere+=$'\n'"$(offered orvk20-codeplug $command --)"
done < <(command_lines)
# The options of the program's own --help: before a command or after one.
for option in $(long_options <<<"$codeplug_help"); do
  grep -qx -- "$option" <<<"$anywhere" || fail "completion of orvk20-codeplug never offers $option"
done
for option in $("$bin/orvk20-radiosim" --help | long_options); do
  offers "$option" orvk20-radiosim --
done
# An option's value is not taken for the command, given apart or after "=".
offers --verify orvk20-codeplug program --port /dev/ttyS0 --
offers --verify orvk20-codeplug --port=/dev/ttyS0 program --

[ "$fails" -eq 0 ] && echo "ok - manual pages and completion follow --help"
[ "$fails" -eq 0 ]
