# SPDX-License-Identifier: GPL-3.0-or-later
# Shared set-up of the end-to-end scripts, sourced after "set -euo pipefail"
# with the script's own arguments: <rovanta executable> <artefact folder>.
# Restarts the script under a virtual X server when there is no display,
# gives the program a fresh home, defines fail(), and on exit stops the
# program started as $PID and removes the work folder.
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/webengine-env.sh"

EXE="$1"
ARTIFACTS="$2"
mkdir -p "$ARTIFACTS"
WORK="$(mktemp -d)"
LOG="$WORK/rovanta.log"
export HOME="$WORK/home" XDG_DATA_HOME="$WORK/data" XDG_CONFIG_HOME="$WORK/config"
mkdir -p "$HOME"
PID=""

cleanup() {
  if [[ -n "$PID" ]]; then
    kill "$PID" 2>/dev/null || true
    wait "$PID" 2>/dev/null || true
  fi
  stop_helpers
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "--- program output ---"
  tail -40 "$LOG"
  exit 1
}

# Serves folder $1 on the loopback address (see webserver.py) and sets
# BASE_URL to it; the server ends with the script.
SERVER_PID=""
start_server() {
  python3 "$(dirname "${BASH_SOURCE[0]}")/webserver.py" "$1" >"$WORK/server.port" \
    2>>"$WORK/server.log" &
  SERVER_PID=$!
  for _ in $(seq 100); do [[ -s "$WORK/server.port" ]] && break; sleep 0.05; done
  [[ -s "$WORK/server.port" ]] || fail "the loopback web server did not start"
  BASE_URL="http://127.0.0.1:$(head -1 "$WORK/server.port")"
}

# Starts window manager $1 (openbox, fluxbox) on the display and waits until
# it has taken the screen (it names itself on the root window), as on a
# desktop where the window manager runs before any program.
WM_PID=""
start_wm() {
  "$1" >>"$WORK/wm.log" 2>&1 &
  WM_PID=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    sleep 0.1
  done
  fail "window manager $1 did not start"
}

stop_helpers() {
  local pid
  for pid in $SERVER_PID $WM_PID; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
