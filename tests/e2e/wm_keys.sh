#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Keys as a keyboard gives them, on a page served over HTTP that logs every
# key event into a field:
# - under a window manager started before the program (openbox, fluxbox),
#   the first key of the first entry reaches the page, in every run, though
#   the window gets the keyboard focus only some time after it asks;
# - headless, the page sees the same key events as in a window: Shift and
#   Control as keys of their own, and "key" and "code" filled in.
# Usage: wm_keys.sh <rovanta executable> <artefact folder>
set -euo pipefail

source "$(dirname "$0")/lib.sh"

mkdir -p "$WORK/site"
cp "$(dirname "$0")/pages/keylog.html" "$WORK/site/"
start_server "$WORK/site"
CLICK="640;200" # inside the first field, which fills the top of the page

# Writes a tour of one entry on page $1 that types $2 at the click point,
# then saves field 0 (what was typed) to out0.txt and field 2 (the key log)
# to log.txt, and quits.
write_tour() {
  printf '%s\r\n' "19200/15000" "02" "$1" \
    "$CLICK;$2~S:($WORK/out0.txt|0)~S:($WORK/log.txt|2)" "Tasten" \
    "=" "0;0;~Q" "Ende" >"$WORK/keys.txt"
  rm -f "$WORK/out0.txt" "$WORK/log.txt"
}

# Plays the tour in a window ("window") or without a display ("headless").
run_tour() {
  local launch=(env) mode=(--play)
  if [[ "$1" == headless ]]; then
    launch=(env -u DISPLAY -u WAYLAND_DISPLAY)
    mode=(--headless)
  fi
  local status=0
  QT_LOGGING_RULES="rovanta.*.info=true" timeout 90 "${launch[@]}" "$EXE" "${mode[@]}" \
    --allow-local-files "$WORK/keys.txt" >"$LOG" 2>&1 || status=$?
  [[ $status -eq 0 ]] || fail "$1: the program ended with status $status"
}

# Stops the window manager for a second once the program's first step has
# begun (its log says "Step 1"), before the entry's click.
stall_wm_at_step() {
  for _ in $(seq 400); do grep -q "Step 1" "$LOG" 2>/dev/null && break; sleep 0.05; done
  kill -STOP "$WM_PID"
  sleep 1
  kill -CONT "$WM_PID"
}

# The key events of the keyboard case, in a window and headless.
write_tour "$BASE_URL/keylog.html" 'aB1-~E[x]~V'
run_tour window
[[ -s "$WORK/log.txt" ]] || fail "window: no key log saved"
cp "$WORK/log.txt" "$WORK/window.log"
run_tour headless
cp "$WORK/log.txt" "$WORK/headless.log"
echo "window:   $(cat "$WORK/window.log")"
echo "headless: $(cat "$WORK/headless.log")"
cmp -s "$WORK/window.log" "$WORK/headless.log" ||
  fail "headless key events differ from the window's: $(diff <(tr '|' '\n' <"$WORK/window.log") <(tr '|' '\n' <"$WORK/headless.log"))"

# The first key under window managers, each started before the program. The
# page is a local file, ready at once: its keys follow the program's start
# and the click as closely as a tour's can.
write_tour "$WORK/site/keylog.html" 'anna~T[Berlin]~F1'
for wm in openbox fluxbox; do
  start_wm "$wm"
  for run in 1 2 3; do
    # The third time the window manager is busy for a second as the entry
    # begins: it holds the click it took until it goes on, as a loaded
    # desktop does now and then, while keys pass at once.
    : >"$LOG"
    stall=""
    if [[ $run -eq 3 ]]; then
      stall_wm_at_step &
      stall=$!
    fi
    run_tour window
    [[ -z "$stall" ]] || wait "$stall"
    typed="$(tr -d '\r\n' <"$WORK/out0.txt" 2>/dev/null || true)"
    echo "$wm run $run: typed \"$typed\""
    [[ "$typed" == anna ]] || fail "$wm run $run: typed \"$typed\" instead of \"anna\""
  done
  kill "$WM_PID" 2>/dev/null || true
  wait "$WM_PID" 2>/dev/null || true
  WM_PID=""
  xprop -root -remove _NET_SUPPORTING_WM_CHECK 2>/dev/null || true
  sleep 1 # the X server lets go of the old window manager's screen
done
echo "PASS: the first key arrives under openbox and fluxbox; headless keys are a keyboard's"
