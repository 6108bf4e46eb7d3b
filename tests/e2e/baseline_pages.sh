# SPDX-License-Identifier: GPL-3.0-or-later
# The pages of the baseline tours, sourced by baseline.sh and
# baseline_window.sh: seven pages, four of which change between "alt" and
# "neu" (a word, a colour, a box's place, a page's length) while three show
# the same (a masked clock ticking, a still text, a spinning box beside a
# field with a blinking caret).
BASELINE_PAGES=(wort farbe lage uhr laenge gleich bewegt)
BASELINE_SAME=(uhr gleich bewegt)

# Writes the pages into folder $2; $1 "alt" or "neu" chooses what they show.
write_baseline_pages() {
  local site="$2" word=Zehn colour=2060c0 left=100 length=300
  if [[ $1 == neu ]]; then word=Zwölf colour=c02020 left=102 length=3000; fi
  local head='<!DOCTYPE html><html><head><meta charset="utf-8"></head><body style="margin:20px;font:20px sans-serif">'
  echo "$head<h1>Preis: $word Euro</h1></body></html>" >"$site/wort.html"
  echo "$head<button style=\"background:#$colour;color:#fff;font-size:24px\">Senden</button></body></html>" \
    >"$site/farbe.html"
  echo "$head<div style=\"position:absolute;left:${left}px;top:80px;width:200px;height:60px;background:#333\"></div></body></html>" \
    >"$site/lage.html"
  echo "$head<p>Es ist <span id=\"uhr\"></span></p><script>setInterval(function(){document.getElementById('uhr').textContent=new Date().toISOString()},50)</script></body></html>" \
    >"$site/uhr.html"
  echo "$head<div style=\"height:${length}px;background:#eef\">Lang</div></body></html>" >"$site/laenge.html"
  echo "$head<p>Bleibt wie es ist.</p></body></html>" >"$site/gleich.html"
  # Still when pictured: a spinning box and a blinking text caret (in a
  # field large enough to be hit by a click point in a window).
  echo "$head<style>@keyframes drehen{to{transform:rotate(360deg)}}</style><label>Notiz <input autofocus style=\"width:600px;height:60px;font:20px sans-serif\"></label><div style=\"width:80px;height:80px;margin:40px;background:#2a7;animation:drehen .7s linear infinite\"></div></body></html>" \
    >"$site/bewegt.html"
}

# Writes the tour of the pages served at $1 to file $2: each page a step,
# the last clicks at point $3 (default 0;0, where the pointer is) and types
# "anna" into its field.
write_baseline_tour() {
  local entries=() page action
  for page in "${BASELINE_PAGES[@]}"; do
    action="0;0;"
    [[ $page == bewegt ]] && action="${3:-0;0};anna"
    entries+=("$1/$page.html" "$action" "Seite $page")
  done
  printf '%s\r\n' "19200/15000" "01" "${entries[@]}" >"$2"
}

# Checks report $1 of a run against the changed pages: exactly the four
# changed steps fail as changed, each with its old picture, its new one and
# the difference attached.
check_changed_report() {
  python3 - "$1" "${BASELINE_SAME[@]}" <<'PY'
import os, re, sys, xml.etree.ElementTree as ET
suite = ET.parse(sys.argv[1]).getroot().find("testsuite")
same = sys.argv[2:]
assert suite.get("tests") == "7" and suite.get("failures") == "4", suite.attrib
for case in suite.findall("testcase"):
    failure = case.find("failure")
    page = case.get("name").split()[-1]
    if page in same:
        assert failure is None, (page, failure.attrib)
        continue
    assert failure is not None and failure.get("type") == "changed", page
    assert re.fullmatch(r"Bild geändert: [1-9][0-9]* Pixel", failure.get("message")), failure.attrib
    pictures = re.findall(r"\[\[ATTACHMENT\|([^]]+)\]\]", case.find("system-out").text)
    assert [p.rsplit("-", 1)[-1] for p in pictures][0::2] == ["vorher.png", "unterschied.png"], pictures
    assert all(os.path.getsize(p) > 0 for p in pictures), pictures
PY
}
