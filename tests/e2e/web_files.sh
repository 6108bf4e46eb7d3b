#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What real pages ask of the browser, in a tour played unattended in a window
# under a window manager and headless: a file chosen in the page's file
# chooser by the tour's keys (and one left open), a login behind HTTP basic
# authentication (without and with credentials in the address), a download
# into the user's download folder next to a file of the same name (and one
# the page starts by itself, dropped), a link into a new window (and a pop-up
# the page opens by itself, dropped). The page reports what it received in a
# field that "~S" saves. Last, a login tour headless whose passwords (in its
# address and pasted into a form) appear in none of its outputs.
# Usage: web_files.sh <rovanta executable> <artefact folder>
set -euo pipefail

source "$(dirname "$0")/lib.sh"
PAGES="$(cd "$(dirname "$0")/pages/web" && pwd)"

mkdir -p "$WORK/site/download" "$WORK/upload"
cp "$PAGES"/*.html "$WORK/site/"
head -c 1234 /dev/urandom >"$WORK/upload/bericht.pdf"
head -c 4321 /dev/urandom >"$WORK/site/daten.bin"
printf 'nachschub' >"$WORK/site/nachschub.bin"
start_server "$WORK/site"
HOSTPORT="${BASE_URL#http://}"

# Plays the tour in mode $1 (window, headless) with $2... the command line.
play() {
  local mode="$1"
  shift
  OUT="$WORK/$mode"
  DOWNLOADS="$WORK/$mode-ablage"
  mkdir -p "$OUT" "$DOWNLOADS" "$XDG_CONFIG_HOME"
  printf 'XDG_DOWNLOAD_DIR="%s"\n' "$DOWNLOADS" >"$XDG_CONFIG_HOME/user-dirs.dirs"
  printf 'schon da' >"$DOWNLOADS/daten.bin"
  # Every click lands in the page (on the corner of the screen a window
  # manager has its window menu); the pages put what is clicked there.
  local waits AT="900;700"
  waits="$(printf '~x%.0s' $(seq 25))" # "~x" does nothing for 100 ms
  printf '%s\r\n' "19200/15000" "01" \
    "$BASE_URL/start.html" "$AT;" "Start" \
    "$BASE_URL/upload.html" "$AT;~E[$WORK/upload/bericht.pdf]~V~E${waits}~S:($OUT/upload.txt|1)" \
    "Hochladen" \
    "$BASE_URL/upload.html" "$AT;~E" "Auswahl offen gelassen" \
    "$BASE_URL/auth/secret.html" "$AT;~S:($OUT/noauth.txt|0)" "Ohne Anmeldung" \
    "http://anna:geheim@$HOSTPORT/auth/secret.html" "$AT;~S:($OUT/login.txt|0)" "Anmeldung" \
    "$BASE_URL/downloads.html" "$AT;${waits}" "Download" \
    "$BASE_URL/popup.html" "$AT;${waits}~S:($OUT/popup.txt|0)" "Neues Fenster" \
    >"$WORK/tour.txt"
  local started status=0
  started=$(date +%s)
  QT_LOGGING_RULES="rovanta.*.info=true" timeout 120 "$@" --allow-local-files --timeout 20 \
    "$WORK/tour.txt" >"$OUT/stdout.txt" 2>"$LOG" || status=$?
  echo "$mode: status $status after $(($(date +%s) - started)) s"
  cat "$OUT/stdout.txt"
  # The page behind the cancelled login answers 401: that step, and only
  # that one, fails the run.
  [[ $status -eq 8 ]] || fail "$mode: the tour ended with status $status, not 8"
  [[ "$(grep -c "^Schritt fehlgeschlagen: " "$LOG")" == 1 ]] &&
    grep -q "^Schritt fehlgeschlagen: HTTP-Status 401: Eintrag 4, $BASE_URL/auth/secret.html" "$LOG" ||
    fail "$mode: not the step without login alone failed"
}

# The bytes of file $1 are those of file $2.
same_bytes() {
  [[ -f "$1" ]] || fail "$mode: $1 was not written"
  cmp -s "$1" "$2" || fail "$mode: $1 differs from $2"
}

check() {
  local mode="$1" said
  said="$(cat "$OUT/stdout.txt")"
  [[ "$(cat "$OUT/upload.txt" 2>/dev/null)" == $'bericht.pdf 1234\r' ]] ||
    fail "$mode: the page read [$(cat "$OUT/upload.txt" 2>/dev/null)] from the chosen file"
  [[ "$said" == *"Dateiauswahl abgebrochen"* ]] || fail "$mode: the chooser left open was not named"
  [[ "$said" == *"Anmeldung abgebrochen: $HOSTPORT"* ]] || fail "$mode: the login was not named"
  [[ "$said" != *geheim* ]] || fail "$mode: a password was printed"
  [[ "$(cat "$OUT/noauth.txt" 2>/dev/null)" != *angemeldet* ]] || fail "$mode: a login was skipped"
  [[ "$(cat "$OUT/login.txt" 2>/dev/null)" == $'angemeldet\r' ]] ||
    fail "$mode: the page behind the login read [$(cat "$OUT/login.txt" 2>/dev/null)]"
  [[ "$(cat "$DOWNLOADS/daten.bin")" == "schon da" ]] || fail "$mode: a file was overwritten"
  same_bytes "$DOWNLOADS/daten (1).bin" "$WORK/site/daten.bin"
  [[ "$said" == *"Download gespeichert: $DOWNLOADS/daten (1).bin"* ]] ||
    fail "$mode: the download's place was not said"
  [[ ! -e "$DOWNLOADS/nachschub.bin" ]] || fail "$mode: a download without a click was saved"
  [[ "$said" == *"Download blockiert: $BASE_URL/download/nachschub.bin"* ]] ||
    fail "$mode: the dropped download was not named"
  [[ "$(cat "$OUT/popup.txt" 2>/dev/null)" == $'ziel erreicht\r' ]] ||
    fail "$mode: the new window's page read [$(cat "$OUT/popup.txt" 2>/dev/null)]"
  [[ "$said" == *"Pop-up blockiert: $BASE_URL/werbung.html"* ]] ||
    fail "$mode: the pop-up the page opened by itself was not named"
  return 0
}

start_wm openbox
play window "$EXE" --unattended
check window
play headless env -u DISPLAY -u WAYLAND_DISPLAY "$EXE" --headless
check headless
# A tour from elsewhere may not choose a local file in the page's chooser
# unless the run allows local files: the chooser is cancelled, the step fails.
printf '%s\r\n' "19200/15000" "01" "$BASE_URL/upload.html" \
  "900;700;~E[$WORK/upload/bericht.pdf]~V~E~x~x~x~x~x" "Hochladen" >"$WORK/fremd.txt"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY timeout 120 "$EXE" --headless --timeout 20 "$WORK/fremd.txt" \
  >"$WORK/fremd.out" 2>"$WORK/fremd.err" || status=$?
cat "$WORK/fremd.out"
[[ $status -eq 8 ]] || fail "a foreign tour's upload ended with status $status, not 8"
grep -q "lokale Datei zum Hochladen wählen. Zulassen? \[Nein\]" "$WORK/fremd.out" ||
  fail "the foreign tour was not asked before the chooser"
grep -q "Dateiauswahl abgebrochen: lokale Dateien nicht zugelassen" "$WORK/fremd.out" ||
  fail "the refused chooser was not named"
grep -q "^Schritt fehlgeschlagen: Dateiauswahl nicht zugelassen" "$WORK/fremd.err" ||
  fail "the refused chooser did not fail its step"

# A login tour headless, plainly and with every log line: the address's
# password (HTTP login) and one pasted into a login form that "~E" sends
# away appear nowhere, neither in the report (its address and action
# properties) nor in the guide's pages nor in what the program printed.
printf '%s\r\n' "19200/15000" "01" \
  "http://anna:geheim@$HOSTPORT/auth/secret.html" "0;0;~S:($WORK/intern.txt|0)" "Intranet" \
  "$BASE_URL/login.html" "0;0;[Geh3im!]~V~E" "Anmelden" \
  "=" "0;0;$(printf '~x%.0s' $(seq 10))~S:($WORK/konto.txt|0)" "Konto" >"$WORK/login.txt"
for run in plain verbose; do
  logging="" verbose=""
  [[ $run == verbose ]] && logging="rovanta.*.info=true" verbose="--verbose"
  rm -f "$WORK/intern.txt" "$WORK/konto.txt"
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY QT_LOGGING_RULES="$logging" timeout 90 "$EXE" --headless \
    $verbose --allow-local-files --timeout 20 --report "$WORK/$run.xml" \
    --guide "$WORK/$run-anleitung" "$WORK/login.txt" >"$WORK/$run.out" 2>"$WORK/$run.err" ||
    status=$?
  cat "$WORK/$run.out" "$WORK/$run.err" >>"$LOG"
  [[ $status -eq 0 ]] || fail "$run login: status $status"
  [[ "$(cat "$WORK/intern.txt" "$WORK/konto.txt" 2>/dev/null)" == $'angemeldet\r\nangemeldet\r' ]] ||
    fail "$run login: the logins did not both succeed"
  grep -q "name=\"address\" value=\"http://anna@$HOSTPORT/auth/secret.html\"" "$WORK/$run.xml" &&
    grep -q 'name="action" value="0;0;\[••••\]~V~E"' "$WORK/$run.xml" ||
    fail "$run login: the report does not name the steps without their passwords"
  grep -q 'fügt „••••“ ein' "$WORK/$run-anleitung/schritt-002.html" ||
    fail "$run login: the guide does not say the password was pasted"
  ! grep -r -l -e geheim -e 'Geh3im!' "$WORK/$run.xml" "$WORK/$run-anleitung" "$WORK/$run.out" \
    "$WORK/$run.err" || fail "$run login: a password was written or printed"
done
echo "PASS: file chooser, login, downloads and new windows, in a window and headless"
