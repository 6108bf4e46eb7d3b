#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A suite of short tours played headless in one call, three at once, and as
# two shares merged: a good tour, one that times out, one that crashes its
# page (its step fails at once, the crash named, and the tour ends), one whose
# page answers 404, one that plays no step and a missing file. Each tour's files, the
# report (valid JUnit, one testsuite per tour) and the exit status.
# Usage: suites.sh <rovanta executable> <artefact folder>
set -euo pipefail

source "$(dirname "$0")/lib.sh"

mkdir -p "$WORK/www" "$WORK/tours"
cp "$(dirname "$0")/pages/form.html" "$WORK/www/"
start_server "$WORK/www"
tour() { # NAME URL ACTION
  printf '%s\r\n' "19200/15000" "01" "$2" "$3" "$1" >"$WORK/tours/$1.txt"
}
tour langsam "$BASE_URL/slow/60/form.html" "0;0;"
tour nicht-da "$BASE_URL/nichts.html" "0;0;"
tour absturz "chrome://crash" "0;0;"
printf '%s\r\n' "19200/15000" "01" >"$WORK/tours/leer.txt"

# Plays the suite with the extra options given; its status, standard output
# and error in $WORK/NAME.{out,err}.
play() { # NAME SHARE OPTIONS…
  local name="$1" share="$2"
  shift 2
  tour gut "$BASE_URL/form.html" "900;520;Ab~S:($WORK/gut-$share.txt|0)"
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY timeout 120 "$EXE" --headless --timeout 8 \
    --allow-local-files "$@" "$WORK/tours" "$WORK/fehlt.txt" \
    >"$WORK/$name.out" 2>"$WORK/$name.err" || status=$?
  cat "$WORK/$name.out" "$WORK/$name.err" >>"$LOG"
  echo "$status"
}

# Reads a report as JUnit and prints "name status failures tests" per testsuite.
suites_of() {
  python3 - "$1" <<'PY'
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
assert root.tag == "testsuites", root.tag
total = 0
for s in root.findall("testsuite"):
    props = {p.get("name"): p.get("value") for p in s.find("properties")}
    cases = s.findall("testcase")
    failed = [c for c in cases if c.find("failure") is not None]
    assert int(s.get("tests")) == len(cases) and int(s.get("failures")) == len(failed), s.get("name")
    total += len(cases)
    print(s.get("name"), props["status"], len(failed), len(cases))
assert int(root.get("tests")) == total
PY
}

started=$(date +%s)
STATUS=$(play all all --jobs 3 --report "$WORK/all.xml" --screenshots "$WORK/bilder")
echo "suite, three at once: status $STATUS in $(( $(date +%s) - started )) s"
# The most serious status: the time-out before the missing tour, the failed
# step and the tour without steps.
[[ $STATUS -eq 3 ]] || fail "the suite must end with 3, got $STATUS"
want="absturz 8 1 1
fehlt 4 1 1
gut 0 0 1
langsam 3 1 1
leer 7 1 1
nicht-da 8 1 1"
got="$(suites_of "$WORK/all.xml" | sort)" || fail "the report is no valid JUnit"
[[ "$got" == "$want" ]] || fail "report: $got"
grep -q 'message="HTTP-Status 404: Eintrag 1' "$WORK/all.xml" || fail "no 404 in the report"
grep -q 'message="Seite abgestürzt (Status [0-9]*): Eintrag 1, chrome://crash"' "$WORK/all.xml" ||
  fail "no crash in the report"
grep -o '<testsuite name="absturz"[^>]*' "$WORK/all.xml" # how long the crashed tour took
[[ "$(od -An -c "$WORK/gut-all.txt" | tr -s ' ')" == " A b \r \n" ]] ||
  fail "the good tour's file: $(od -c "$WORK/gut-all.txt")"
for name in absturz gut leer langsam nicht-da fehlt; do
  grep -q "href=\"$name/\"" "$WORK/bilder/index.html" || fail "index.html lacks $name"
done
[[ -f "$WORK/bilder/gut/schritt-001.png" && -f "$WORK/bilder/nicht-da/schritt-001.png" &&
  -f "$WORK/bilder/langsam/zeitueberschreitung.png" ]] || fail "pictures: $(ls -R "$WORK/bilder")"
grep -q "^6 Touren: 1 bestanden, 1 Zeitüberschreitung, 1 Tour-Datei fehlt, 1 keine Schritte, 2 Schritt fehlgeschlagen$" \
  "$WORK/all.out" || fail "summary: $(cat "$WORK/all.out")"
# Standard error holds the program's own lines only, each named after its tour.
# Chromium's own errors stay (the crash says "Intentionally crashing").
if grep -v -E '^(rovanta: |(absturz|gut|leer|langsam|nicht-da|fehlt): )' "$WORK/all.err"; then
  fail "foreign lines on standard error"
fi

# Two shares, one from --shard and one from the CI system's variables, merged.
S1=$(play s1 s1 --shard 1/2 --report "$WORK/s1.xml")
S2=$(CI_NODE_INDEX=2 CI_NODE_TOTAL=2 play s2 s2 --report "$WORK/s2.xml")
echo "shares: status $S1 and $S2"
"$EXE" --merge-reports "$WORK/merged.xml" "$WORK/s1.xml" "$WORK/s2.xml" >>"$LOG" 2>&1 ||
  fail "--merge-reports failed"
got="$(suites_of "$WORK/merged.xml" | sort)" || fail "the merged report is no valid JUnit"
[[ "$got" == "$want" ]] || fail "merged report: $got"
# The suite's order dealt in turn: absturz, langsam, nicht-da | gut, leer, fehlt.
[[ "$(suites_of "$WORK/s1.xml" | cut -d' ' -f1 | tr '\n' ' ')" == "absturz langsam nicht-da " ]] ||
  fail "first share: $(suites_of "$WORK/s1.xml")"
[[ $S1 -eq 3 && $S2 -eq 4 ]] || fail "the shares must end with 3 and 4, got $S1 and $S2"
[[ -f "$WORK/gut-s2.txt" && ! -f "$WORK/gut-s1.txt" ]] || fail "the good tour ran in the wrong share"
# Without --allow-local-files a tour's "~S" is refused: its step fails, and
# nothing is written.
tour verweigert "$BASE_URL/form.html" "900;520;Ab~S:($WORK/verweigert.txt|0)"
STATUS=0
env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 "$EXE" --headless --report "$WORK/verweigert.xml" \
  "$WORK/tours/verweigert.txt" >"$WORK/verweigert.out" 2>>"$LOG" || STATUS=$?
grep -q "Zulassen? \[Nein\]" "$WORK/verweigert.out" || fail "no refused question printed"
[[ $STATUS -eq 8 && ! -e "$WORK/verweigert.txt" ]] || fail "a refused ~S must exit 8, got $STATUS"
grep -q '<failure type="step" message="Dateizugriff nicht zugelassen: Eintrag 1' \
  "$WORK/verweigert.xml" || fail "the report does not fail the refused step"
echo "suites: all checks passed"
