#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The picture comparison beside pixelmatch and odiff on the same pairs of
# 1280×1024 PNG pictures (a changed word, a moved box, anti-aliased text,
# two identical pictures): changed pixels and milliseconds of each. The
# pairs are kept in tests/data/pictures (drawn once, so the counts do not
# depend on the fonts installed; the core tests pin them).
# pixelmatch, pngjs and odiff-bin are taken from NODE_MODULES when it holds
# them (npm install pixelmatch@5.3.0 pngjs odiff-bin).
# Usage: bench/picture_compare.sh <picture_compare executable, built with -O2> [NODE_MODULES]
# (cmake --preset release && cmake --build --preset release --target picture_compare
# builds it as build/release/bench/picture_compare)
set -euo pipefail
die() {
  echo "${0##*/}: $*" >&2
  exit 1
}
# Relative paths are taken from the folder the script is started in.
absolute() { [[ -z "$1" || "$1" == /* ]] && echo "$1" || echo "$PWD/$1"; }
EXE="$(absolute "${1:-}")"
MODULES="$(absolute "${2:-}")"
[[ -n "$EXE" ]] || die "usage: ${0##*/} PICTURE_COMPARE [NODE_MODULES]"
[[ -x "$EXE" ]] || die "$EXE is missing; build it first: cmake --build --preset release --target picture_compare"
PAIRS="$(cd "$(dirname "$0")/../tests/data/pictures" && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"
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
  a="$PAIRS/$pair-a.png" b="$PAIRS/$pair-b.png"
  echo "== $pair"
  if ! ours="$("$EXE" "$a" "$b" 0.1 5)" || [[ -z "$ours" ]]; then
    die "$EXE failed on the pair $pair"
  fi
  echo "rovanta:    $ours"
  if [[ -d "$MODULES/pixelmatch" ]]; then
    echo "pixelmatch: $(NODE_PATH="$MODULES" node pm.js "$a" "$b")"
  fi
  odiff="$MODULES/@odiff/linux-x64/odiff"
  if [[ -x "$odiff" ]]; then
    best=999999999
    for _ in 1 2 3 4 5; do
      start=$(date +%s%N)
      out=$("$odiff" "$a" "$b" "$WORK/diff.png" --aa -t 0.1 --parsable-stdout || true)
      took=$(( ($(date +%s%N) - start) / 1000 ))
      (( took < best )) && best=$took
    done
    echo "odiff:      ${out%%;*} changed; $((best / 1000)).$(printf '%03d' $((best % 1000))) ms (whole process)"
  fi
done
