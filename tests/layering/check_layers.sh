#!/bin/bash
# Every include in src points down the layers, and only src/platform reaches
# the operating system. Prints each include that breaks a rule.
set -u
src="${1:?source folder}"

# What each folder may include besides itself. codeplug is the pure bottom
# library that every layer may use.
declare -A allowed=(
  [codeplug]=""
  [platform]="codeplug"
  [ui]="platform codeplug"
  [radio]="ui platform codeplug"
  [screens]="ui platform codeplug"
  [archive]="ui platform codeplug"
  [print]="archive ui platform codeplug"
  [setup]="ui platform codeplug"
  [shell]="*"
)

bad=0
for dir in "$src"/*/; do
  layer="$(basename "$dir")"
  if [ -z "${allowed[$layer]+set}" ]; then
    echo "src/$layer: a folder the layer rules do not know"
    bad=1
    continue
  fi
  while IFS= read -r line; do
    file="${line%%:*}"
    target="$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$line")"
    [ "$target" = "$layer" ] && continue
    [ "${allowed[$layer]}" = "*" ] && continue
    case " ${allowed[$layer]} " in *" $target "*) continue ;; esac
    echo "${file#"$src"/}: $layer may not include $target (${line#*:})"
    bad=1
  done < <(grep -rHE '^#include "[^/"]+/' "$dir" --include=*.h --include=*.cpp)
  [ "$layer" = platform ] && continue
  # Above the platform only the C++ standard library: its headers have no ".h".
  while IFS= read -r line; do
    echo "${line%%:*}: a system header above the platform (${line#*:})" | sed "s|$src/||"
    bad=1
  done < <(grep -rHE '^#include <[^>]*(\.h|/)[^>]*>' "$dir" --include=*.h --include=*.cpp)
done
exit "$bad"
