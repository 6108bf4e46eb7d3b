#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The picture comparison beside pixelmatch and odiff on the same pairs of
# 1280×1024 PNG pictures (a changed word, a moved box, anti-aliased text,
# two identical pictures): changed pixels and milliseconds of each.
# pixelmatch, pngjs and odiff-bin are taken from NODE_MODULES when it holds
# them (npm install pixelmatch@5.3.0 pngjs odiff-bin).
# Usage: bench/picture_compare.sh <picture_compare executable, built with -O2> [NODE_MODULES]
set -euo pipefail
EXE="$1"
MODULES="${2:-}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"
text() { convert -size 1280x1024 xc:white -font DejaVu-Sans -pointsize 28 -fill black "$@"; }
text -annotate +100+100 "Preis: Zehn Euro fuer das Formular" word-a.png
text -annotate +100+100 "Preis: Zwoelf Euro fuer das Formular" word-b.png
text -fill '#2060c0' -draw "rectangle 100,100 400,200" box-a.png
text -fill '#2060c0' -draw "rectangle 102,100 402,200" box-b.png
text -annotate +100+100 "Kantenglaettung: schraege Linien" -stroke black -draw "line 100,300 900,500" aa-a.png
text +antialias -annotate +100+100 "Kantenglaettung: schraege Linien" -stroke black -draw "line 100,300 900,500" aa-b.png
cp word-a.png same-a.png
cp word-a.png same-b.png
cat >pm.js <<'JS'
const fs = require('fs'), {PNG} = require('pngjs'), pixelmatch = require('pixelmatch');
let best = 1e9, alone = 1e9, n = 0;
for (let run = 0; run < 5; run++) {
  const t0 = process.hrtime.bigint();
  const a = PNG.sync.read(fs.readFileSync(process.argv[2])), b = PNG.sync.read(fs.readFileSync(process.argv[3]));
  const t1 = process.hrtime.bigint();
  n = pixelmatch(a.data, b.data, null, a.width, a.height, {threshold: 0.1});
  const t2 = process.hrtime.bigint();
  best = Math.min(best, Number(t2 - t0) / 1e6); alone = Math.min(alone, Number(t2 - t1) / 1e6);
}
console.log(`${n} changed; ${best.toFixed(2)} ms with decoding, ${alone.toFixed(2)} ms comparing`);
JS
for pair in word box aa same; do
  echo "== $pair"
  echo "rovanta:    $("$EXE" "$pair-a.png" "$pair-b.png" 0.1 5)"
  if [[ -d "$MODULES/pixelmatch" ]]; then
    echo "pixelmatch: $(NODE_PATH="$MODULES" node pm.js "$pair-a.png" "$pair-b.png")"
  fi
  odiff="$MODULES/@odiff/linux-x64/odiff"
  if [[ -x "$odiff" ]]; then
    best=999999999
    for _ in 1 2 3 4 5; do
      start=$(date +%s%N)
      out=$("$odiff" "$pair-a.png" "$pair-b.png" "$WORK/diff.png" --aa -t 0.1 --parsable-stdout || true)
      took=$(( ($(date +%s%N) - start) / 1000 ))
      (( took < best )) && best=$took
    done
    echo "odiff:      ${out%%;*} changed; $((best / 1000)).$(printf '%03d' $((best % 1000))) ms (whole process)"
  fi
done
