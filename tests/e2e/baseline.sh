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
VIEW="$3"
SITE="$WORK/site"
mkdir -p "$SITE"

# Writes the pages; $1 "alt" or "neu" chooses what they show.
write_pages() {
  local word=Zehn colour=2060c0 left=100 length=300
  if [[ $1 == neu ]]; then word=Zwölf colour=c02020 left=102 length=3000; fi
  local head='<!DOCTYPE html><html><head><meta charset="utf-8"></head><body style="margin:20px;font:20px sans-serif">'
  echo "$head<h1>Preis: $word Euro</h1></body></html>" >"$SITE/wort.html"
  echo "$head<button style=\"background:#$colour;color:#fff;font-size:24px\">Senden</button></body></html>" \
    >"$SITE/farbe.html"
  echo "$head<div style=\"position:absolute;left:${left}px;top:80px;width:200px;height:60px;background:#333\"></div></body></html>" \
    >"$SITE/lage.html"
  echo "$head<p>Es ist <span id=\"uhr\"></span></p><script>setInterval(function(){document.getElementById('uhr').textContent=new Date().toISOString()},50)</script></body></html>" \
    >"$SITE/uhr.html"
  echo "$head<div style=\"height:${length}px;background:#eef\">Lang</div></body></html>" >"$SITE/laenge.html"
  echo "$head<p>Bleibt wie es ist.</p></body></html>" >"$SITE/gleich.html"
  # Still when pictured: a spinning box and a blinking text caret.
  echo "$head<style>@keyframes drehen{to{transform:rotate(360deg)}}</style><label>Notiz <input autofocus></label><div style=\"width:80px;height:80px;margin:40px;background:#2a7;animation:drehen .7s linear infinite\"></div></body></html>" \
    >"$SITE/bewegt.html"
}
write_pages alt
start_server "$SITE"
entries=()
for page in wort farbe lage uhr laenge gleich bewegt; do
  action="0;0;"
  [[ $page == bewegt ]] && action="0;0;anna"
  entries+=("$BASE_URL/$page.html" "$action" "Seite $page")
done
printf '%s\r\n' "19200/15000" "01" "${entries[@]}" >"$WORK/vergleich.txt"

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

write_pages neu
play 3
[[ $STATUS -eq 5 ]] || fail "the changed pages ended with status $STATUS, not 5"
python3 - "$WORK/bericht-3.xml" <<'PY' || fail "report: $(cat "$WORK/bericht-3.xml")"
import os, re, sys, xml.etree.ElementTree as ET
suite = ET.parse(sys.argv[1]).getroot().find("testsuite")
assert suite.get("tests") == "7" and suite.get("failures") == "4", suite.attrib
for case in suite.findall("testcase"):
    failure = case.find("failure")
    page = case.get("name").split()[-1]
    if page in ("uhr", "gleich", "bewegt"):
        assert failure is None, (page, failure.attrib)
        continue
    assert failure is not None and failure.get("type") == "changed", page
    assert re.fullmatch(r"Bild geändert: [1-9][0-9]* Pixel", failure.get("message")), failure.attrib
    pictures = re.findall(r"\[\[ATTACHMENT\|([^]]+)\]\]", case.find("system-out").text)
    assert [p.rsplit("-", 1)[-1] for p in pictures][0::2] == ["vorher.png", "unterschied.png"], pictures
    assert all(os.path.getsize(p) > 0 for p in pictures), pictures
PY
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
