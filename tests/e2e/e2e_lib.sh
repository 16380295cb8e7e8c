#!/usr/bin/env bash
# Shared steps of the end-to-end tests: a virtual X server, the real game in
# its real window, real key events, screenshots checked against what the game
# must show. Each test sources this with the build folder as $1.
set -euo pipefail

BUILD_DIR="$(cd "$1" && pwd)"
GAME="$BUILD_DIR/starpardon"
CHECK="$BUILD_DIR/screen_check"
WORK="$(mktemp -d /tmp/starpardon-e2e-XXXXXX)"
XVFB_PID=""
GAME_PID=""
WINDOW=""

cleanup() {
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then kill -9 "$GAME_PID" 2>/dev/null || true; fi
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -f "$WORK/game.err" ]; then echo "--- game stderr:" >&2; cat "$WORK/game.err" >&2; fi
  exit 1
}

start_display() {
  exec 5>"$WORK/display"
  Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 1 100); do
    if [ -s "$WORK/display" ]; then break; fi
    sleep 0.1
  done
  [ -s "$WORK/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$WORK/display")"
}

# Starts the program from a given folder (default: the build folder).
start_game() {
  local program="${1:-$GAME}"
  "$program" >"$WORK/game.out" 2>"$WORK/game.err" &
  GAME_PID=$!
  WINDOW="$(timeout 30 xdotool search --sync --onlyvisible --pid "$GAME_PID" | head -n1)" || fail "no game window"
  xdotool windowfocus --sync "$WINDOW" || true
  sleep 0.5
}

key() {
  for k in "$@"; do
    xdotool key --window "$WINDOW" "$k"
    sleep 0.15
  done
}

screenshot() {
  local name="$1"
  sleep "${2:-0.6}"
  import -window root "$WORK/$name.png" || fail "screenshot $name failed"
  echo "$WORK/$name.png"
}

expect_text() {
  local shot="$1" text="$2" x="$3" y="$4"
  "$CHECK" "$shot" text "$text" "$x" "$y" || fail "\"$text\" not seen at ($x,$y)"
}

expect_picture() {
  local shot="$1" picture="$2" x="$3" y="$4"
  "$CHECK" "$shot" picture "$BUILD_DIR/$picture" "$x" "$y" || fail "$picture not seen at ($x,$y)"
}

# Waits for the game to end and checks its exit code.
expect_exit() {
  local want="$1" code=0
  for _ in $(seq 1 100); do
    if ! kill -0 "$GAME_PID" 2>/dev/null; then break; fi
    sleep 0.1
  done
  if kill -0 "$GAME_PID" 2>/dev/null; then fail "the game did not end"; fi
  wait "$GAME_PID" || code=$?
  GAME_PID=""
  [ "$code" -eq "$want" ] || fail "exit code $code, expected $want"
}

# A private copy of the game (program, pictures, tuning file) in the work
# folder, so that files the game writes beside itself stay in the test.
private_copy() {
  local copy="$WORK/game"
  mkdir -p "$copy"
  cp "$GAME" "$copy/"
  cp -r "$BUILD_DIR/gameart" "$BUILD_DIR/QuennoxArt" "$copy/"
  echo "$copy"
}

# The 32-bit little-endian signed integer at value index $2 of file $1.
int_at() {
  od -An -t d4 -j $(($2 * 4)) -N 4 --endian=little "$1" | tr -d ' '
}
