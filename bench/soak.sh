#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays a looping tour in the real program for a while (default 600 s) and
# reports the memory (PSS) of all its processes early on and at the end.
# The tour: a folder listing, 98 page steps that fill a form field, and a
# jump back for the next of 100 files, so it loops for hours.
# Usage: bench/soak.sh [build folder] [seconds]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
BUILD="$(build_folder "${1:-}")"
DURATION="${2:-600}"
WORK="$(mktemp -d)"
export HOME="$WORK"
mkdir -p "$WORK/in"
for i in $(seq 1 100); do printf 'Datei %s' "$i" >"$WORK/in/f$i.txt"; done
for p in a b; do
  printf '<html><body><form><input name="f"></form><p>Seite %s</p></body></html>' "$p" >"$WORK/$p.html"
done
{
  printf '19200/15000\r\n01\r\n'
  printf '=\r\n0;0;~D:(%s|*.txt)\r\nListe\r\n' "$WORK/in"
  for i in $(seq 1 98); do
    page=$([[ $((i % 2)) -eq 0 ]] && echo a || echo b)
    printf '%s\r\n0;0;~L:(%%)~F0\r\nSchritt %s\r\n' "$WORK/$page.html" "$i"
  done
  printf '=\r\n0;0;~G:2\r\nweiter\r\n'
} >"$WORK/soak.txt"


"$BUILD/src/rovanta" --play "$WORK/soak.txt" >"$WORK/soak.log" 2>&1 &
PID=$!
# A program that ended early measured nothing: its last output, and stop.
still_running() {
  kill -0 "$PID" 2>/dev/null && return
  echo "--- the program ended early; its last output ---" >&2
  tail -20 "$WORK/soak.log" >&2
  rm -rf "$WORK"
  die "the program ended before the soak did: nothing measured"
}
sleep 60
still_running
first=$(pss_tree "$PID")
sleep $((DURATION - 60))
still_running
last=$(pss_tree "$PID")
kill "$PID" 2>/dev/null || true
wait "$PID" 2>/dev/null || true
rm -rf "$WORK"
awk -v a="$first" -v b="$last" -v d="$DURATION" 'BEGIN {
  printf "soak %d s: PSS after 60 s %d KiB, at the end %d KiB, growth %.1f %%\n",
         d, a, b, 100 * (b - a) / a }'
