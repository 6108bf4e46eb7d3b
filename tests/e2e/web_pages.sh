#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Tours on pages as today's sites build them, served over HTTP, each played
# in a window under a window manager (a person's run, --play) and headless:
# "~F" into React, Vue and plain forms; alert, confirm and prompt; a page
# that asks before it is left; a page whose script never ends; a renderer
# killed in the middle of an entry. What the pages received is saved by "~S".
# Usage: web_pages.sh <rovanta executable> <artefact folder>
set -euo pipefail

source "$(dirname "$0")/lib.sh"
start_server "$(dirname "$0")/pages"
start_wm openbox
OUT="$WORK/out"
mkdir -p "$OUT"

# write_tour NAME (ADDRESS ACTION HINT)...: the tour $WORK/NAME.txt, its
# entries clicking at $AT (none: "0;0", where the pointer happens to be).
write_tour() {
  local name=$1
  shift
  {
    printf '%s\r\n' "19200/15000" "01"
    while (($# >= 3)); do
      printf '%s\r\n' "$1" "${AT:-0;0};$2" "$3"
      shift 3
    done
  } >"$WORK/$name.txt"
}

# start MODE TOUR: starts the tour in the background (PID) in a window or
# headless; its output goes to $OUT/MODE-TOUR.log, its report to .xml.
start() {
  local mode=$1 tour=$2
  local log="$OUT/$mode-$tour.log"
  rm -f "$OUT"/*.txt
  if [[ $mode == window ]]; then
    QT_LOGGING_RULES="rovanta.*.info=true" timeout 60 "$EXE" --play --allow-local-files \
      "$WORK/$tour.txt" >"$log" 2>&1 &
  else
    env -u DISPLAY -u WAYLAND_DISPLAY QT_LOGGING_RULES="rovanta.*.info=true" timeout 60 \
      "$EXE" --headless --allow-local-files --timeout 40 --report "$OUT/$mode-$tour.xml" \
      "$WORK/$tour.txt" >"$log" 2>&1 &
  fi
  PID=$!
  STARTED=$(date +%s)
  if [[ $mode == window ]]; then
    # The person clicks on the window once it is there: under a window
    # manager the program's own request for the keyboard may come late.
    timeout 20 xdotool search --sync --onlyvisible --name '^Kelmio$' windowactivate --sync \
      >/dev/null 2>&1 || true
  fi
}

# finish MODE TOUR: waits for the run; STATUS and TOOK (seconds) tell how it ended.
finish() {
  STATUS=0
  wait "$PID" || STATUS=$?
  PID=""
  TOOK=$(($(date +%s) - STARTED))
  cat "$OUT/$1-$2.log" >>"$LOG"
  echo "$1 $2: status $STATUS after $TOOK s"
}

# expect FILE TEXT: the first line of the saved field.
expect() {
  [[ -f "$OUT/$1" ]] || fail "$MODE: $1 was not saved"
  local got
  got="$(head -1 "$OUT/$1" | tr -d '\r')"
  [[ "$got" == "$2" ]] || fail "$MODE: $1 holds '$got', expected '$2'"
}

# The pid of the renderer of the page shown, as the program's log names it.
renderer_of() {
  sed -n 's/^rovanta.browser: Renderer \([0-9][0-9]*\)$/\1/p' "$1" | tail -1
}

# wait_for_log PATTERN FILE: waits up to 30 s for a line of the run's log.
wait_for_log() {
  for _ in $(seq 300); do grep -q "$1" "$2" && return 0; sleep 0.1; done
  fail "$MODE: no '$1' in the log"
}

B="$BASE_URL"
s() { echo "~S:($OUT/$1|$2)"; }
# Every entry clicks, also one without a point (where the pointer is): the
# form entries click into the name field, which fills the top of the page,
# as the author would have recorded it; a click on the page's background
# would take the focus from the field the page focused.
AT="640;200" write_tour forms "$B/react.html" "anna~T[Berlin]~F1$(s react.txt 2)" "React" \
  "$B/vue.html" "anna~T[Berlin]~F1$(s vue.txt 2)" "Vue" \
  "$B/plain.html" "anna~T[Berlin]~F1$(s plain.txt 2)~Q" "Ohne Framework"
write_tour dialogs "$B/dialogs.html" "~A~A$(s dialogs.txt 0)~Q" "Fragen"
write_tour leave "$B/leave.html" "abc" "Entwurf" "$B/after.html" "$(s leave.txt 0)~Q" "Danach"
write_tour hang "$B/hang.html" "$(s hang.txt 0)" "Endlos" \
  "$B/hang-late.html" "~A~A~A$(s hang-late.txt 0)" "Endlos, spaeter" \
  "$B/after.html" "$(s after.txt 0)~Q" "Danach"
write_tour crash "$B/plain.html" "abcdefghijklmnopqrstuvwxyz$(s crash.txt 0)" "Absturz" \
  "$B/after.html" "$(s after.txt 0)~Q" "Danach"

for MODE in window headless; do
  start "$MODE" forms
  finish "$MODE" forms
  [[ $STATUS -eq 0 ]] || fail "$MODE: the forms tour ended with status $STATUS"
  for page in react vue plain; do
    expect "$page.txt" "name=anna;city=Berlin"
  done

  start "$MODE" dialogs
  if [[ $MODE == window ]]; then
    # A person answers each box as it comes, a window of its own titled
    # with the host: OK, OK, a name. The page asks on every load: when the
    # tour is opened (its first row is shown) and when the tour plays it.
    answers=("Return" "Return" "ctrl+a B e r t Return")
    asked=0
    previous=""
    while kill -0 "$PID" 2>/dev/null; do
      box=$(xdotool search --onlyvisible --name '^127\.0\.0\.1$' 2>/dev/null | tail -1) || true
      if [[ -n "$box" && "$box" != "$previous" ]]; then
        [[ -s "$ARTIFACTS/web_pages_dialog.png" ]] ||
          import -window root "$ARTIFACTS/web_pages_dialog.png" || true
        sleep 0.3
        xdotool windowactivate --sync "$box" key --delay 50 ${answers[asked % 3]} || true
        previous=$box
        asked=$((asked + 1))
      fi
      sleep 0.1
    done
    ((asked >= 3)) || fail "$MODE: $asked boxes titled with the page's host, expected 3 or more"
  fi
  finish "$MODE" dialogs
  [[ $STATUS -eq 0 ]] || fail "$MODE: the dialogs tour ended with status $STATUS"
  if [[ $MODE == window ]]; then
    expect dialogs.txt "alert;confirm=true;prompt=Bert"
  else
    expect dialogs.txt "alert;confirm=false;prompt=null"
    for kind in alert confirm prompt; do
      grep -q "^$kind $B/dialogs.html: " "$OUT/$MODE-dialogs.log" || fail "$MODE: $kind not printed"
    done
    grep -q 'Weiter?' "$OUT/$MODE-dialogs.xml" || fail "$MODE: the report does not say what was asked"
  fi

  start "$MODE" leave
  finish "$MODE" leave
  [[ $STATUS -eq 0 ]] || fail "$MODE: the tour could not leave the page (status $STATUS)"
  expect leave.txt "angekommen"

  start "$MODE" hang
  if [[ $MODE == window ]]; then
    # The status line says the page was ended.
    wait_for_log "Hung page" "$OUT/$MODE-hang.log"
    import -window root "$ARTIFACTS/web_pages_hung.png" || true
  fi
  finish "$MODE" hang
  # The tour goes on; an unattended run that had a step fail says so in its
  # status (8), a window's tour just ends.
  failed=0
  [[ $MODE == headless ]] && failed=8
  [[ $STATUS -eq $failed ]] || fail "$MODE: the hung page held the tour (status $STATUS)"
  # The first page hung before it was ready: its action text was not
  # played. The second hung in the middle of its text: the field read gave
  # the empty text once its renderer was ended.
  [[ ! -e "$OUT/hang.txt" ]] || fail "$MODE: the action text was played on the hung page"
  expect hang-late.txt ""
  expect after.txt "angekommen"
  (($(grep -c "Hung page" "$OUT/$MODE-hang.log") >= 2)) || fail "$MODE: not both pages ended"
  ! grep -q "PageCrashed" "$OUT/$MODE-hang.log" || fail "$MODE: a page ended as hung was told as crashed"
  if [[ $MODE == headless ]]; then
    grep -q 'tests="3" failures="2"' "$OUT/$MODE-hang.xml" ||
      fail "$MODE: the report does not mark both steps failed"
    grep -q "Seite antwortet nicht und wurde beendet: Eintrag 2" "$OUT/$MODE-hang.log" ||
      fail "$MODE: the failed step was not printed"
    cp "$OUT/$MODE-hang.xml" "$ARTIFACTS/web_pages_hang.xml"
  fi

  start "$MODE" crash
  wait_for_log "Step 1" "$OUT/$MODE-crash.log"
  sleep 1.5
  renderer=$(renderer_of "$OUT/$MODE-crash.log")
  [[ -n "$renderer" ]] || fail "$MODE: no renderer found"
  kill -KILL "$renderer"
  # The step fails at once; the status line says the page crashed.
  wait_for_log "PageCrashed" "$OUT/$MODE-crash.log"
  if [[ $MODE == window ]]; then
    import -window root "$ARTIFACTS/web_pages_crashed.png" || true
  fi
  finish "$MODE" crash
  [[ $STATUS -eq $failed ]] || fail "$MODE: the tour stopped at the crashed renderer (status $STATUS)"
  expect after.txt "angekommen"
  if [[ $MODE == headless ]]; then
    grep -q 'tests="2" failures="1"' "$OUT/$MODE-crash.xml" &&
      grep -q "message=\"Seite abgestürzt (Status 9): Eintrag 1, $B/plain.html\"" \
        "$OUT/$MODE-crash.xml" || fail "$MODE: the report does not fail the crashed step alone"
  fi
done
echo "PASS: tours on real pages, in a window and headless"
