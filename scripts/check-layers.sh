#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source file includes a header of a layer above its own.
# The order, lowest first; a folder may include its own headers and those
# of the folders listed for it.
set -euo pipefail
cd "$(dirname "$0")/../src"

declare -A allowed=(
  [util]="util"
  [platform]="platform"
  [posix]="posix platform util"
  [tour]="tour util"
  [form]="form"
  [files]="files platform util"
  [player]="player tour form files platform util"
  [editing]="editing player tour form files platform util"
  [config]="config editing player tour form files platform util"
  [generators]="generators editing player tour form files platform util"
  [app]="app config generators editing player tour form files platform util"
  [visual]="visual platform util"
  [unattended]="unattended visual player tour form files platform util"
  [suite]="suite unattended visual player tour form files platform util"
  [guide]="guide visual generators editing player tour form files platform util"
  [qt]="qt app unattended guide visual config generators editing player tour form files posix platform util"
)

status=0

# check_includes DIR PREFIX USES TELL: every include of a header under PREFIX
# (empty: any folder) in the files of DIR names a folder listed in USES; an
# include that does not is reported, followed by TELL.
check_includes() {
  local dir="$1" prefix="$2" uses="$3" tell="$4" file line target used
  while IFS=: read -r file line target; do
    used="${target#"$prefix"}"
    used="${used%%/*}"
    if [[ " $uses " != *" $used "* ]]; then
      echo "layer check: $file:$line includes $target, $tell" >&2
      status=1
    fi
  done < <(grep -rnoE "#include \"$prefix[a-z]+/[^\"]+\"" "$dir" | sed -E 's/#include "([^"]+)"/\1/')
}

for folder in */; do
  folder="${folder%/}"
  if [[ -z "${allowed[$folder]+set}" ]]; then
    echo "layer check: the folder src/$folder has no place in the order" >&2
    status=1
    continue
  fi
  check_includes "$folder" "" "${allowed[$folder]}" "above $folder"
done
# Inside the Qt shell each room uses only the rooms listed for it; the
# windows and the composition root (qt/Shell) may use every room.
declare -A rooms=(
  [system]="system"
  [input]="input system"
  [pictures]="pictures system"
  [web]="web input pictures system"
  [windows]="windows web input pictures system"
)
for room in qt/*/; do
  room="${room#qt/}"
  room="${room%/}"
  if [[ -z "${rooms[$room]+set}" ]]; then
    echo "layer check: the room src/qt/$room has no place in the shell" >&2
    status=1
    continue
  fi
  check_includes "qt/$room" "qt/" "${rooms[$room]}" "a room $room does not use"
done
if ((status == 0)); then
  echo "layer check: every include points down"
fi
exit "$status"
