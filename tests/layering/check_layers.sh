#!/bin/bash
# Every include in src points down the layers, and only src/platform reaches
# the operating system; the tools and fuzz targets use only the libraries
# without a screen. Prints each include that breaks a rule.
set -u
root="${1:?project folder}"
src="$root/src"

# What each folder may include besides itself. A folder named here may also
# be included from below it (archive may include archive/store). codeplug is
# the pure bottom library that every layer may use; version holds the release
# texts. radio/bus, archive/store and print/pages are the halves without a
# screen: nothing of ui, nor of their own folder's screens.
declare -A allowed=(
  [codeplug]=""
  [version]=""
  [platform]="codeplug"
  [ui]="platform codeplug"
  [radio/bus]="platform codeplug"
  [archive/store]="platform codeplug"
  [print/pages]="platform codeplug"
  [radio]="radio/bus ui platform codeplug"
  [screens]="ui platform codeplug"
  [archive]="archive/store ui platform codeplug"
  [print]="print/pages archive archive/store ui platform codeplug"
  [setup]="ui platform codeplug"
  [shell]="*"
)
# The command-line programs: no screen and nothing of the program's shell.
headless="radio/bus archive/store print/pages platform codeplug version"
declare -A outside_allowed=(
  [tools]="$headless"
  # The configuration file's reader lives beside its screens.
  [fuzz]="$headless setup"
)

bad=0
# The includes of the files directly in $1 (a folder) that name a folder, as "file:line".
folder_includes() {
  find "$1" -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
    xargs -0 -r grep -HE '^#include "[^"]+/'
}
# The folder an include line names: its path without the file name.
included_folder() {
  sed -E 's/.*#include "(.*)\/[^/]*".*/\1/' <<<"$1"
}
# Whether include folder $2 is within the list $1.
permitted() {
  local entry
  for entry in $1; do
    [ "$2" = "$entry" ] && return 0
  done
  return 1
}

while IFS= read -r dir; do
  layer="${dir#"$src"/}"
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
    permitted "${allowed[$layer]}" "$target" && continue
    echo "${file#"$root"/}: $layer may not include $target (${line#*:})"
    bad=1
  done < <(folder_includes "$dir")
  [ "$layer" = platform ] && continue
  # Above the platform only the C++ standard library: its headers have no ".h".
  while IFS= read -r line; do
    echo "${line%%:*}: a system header above the platform (${line#*:})" | sed "s|$root/||"
    bad=1
  done < <(find "$dir" -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
             xargs -0 -r grep -HE '^#include <[^>]*(\.h|/)[^>]*>')
done < <(find "$src" -mindepth 1 -type d | sort)

# Tools and fuzz targets may also include any of tools/, which is named from
# the project root ("tools/radiosim/radio_core.h").
for part in tools fuzz; do
  while IFS= read -r line; do
    file="${line%%:*}"
    target="$(included_folder "$line")"
    permitted "${outside_allowed[$part]}" "$target" && continue
    [ "${target%%/*}" = tools ] && continue
    echo "${file#"$root"/}: a $part program may not include $target (${line#*:})"
    bad=1
  done < <(find "$root/$part" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
             xargs -0 -r grep -HE '^#include "[^"]+/')
done
exit "$bad"
