#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the house style and fails when a file breaks it: every tracked C++
# file as .clang-format lays it out, and no function of the program (src/)
# longer than 60 lines. The length check reads the compile commands of a
# build folder (default build/dev), which must be configured.
# Usage: scripts/style.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
BUILD="${1:-build/dev}"
JOBS="${STYLE_JOBS:-2}"
status=0

mapfile -t sources < <(git ls-files -- '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${sources[@]}"; then
  echo "style: files not laid out as .clang-format says (clang-format -i FILE mends them)" >&2
  status=1
fi

if [[ ! -f "$BUILD/compile_commands.json" ]]; then
  echo "style: $BUILD/compile_commands.json is missing; configure the build first" >&2
  exit 1
fi
# Only the length of functions; the compile commands are the compiler's, so
# its own warning options are not clang's business.
config='{Checks: "-*,readability-function-size",
  WarningsAsErrors: "readability-function-size",
  CheckOptions: [{key: readability-function-size.LineThreshold, value: 60}]}'
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
git ls-files -z -- 'src/*.cpp' |
  xargs -0 -n 4 -P "$JOBS" clang-tidy -p "$BUILD" --quiet --config="$config" \
    --header-filter="^$ROOT/src/" --extra-arg=-Wno-unknown-warning-option >"$log" 2>&1 ||
  status=1
# A header's function is reported once for every file that includes it.
if grep -qE '(warning|error):' "$log"; then
  grep -E '(warning|error|note):' "$log" | awk '!seen[$0]++' >&2
  status=1
fi
exit "$status"
