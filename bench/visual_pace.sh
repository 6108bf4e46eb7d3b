#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the visual check costs a tour: a 10-step tour over the test pages
# (served over HTTP, so every step loads a page; four steps type into a
# field) played with --guide and --baseline (the baseline present, so every
# step's picture is compared) against the same tour without either, headless
# and in a window on the virtual X server. The two take turns (A, B, A, B…).
# The tour's time runs from its first step to its end as the program stamps
# them ("Step 1", "Tour stopped"); the time from its end to the program's
# ("Quit") is shown beside it, as that is where the comparison is done.
# Usage: bench/visual_pace.sh [build folder] [runs]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
BUILD="$(build_folder "${1:-}")"
RUNS="${2:-5}"
export QT_LOGGING_RULES="rovanta.ui.info=true"
stamped_run_in_work_folder
export TMPDIR="$WORK" # the step pictures of --baseline without --screenshots
PAGES="$PWD/tests/e2e/pages"

python3 tests/e2e/webserver.py "$PAGES" >"$WORK/server.port" 2>/dev/null &
SERVER=$!
trap 'kill $SERVER 2>/dev/null; rm -rf "$WORK"' EXIT
for _ in $(seq 100); do [[ -s "$WORK/server.port" ]] && break; sleep 0.05; done
BASE="http://127.0.0.1:$(head -1 "$WORK/server.port")"
# Page and action of each step: the form's first field fills the page, the
# others are reached by a click at their place or by the focus they get.
entries=(plain.html "0;0;" form.html "640;300;abcdefghij" react.html "0;0;"
  vue.html "0;0;" after.html "0;0;" keylog.html "640;200;abcdef" web/start.html "0;0;"
  web/target.html "0;0;" web/upload.html "0;0;" form.html "640;300;klmnop")
{
  printf '19200/15000\r\n01\r\n'
  for ((i = 0; i < ${#entries[@]}; i += 2)); do
    printf '%s\r\n%s\r\nSchritt %s\r\n' "$BASE/${entries[i]}" "${entries[i + 1]}" $((i / 2 + 1))
  done
} >"$WORK/tour.txt"

# Plays the tour in mode $1 (headless, window) with the further options;
# prints the tour's seconds from its first step to its end, from its end to
# the program's, and how many steps were flagged as changed (the pages are
# the same every run, so any is a false alarm).
play() {
  local mode="$1" launch=(env) flag=--unattended
  shift
  if [[ $mode == headless ]]; then launch=(env -u DISPLAY -u WAYLAND_DISPLAY); flag=--headless; fi
  "${launch[@]}" timeout 180 "$BUILD/src/rovanta" "$flag" --timeout 60 "$@" "$WORK/tour.txt" \
    >"$WORK/run.log" 2>&1 || true
  awk '$2 == "Step" && $3 == 1 && !start { start = $1 }
       $2 == "Tour" && $3 == "stopped" { end = $1 }
       $2 == "Quit" { quit = $1 }
       /^Eintrag [0-9]+: (Bild geändert|Schritt neu|Schritt fehlt)/ { flagged++ }
       END { if (!start || !end || !quit) { print "run without its stamps" > "/dev/stderr"; exit 1 }
             printf "%.3f %.3f %d\n", end - start, quit - end, flagged }' "$WORK/run.log"
}
checked=(--guide "$WORK/anleitung" --baseline "$WORK/basis")

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "load before: $(uptime)"
for mode in headless window; do
  rm -rf "$WORK/basis" "$WORK/anleitung"
  play "$mode" "${checked[@]}" >/dev/null # writes the baseline and the guide
  [[ -n "$(ls "$WORK/basis/tour" 2>/dev/null)" ]] || { echo "no baseline written"; exit 1; }
  : >"$WORK/plain.txt"; : >"$WORK/checked.txt"
  for run in $(seq 1 "$RUNS"); do
    if ((run % 2)); then
      play "$mode" >>"$WORK/plain.txt"
      play "$mode" "${checked[@]}" >>"$WORK/checked.txt"
    else
      play "$mode" "${checked[@]}" >>"$WORK/checked.txt"
      play "$mode" >>"$WORK/plain.txt"
    fi
    echo "  $mode run $run: without $(tail -1 "$WORK/plain.txt"), with $(tail -1 "$WORK/checked.txt")"
  done
  a=$(cut -d' ' -f1 "$WORK/plain.txt" | median)
  b=$(cut -d' ' -f1 "$WORK/checked.txt" | median)
  qa=$(cut -d' ' -f2 "$WORK/plain.txt" | median)
  qb=$(cut -d' ' -f2 "$WORK/checked.txt" | median)
  flagged=$(awk '{ n += $3 } END { print n + 0 }' "$WORK/checked.txt")
  awk -v m="$mode" -v a="$a" -v b="$b" -v qa="$qa" -v qb="$qb" -v n="$RUNS" -v f="$flagged" 'BEGIN {
    printf "%s, median of %d: tour %.3f s without, %.3f s with --guide --baseline: %.4f; end to quit %.3f s and %.3f s; %d steps flagged\n",
      m, n, a, b, b / a, qa, qb, f }'
done
echo "load after: $(uptime)"
