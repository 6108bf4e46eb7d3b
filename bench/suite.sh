#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What playing a suite in one call gains: COPIES copies of a 10-step form
# tour (typing, "~T", the clipboard by "~V[…]", "~F", "~S" of three fields
# each step) played headless as single calls one after another, then as one
# suite with --jobs 1, 2, 4 and 8 (or the counts given). Prints per run the
# wall time, the share of the serial time, the peak memory (PSS) of all
# processes and that per running tour; checks that every file each tour
# writes is exact (no tour's keys or clipboard reach another), and that two
# shares merged report the same tours as one call.
# Usage: bench/suite.sh [build folder] [copies] [job counts…]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
BUILD="$(build_folder "${1:-}")"
COPIES="${2:-16}"
shift $(($# > 2 ? 2 : $#))
JOBS=("$@")
((${#JOBS[@]})) || JOBS=(1 2 4 8)
stamped_run_in_work_folder
EXE="$BUILD/src/rovanta"

cp tests/e2e/pages/form.html "$WORK/form.html"

# Writes the tours anew, each writing its files into folder $1.
write_tours() {
  rm -rf "$WORK/tours" "$1" && mkdir -p "$WORK/tours" "$1"
  local i n
  for i in $(seq -w 1 "$COPIES"); do
    printf '19200/15000\r\n01\r\n' >"$WORK/tours/form$i.txt"
    for n in $(seq 1 10); do
      printf '%s\r\n%s\r\n%s\r\n' "$WORK/form.html" \
        "900;520;K${i}s$n~T[T $i $n]~V[A $i $n]~F2~S:($1/$i-$n-0.txt|0)~S:($1/$i-$n-1.txt|1)~S:($1/$i-$n-2.txt|2)" \
        "Schritt $n" >>"$WORK/tours/form$i.txt"
    done
  done
}

# The PSS in KiB of a process and all its descendants.
pss_all() {
  local total=0 pid
  for pid in $1 $(pgrep -P "$1" || true); do
    if [[ "$pid" == "$1" ]]; then
      total=$((total + $(awk '/^Pss:/ {print $2}' /proc/"$pid"/smaps_rollup 2>/dev/null || echo 0)))
    else
      total=$((total + $(pss_all "$pid")))
    fi
  done
  echo "$total"
}

# The machine's busy and total CPU ticks so far (all cores).
cpu_ticks() { awk '/^cpu / {print $2 + $3 + $4 + $7 + $8, $2 + $3 + $4 + $5 + $6 + $7 + $8}' /proc/stat; }

# Runs "$@" with the tours writing to folder $1; prints "milliseconds
# peak-KiB busy-percent" (the share of all cores busy during the run), or
# nothing when the program failed.
measure() {
  local out="$1"
  shift
  write_tours "$out"
  local started peak=0 now busy0 total0 busy1 total1
  read -r busy0 total0 < <(cpu_ticks)
  started=$(date +%s%N)
  env -u DISPLAY "$@" >"$WORK/run.log" 2>&1 &
  local pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    now=$(pss_all "$pid")
    ((now > peak)) && peak=$now
    sleep 0.5
  done
  if ! wait "$pid"; then
    tail -5 "$WORK/run.log" >&2
    return 1
  fi
  local took=$((($(date +%s%N) - started) / 1000000))
  read -r busy1 total1 < <(cpu_ticks)
  echo "$took $peak $((100 * (busy1 - busy0) / (total1 - total0)))"
}

# Every file of a run, exact: the typed text, "~T" and the pasted clipboard.
check_files() {
  local out="$1" i n bad=0
  for i in $(seq -w 1 "$COPIES"); do
    for n in $(seq 1 10); do
      [[ "$(cat "$out/$i-$n-0.txt" 2>/dev/null)" == "K${i}s$n"$'\r' &&
        "$(cat "$out/$i-$n-1.txt" 2>/dev/null)" == "T $i $n"$'\r' &&
        "$(cat "$out/$i-$n-2.txt" 2>/dev/null)" == "A $i $n"$'\r' ]] || bad=$((bad + 1))
    done
  done
  echo "$bad"
}

# One call per tour, one after another.
printf 'for f in "%s"/tours/*.txt; do "%s" --headless --allow-local-files "$f" || exit 1; done\n' \
  "$WORK" "$EXE" >"$WORK/serial.sh"
read -r serial peak busy < <(measure "$WORK/serial" bash "$WORK/serial.sh") ||
  die "a tour played on its own failed"
printf '%-14s %8s %8s %12s %14s %8s %s\n' run "wall s" "of serial" "peak MiB" "MiB per tour" "CPU busy" \
  "wrong files"
printf '%-14s %8.1f %8s %12.0f %14.0f %7s%% %s\n' "$COPIES single" "$(bc -l <<<"$serial / 1000")" \
  "100 %" "$(bc -l <<<"$peak / 1024")" "$(bc -l <<<"$peak / 1024")" "$busy" \
  "$(check_files "$WORK/serial")"
for jobs in "${JOBS[@]}"; do
  read -r took peak busy < <(measure "$WORK/j$jobs" "$EXE" --headless --allow-local-files --jobs "$jobs" \
    --report "$WORK/j$jobs.xml" "$WORK/tours") || die "the suite with --jobs $jobs failed"
  running=$((jobs < COPIES ? jobs : COPIES))
  printf '%-14s %8.1f %7.0f %% %12.0f %14.0f %7s%% %s\n' "--jobs $jobs" "$(bc -l <<<"$took / 1000")" \
    "$(bc -l <<<"100 * $took / $serial")" "$(bc -l <<<"$peak / 1024")" \
    "$(bc -l <<<"$peak / 1024 / $running")" "$busy" "$(check_files "$WORK/j$jobs")"
done

# Two shares merged name the same tours with the same statuses as one call.
last="${JOBS[-1]}"
for k in 1 2; do
  "$EXE" --headless --allow-local-files --jobs "$last" --shard "$k/2" --report "$WORK/s$k.xml" \
    "$WORK/tours" >/dev/null 2>&1 || die "the share $k/2 of the suite failed"
done
"$EXE" --merge-reports "$WORK/merged.xml" "$WORK/s1.xml" "$WORK/s2.xml"
tours_of() { grep -o '<testsuite name="[^"]*"\|name="status" value="[0-9]*"' "$1" | paste - - | sort; }
if [[ "$(tours_of "$WORK/merged.xml")" == "$(tours_of "$WORK/j$last.xml")" ]]; then
  echo "two shares merged: the same $(tours_of "$WORK/merged.xml" | wc -l) tours and statuses as one call"
else
  echo "two shares merged: NOT the same tours as one call"
fi
