#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A tour played headless against its baseline: the first run writes it, a
# second with the same pages (a masked clock ticking, a box spinning, a text
# caret blinking) flags nothing, a
# third after a word, a colour, a box's place and a page's length changed
# flags exactly those steps, fails them in the report with three pictures
# each, ends with status 5 and leaves the baseline as it was. The guide
# written alongside marks the same steps "geändert" against the guide it
# replaces and reads in the browser engine (guide_view).
# Usage: baseline.sh <rovanta executable> <artefact folder> <guide_view executable>
set -euo pipefail

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/baseline_pages.sh"
VIEW="$3"
SITE="$WORK/site"
mkdir -p "$SITE"

write_baseline_pages alt "$SITE"
start_server "$SITE"
write_baseline_tour "$BASE_URL" "$WORK/vergleich.txt"

# Plays the tour against the baseline; sets STATUS.
play() {
  STATUS=0
  env -u DISPLAY -u WAYLAND_DISPLAY timeout 120 "$EXE" --headless --timeout 30 \
    --baseline "$WORK/basis" --mask '#uhr' --screenshots "$WORK/bilder-$1" --guide "$WORK/anleitung" \
    --report "$WORK/bericht-$1.xml" "$WORK/vergleich.txt" >>"$LOG" 2>&1 || STATUS=$?
}

play 1
[[ $STATUS -eq 0 ]] || fail "the first run ended with status $STATUS"
[[ $(ls "$WORK/basis/vergleich" | wc -l) -eq 7 ]] || fail "baseline: $(ls "$WORK/basis/vergleich")"
sums="$(md5sum "$WORK"/basis/vergleich/*)"

sleep 1 # the clock shows another time
play 2
[[ $STATUS -eq 0 ]] || fail "the same pages flagged: $(grep -o 'message="[^"]*"' "$WORK/bericht-2.xml")"
grep -q 'failures="0"' "$WORK/bericht-2.xml" || fail "the same pages failed in the report"

write_baseline_pages neu "$SITE"
play 3
[[ $STATUS -eq 5 ]] || fail "the changed pages ended with status $STATUS, not 5"
check_changed_report "$WORK/bericht-3.xml" || fail "report: $(cat "$WORK/bericht-3.xml")"
[[ "$(md5sum "$WORK"/basis/vergleich/*)" == "$sums" ]] || fail "the baseline was changed"
# The guide marks the same steps, and reads with every picture present.
python3 - "$WORK/anleitung" <<'PY' || fail "the guide does not mark the changed steps"
import os, sys
folder = sys.argv[1]
for n, page in enumerate(["wort", "farbe", "lage", "uhr", "laenge", "gleich", "bewegt"], 1):
    html = open(os.path.join(folder, f"schritt-{n:03}.html"), encoding="utf-8").read()
    assert ("geändert</span>" in html) == (page not in ("uhr", "gleich", "bewegt")), (page, html)
# The step says in words what a person does, naming the field by its label.
assert "Tippen Sie „anna“ in das Feld „Notiz“." in html, html
index = open(os.path.join(folder, "index.html"), encoding="utf-8").read()
assert index.count('class="geaendert"') == 4, index
PY
QT_QPA_PLATFORM=offscreen timeout 120 "$VIEW" "$WORK/anleitung" schritt-001.html schritt-002.html \
  >"$WORK/view.log" 2>&1 || fail "guide read in the browser engine: $(grep -v '^\[' "$WORK/view.log" | tail -5)"
grep -q "4 von 7 Schritten geändert" "$LOG" || fail "the end message does not count the changed steps"

# The difference picture marks the moved box red.
pixel=$(convert "$WORK/bilder-3/schritt-003-unterschied.png" -alpha off -format '%[pixel:p{101,100}]' info:)
[[ "$pixel" == "srgb(255,0,0)" ]] || fail "the moved box's edge shows $pixel, not red"
cp "$WORK/bilder-3/schritt-003-unterschied.png" "$ARTIFACTS/baseline-unterschied.png"
echo "baseline: 7 steps, 4 changed as made"
