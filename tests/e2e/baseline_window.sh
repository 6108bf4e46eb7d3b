#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The baseline tour played unattended in a window under a window manager:
# the first run writes the baseline, a second with the same pages flags
# nothing (a caret, a spinning box, a ticking masked clock, the focus and the
# window's own state notwithstanding), and a third after four pages changed
# flags exactly those four, ends with status 5 and leaves the baseline as it
# was; its guide marks the same steps.
# Usage: baseline_window.sh <rovanta executable> <artefact folder>
set -euo pipefail

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/baseline_pages.sh"
SITE="$WORK/site"
mkdir -p "$SITE"
write_baseline_pages alt "$SITE"
start_server "$SITE"
# The field on the last page lies under this point of the window (the
# pointer starts in the middle of the screen, on the page's empty body).
write_baseline_tour "$BASE_URL" "$WORK/vergleich.txt" "800;160"
start_wm openbox

# Plays the tour in the window against the baseline; sets STATUS.
play() {
  STATUS=0
  timeout 120 "$EXE" --unattended --timeout 30 --baseline "$WORK/basis" --mask '#uhr' \
    --screenshots "$WORK/bilder-$1" --guide "$WORK/anleitung" --report "$WORK/bericht-$1.xml" \
    "$WORK/vergleich.txt" >>"$LOG" 2>&1 || STATUS=$?
}

started=$(date +%s)
play 1
[[ $STATUS -eq 0 ]] || fail "the first run ended with status $STATUS"
[[ $(ls "$WORK/basis/vergleich" | wc -l) -eq 7 ]] || fail "baseline: $(ls "$WORK/basis/vergleich")"
sums="$(md5sum "$WORK"/basis/vergleich/*)"

play 2
if [[ $STATUS -ne 0 ]]; then
  cp -r "$WORK/bilder-2" "$ARTIFACTS/baseline-fenster-fehlalarm"
  fail "the same pages flagged in the window: $(grep -o 'message="[^"]*"' "$WORK/bericht-2.xml")"
fi
grep -q 'failures="0"' "$WORK/bericht-2.xml" || fail "the same pages failed in the report"

write_baseline_pages neu "$SITE"
play 3
[[ $STATUS -eq 5 ]] || fail "the changed pages ended with status $STATUS, not 5"
check_changed_report "$WORK/bericht-3.xml" || fail "report: $(cat "$WORK/bericht-3.xml")"
[[ "$(md5sum "$WORK"/basis/vergleich/*)" == "$sums" ]] || fail "the baseline was changed"
# The last step clicks on the field it types into (the guide names it).
grep -q 'Tippen Sie „anna“ in das Feld „Notiz“.' "$WORK/anleitung/schritt-007.html" ||
  fail "the last step did not type into the field: $(grep -o 'Klicken[^<]*\|Tippen[^<]*' "$WORK/anleitung/schritt-007.html")"
index="$(cat "$WORK/anleitung/index.html")"
[[ $(grep -o 'class="geaendert"' <<<"$index" | wc -l) -eq 4 ]] || fail "guide index: $index"

# The moved box's edge is red in the difference picture, as headless.
pixel=$(convert "$WORK/bilder-3/schritt-003-unterschied.png" -alpha off -format '%[pixel:p{101,100}]' info:)
[[ "$pixel" == "srgb(255,0,0)" ]] || fail "the moved box's edge shows $pixel, not red"
rm -rf "$ARTIFACTS/baseline-fenster-anleitung"
cp -r "$WORK/anleitung" "$ARTIFACTS/baseline-fenster-anleitung"
echo "baseline in a window: 7 steps, 4 changed as made, $(($(date +%s) - started)) s"
