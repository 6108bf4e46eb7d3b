#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the real program: time from start to the start page shown, and
# the memory (PSS) of all its processes once it has settled; the same for a
# bare Qt WebEngine window loading the same page, in the same run; then the
# ratios: memory of the medians, time the median of the ratios of pairs run
# one after the other (the machine's pace drifts). Both count the same
# moment, found the same way: the page's second animation frame after the
# load, then the view's next paint (or, when none comes, the same short
# wait). Usage: bench/startup.sh [build folder] [runs]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
BUILD="$(build_folder "${1:-}" bench/minimal_browser)"
RUNS="${2:-5}"
export QT_LOGGING_RULES="rovanta.browser.info=true"
PAGE="$BUILD/src/start.html"
[[ -f "$PAGE" ]] || die "$PAGE is missing; build the program first"

# Runs one program; prints "milliseconds-to-page pss-KiB", or nothing (and
# its last output to standard error) when it did not show the page.
measure() {
  local log
  log="$(mktemp)"
  local start end
  start=$(date +%s%N)
  HOME="$(mktemp -d)" "$@" >"$log" 2>&1 &
  local pid=$!
  local shown=no
  for _ in $(seq 1 3000); do
    grep -q 'DocumentComplete' "$log" && shown=yes && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.005
  done
  end=$(date +%s%N)
  if [[ $shown == no ]]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    tail -5 "$log" >&2
    rm -f "$log"
    return 1
  fi
  sleep 3 # let the processes settle before reading their memory
  local pss
  pss=$(pss_tree "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -f "$log"
  echo "$(((end - start) / 1000000)) $pss"
}

median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

BARE_FAILED="the bare WebEngine window did not show its page"
PROGRAM_FAILED="the program did not show its start page"
declare -a prog_ms prog_pss base_ms base_pss time_ratio
for i in $(seq 1 "$RUNS"); do
  # The two take turns going first, so neither always meets a warmer cache.
  if ((i % 2)); then
    read -r b bpss < <(measure "$BUILD/bench/minimal_browser" "$PAGE") || die "$BARE_FAILED"
    read -r p ppss < <(measure "$BUILD/src/rovanta") || die "$PROGRAM_FAILED"
  else
    read -r p ppss < <(measure "$BUILD/src/rovanta") || die "$PROGRAM_FAILED"
    read -r b bpss < <(measure "$BUILD/bench/minimal_browser" "$PAGE") || die "$BARE_FAILED"
  fi
  base_ms+=("$b"); base_pss+=("$bpss"); prog_ms+=("$p"); prog_pss+=("$ppss")
  time_ratio+=("$(awk -v a="$p" -v b="$b" 'BEGIN {printf "%.3f", a / b}')")
done
bm=$(printf '%s\n' "${base_ms[@]}" | median)
bp=$(printf '%s\n' "${base_pss[@]}" | median)
pm=$(printf '%s\n' "${prog_ms[@]}" | median)
pp=$(printf '%s\n' "${prog_pss[@]}" | median)
tr=$(printf '%s\n' "${time_ratio[@]}" | median)
echo "runs: $RUNS (medians)"
echo "minimal WebEngine window: ${bm} ms to page, ${bp} KiB PSS"
echo "rovanta:                  ${pm} ms to page, ${pp} KiB PSS"
echo "time ratio of each pair:  ${time_ratio[*]}"
awk -v t="$tr" -v c="$pp" -v d="$bp" \
  'BEGIN {printf "ratios: time %.2f (median of the pairs), memory %.2f\n", t, c / d}'
