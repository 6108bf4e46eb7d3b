# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shared parts of the measuring scripts, sourced first with the script's own
# arguments: restarts under a virtual X server when there is no display,
# moves to the repository's root (a relative path given on the command line
# is still taken from the folder the script was started in), stops with a
# message when a program to be measured is missing or fails, and measures
# the memory of a process tree.
BENCH_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BENCH_CALLER="$PWD"
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$BENCH_ROOT/bench/${0##*/}" "$@"
fi
cd "$BENCH_ROOT" || exit 1
source scripts/webengine-env.sh

# Stops the script: a figure of a program that is missing or failed would
# measure nothing.
die() {
  echo "${0##*/}: $*" >&2
  exit 1
}

# The build folder as an absolute path: $1 taken from the folder the script
# was started in, by default the repository's build/release. It must hold
# the program and every further program named (paths inside it).
build_folder() {
  local build="${1:-$BENCH_ROOT/build/release}" program
  [[ "$build" == /* ]] || build="$BENCH_CALLER/$build"
  shift
  for program in src/rovanta "$@"; do
    [[ -x "$build/$program" ]] ||
      die "$build/$program is missing; build it first: cmake --preset release && cmake --build --preset release"
  done
  echo "$build"
}

# PSS in KiB of a process, its children and grandchildren.
pss_tree() {
  local total=0 pid child
  for pid in $1 $(pgrep -P "$1" || true); do
    for child in $(pgrep -P "$pid" || true); do
      total=$((total + $(awk '/^Pss:/ {print $2}' /proc/"$child"/smaps_rollup 2>/dev/null || echo 0)))
    done
    total=$((total + $(awk '/^Pss:/ {print $2}' /proc/"$pid"/smaps_rollup 2>/dev/null || echo 0)))
  done
  echo "$total"
}

# The program stamps its own messages with its own clock, and runs with a
# fresh home in a work folder ($WORK) that is removed on exit.
stamped_run_in_work_folder() {
  export QT_MESSAGE_PATTERN="%{time process} %{message}"
  WORK="$(mktemp -d)"
  trap 'rm -rf "$WORK"' EXIT
  export HOME="$WORK"
}

# Runs the program on a tour until a log line matches; leaves the log in $WORK/run.log.
run_until() {
  local pattern="$1"; shift
  "$BUILD/src/rovanta" "$@" >"$WORK/run.log" 2>&1 &
  local pid=$!
  for _ in $(seq 1 1200); do
    grep -q "$pattern" "$WORK/run.log" || ! kill -0 "$pid" 2>/dev/null && break
    sleep 0.05
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  grep -q "$pattern" "$WORK/run.log" || die "no \"$pattern\" from the program: $(tail -3 "$WORK/run.log")"
}
