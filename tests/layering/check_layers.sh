#!/bin/bash
# Every include in src points down the layers, and only src/platform reaches
# the operating system; the tools use only the libraries without a screen.
# Prints each include that breaks a rule.
set -u
root="${1:?project folder}"
src="$root/src"

# What each folder may include besides itself. codeplug is the pure bottom
# library that every layer may use; version holds the release texts.
declare -A allowed=(
  [codeplug]=""
  [version]=""
  [platform]="codeplug"
  [ui]="platform codeplug"
  [radio]="ui platform codeplug"
  [screens]="ui platform codeplug"
  [archive]="ui platform codeplug"
  [print]="archive ui platform codeplug"
  [setup]="ui platform codeplug"
  [shell]="*"
)
# The command-line programs: no screen and nothing of the program's shell.
tools_allowed="tools radio archive print platform codeplug version"

bad=0
# The includes of files under $1 (a folder) that name a folder, as "file:line".
folder_includes() {
  grep -rHE '^#include "[^/"]+/' "$1" --include=*.h --include=*.cpp
}
included_folder() {
  sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$1"
}

for dir in "$src"/*/; do
  layer="$(basename "$dir")"
  if [ -z "${allowed[$layer]+set}" ]; then
    echo "src/$layer: a folder the layer rules do not know"
    bad=1
    continue
  fi
  while IFS= read -r line; do
    file="${line%%:*}"
    target="$(included_folder "$line")"
    [ "$target" = "$layer" ] && continue
    [ "${allowed[$layer]}" = "*" ] && continue
    case " ${allowed[$layer]} " in *" $target "*) continue ;; esac
    echo "${file#"$root"/}: $layer may not include $target (${line#*:})"
    bad=1
  done < <(folder_includes "$dir")
  [ "$layer" = platform ] && continue
  # Above the platform only the C++ standard library: its headers have no ".h".
  while IFS= read -r line; do
    echo "${line%%:*}: a system header above the platform (${line#*:})" | sed "s|$root/||"
    bad=1
  done < <(grep -rHE '^#include <[^>]*(\.h|/)[^>]*>' "$dir" --include=*.h --include=*.cpp)
done

while IFS= read -r line; do
  file="${line%%:*}"
  target="$(included_folder "$line")"
  case " $tools_allowed " in *" $target "*) continue ;; esac
  echo "${file#"$root"/}: a tool may not include $target (${line#*:})"
  bad=1
done < <(folder_includes "$root/tools")
exit "$bad"
